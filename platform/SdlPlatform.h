// SPDX-License-Identifier: GPL-3.0-or-later
// The platform on SDL2: video and events, the system clock, one integer-scaled window.
#pragma once

#include "platform/Platform.h"

class SdlPlatform final : public Platform
{
public:
    // scale: the window's starting size in screen pixels per logical pixel (lowered to fit the desktop).
    explicit SdlPlatform(uint32_t scale = 3) : m_scale(scale) {}
    ~SdlPlatform() override;

    bool Start() override;
    void Stop() override;
    Clock& GetClock() override { return m_clock; }
    std::unique_ptr<Window> CreateMainWindow(std::string_view title, ScreenSize size) override;
    void InhibitScreenSaver(bool inhibit) override;

private:
    SystemClock m_clock;
    uint32_t m_scale;
    bool m_started = false;
};
