// SPDX-License-Identifier: GPL-3.0-or-later
// The application's callbacks into the game, implemented by the game object.
#pragma once

#include <cstdint>

class iAppSink
{
public:
    virtual ~iAppSink() = default;
    // Every main-loop pass while not suspended; elapsed in seconds as 16.16 fixed point (65536 = 1 s).
    virtual void Process(int32_t elapsed) = 0;
    // A logical key (0-7) went down or up and no widget took it.
    virtual void KeyDown(int32_t key) = 0;
    virtual void KeyUp(int32_t key) = 0;
    virtual void OnSuspend() = 0;
    virtual void OnResume() = 0;
};
