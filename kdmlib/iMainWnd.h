// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the platform window and its message handling (focus, paint, close, keys and pen).
#pragma once

#include "platform/Platform.h"
#include "platform/Window.h"

#include <memory>
#include <string_view>

class iGXApp;
class iInputI;

class iMainWnd
{
public:
    // A visible window of the screen size; false when the platform cannot make one.
    bool Create(Platform& platform, std::string_view title, ScreenSize size);
    void Destroy();
    // Until attached, messages are taken and dropped.
    void Attach(iGXApp* app, iInputI* input);

    bool PollMessage(WindowMessage& message) { return m_window && m_window->PollMessage(message); }
    // The window procedure: one message to the application and the input.
    void Handle(const WindowMessage& message);
    void Minimize();

    Window* GetWindow() const { return m_window.get(); }
    bool IsCreated() const { return m_window != nullptr; }
    bool IsPenCaptured() const { return m_penCaptured; }

private:
    void ReleasePen(int32_t x, int32_t y);

    bool m_penCaptured = false;
    std::unique_ptr<Window> m_window;
    iGXApp* m_app = nullptr;
    iInputI* m_input = nullptr;
    int32_t m_penX = 0, m_penY = 0; // the last pen position, where a lost release is taken to happen
};
