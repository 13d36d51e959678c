// SPDX-License-Identifier: GPL-3.0-or-later
// What the application object needs of the system, behind one interface so tests can replace it.
#pragma once

#include "platform/Clock.h"
#include "platform/Window.h"

#include <memory>
#include <string_view>

struct ScreenSize
{
    uint32_t width = 0, height = 0;
};

// The logical screen the game is drawn for: natively wide, landscape.
constexpr ScreenSize kLogicalScreen{320, 240};

class Platform
{
public:
    virtual ~Platform() = default;

    // Starts and stops the system services (video, events). Nothing may use the platform after Stop.
    virtual bool Start() = 0;
    virtual void Stop() = 0;

    virtual Clock& GetClock() = 0;
    virtual ScreenSize GetScreenSize() const { return kLogicalScreen; }
    // A visible window for the screen size; null on failure.
    virtual std::unique_ptr<Window> CreateMainWindow(std::string_view title, ScreenSize size) = 0;
    // Keeps the screen saver and display sleep away while set.
    virtual void InhibitScreenSaver(bool inhibit) = 0;
};
