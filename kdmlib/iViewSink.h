// SPDX-License-Identifier: GPL-3.0-or-later
// What the main loop needs of the views: input routing, timers and composing; the view manager provides it.
// Each does nothing unless overridden.
#pragma once

#include "kdmlib/iGeometry.h"
#include "kdmlib/iInput.h"

#include <cstdint>

class iViewSink
{
public:
    virtual ~iViewSink() = default;
    // One queued key or pen event.
    virtual void Dispatch(const iInputEvent& /*event*/) {}
    // Advances the timers by the milliseconds since the previous pass.
    virtual void ProcessTimers(uint32_t /*elapsed*/) {}
    // Paints what changed into the back buffer and widens the rectangle by what was repainted.
    virtual void Compose(iRect& /*repainted*/) {}
};
