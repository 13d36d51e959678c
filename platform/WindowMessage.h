// SPDX-License-Identifier: GPL-3.0-or-later
// The messages a window delivers to its owner, in the order they happened.
#pragma once

#include <cstdint>

enum class WindowMessageType : uint8_t
{
    FocusGained,
    FocusLost,
    Paint, // the window's picture must be shown again
    Close, // the user or the system asks the program to end
    KeyDown,
    KeyUp,
    PointerMove,
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    RightButtonUp
};

struct WindowMessage
{
    WindowMessageType type = WindowMessageType::Paint;
    uint16_t virtualKey = 0; // key messages: Windows-style virtual key code
    bool repeat = false;     // key down: the key was already down (auto-repeat)
    bool leftButton = false; // pointer move: the left button is held
    int32_t x = 0, y = 0;    // pointer messages: logical screen pixels (may lie outside the screen)
};
