// SPDX-License-Identifier: GPL-3.0-or-later
// The display library on SDL2: an RGB565 streaming texture, drawn into the window at an integer scale.
#pragma once

#include "platform/Platform.h"
#include "platform/Screen.h"

struct SDL_Renderer;
struct SDL_Texture;

class SdlScreen final : public Screen
{
public:
    static std::unique_ptr<SdlScreen> Open(SDL_Renderer* renderer, ScreenSize size);
    ~SdlScreen() override;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    ScreenProperties Properties() const override;
    ScreenFrame BeginDraw() override;
    void EndDraw() override; // Unlock, then Present
    bool ReadBack(std::vector<uint32_t>& pixels) override;

    // The two halves of EndDraw: the frame goes into the texture, then the texture to the window.
    void Unlock();
    void Present();

private:
    SdlScreen(SDL_Renderer* renderer, SDL_Texture* texture, ScreenSize size);
    void DrawTexture();

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture;
    ScreenSize m_size;
    bool m_locked = false;
};
