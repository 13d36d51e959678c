// SPDX-License-Identifier: GPL-3.0-or-later
// The application's callbacks into the game, implemented by the game object. Each does nothing unless
// overridden, so a program needs to write only the ones it uses.
#pragma once

#include <cstdint>

class iAppSink
{
public:
    virtual ~iAppSink() = default;
    // Every main-loop pass while not suspended; elapsed in seconds as 16.16 fixed point (65536 = 1 s).
    virtual void Process(int32_t /*elapsed*/) {}
    // A logical key (0-7) went down or up and no widget took it.
    virtual void KeyDown(int32_t /*key*/) {}
    virtual void KeyUp(int32_t /*key*/) {}
    virtual void OnSuspend() {}
    virtual void OnResume() {}
};
