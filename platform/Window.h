// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window: its message queue, pointer capture and the display that shows its frame.
#pragma once

#include "platform/Screen.h"
#include "platform/WindowMessage.h"

#include <memory>

class Window
{
public:
    virtual ~Window() = default;

    // Takes the oldest waiting message; false when none waits.
    virtual bool PollMessage(WindowMessage& message) = 0;
    // While captured, pointer messages keep coming when the pointer leaves the window.
    virtual void CapturePointer(bool captured) = 0;
    virtual void Minimize() = 0;
    // Opens the display library on this window; null on failure.
    virtual std::unique_ptr<Screen> OpenScreen() = 0;
};
