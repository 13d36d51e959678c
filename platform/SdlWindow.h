// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on SDL2: a resizable window whose renderer shows the logical screen at an integer scale.
#pragma once

#include "platform/Platform.h"
#include "platform/Window.h"

#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

class SdlWindow final : public Window
{
public:
    static std::unique_ptr<SdlWindow> Create(std::string_view title, ScreenSize size, uint32_t scale);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool PollMessage(WindowMessage& message) override;
    void CapturePointer(bool captured) override;
    void Minimize() override;
    std::unique_ptr<Screen> OpenScreen() override;

    uint32_t Id() const { return m_id; }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, ScreenSize size);
    bool Translate(const SDL_Event& event, WindowMessage& message) const;

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    ScreenSize m_size;
    uint32_t m_id;
};

// The window key code for an SDL key, 0 for keys the game has no code for.
uint16_t VirtualKeyFromSdl(int32_t sdlKey);
