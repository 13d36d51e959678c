// SPDX-License-Identifier: GPL-3.0-or-later
// A platform without a display: an in-memory screen, a message queue the caller fills and a hand-driven clock.
// Tests and headless runs use it in place of SDL.
#pragma once

#include "platform/ManualClock.h"
#include "platform/Platform.h"

#include <deque>

// A frame kept in memory; counts the frames shown.
class MemoryScreen final : public Screen
{
public:
    explicit MemoryScreen(ScreenSize size);

    ScreenProperties Properties() const override;
    ScreenFrame BeginDraw() override;
    void EndDraw() override;
    void Suspend() override { ++m_suspends; }
    void Resume() override { ++m_resumes; }
    bool ReadBack(std::vector<uint32_t>& pixels) override;

    const std::vector<uint16_t>& Pixels() const { return m_pixels; }
    uint32_t FrameCount() const { return m_frames; }
    uint32_t SuspendCount() const { return m_suspends; }
    uint32_t ResumeCount() const { return m_resumes; }

private:
    ScreenSize m_size;
    std::vector<uint16_t> m_pixels;
    bool m_drawing = false;
    uint32_t m_frames = 0, m_suspends = 0, m_resumes = 0;
};

class HeadlessWindow final : public Window
{
public:
    explicit HeadlessWindow(ScreenSize size) : m_size(size) {}

    // Queues a message as if the system had sent it.
    void Post(const WindowMessage& message) { m_messages.push_back(message); }

    bool PollMessage(WindowMessage& message) override;
    void CapturePointer(bool captured) override { m_captured = captured; }
    void Minimize() override { ++m_minimizes; }
    std::unique_ptr<Screen> OpenScreen() override;

    bool IsPointerCaptured() const { return m_captured; }
    uint32_t MinimizeCount() const { return m_minimizes; }
    // The screen opened last; valid while it lives.
    MemoryScreen* OpenedScreen() const { return m_screen; }

private:
    ScreenSize m_size;
    std::deque<WindowMessage> m_messages;
    bool m_captured = false;
    uint32_t m_minimizes = 0;
    MemoryScreen* m_screen = nullptr;
};

class HeadlessPlatform final : public Platform
{
public:
    explicit HeadlessPlatform(ScreenSize size = kLogicalScreen) : m_size(size) {}

    bool Start() override;
    void Stop() override { m_started = false; }
    Clock& GetClock() override { return m_clock; }
    ScreenSize GetScreenSize() const override { return m_size; }
    std::unique_ptr<Window> CreateMainWindow(std::string_view title, ScreenSize size) override;
    void InhibitScreenSaver(bool inhibit) override { m_screenSaverInhibited = inhibit; }

    ManualClock& Time() { return m_clock; }
    bool IsStarted() const { return m_started; }
    bool IsScreenSaverInhibited() const { return m_screenSaverInhibited; }
    // The window made last; valid while it lives.
    HeadlessWindow* MainWindow() const { return m_window; }
    // Makes the next Start fail, as a system without video would.
    void FailNextStart() { m_failStart = true; }
    // Makes the next window creation fail.
    void FailNextWindow() { m_failWindow = true; }

private:
    ManualClock m_clock;
    ScreenSize m_size;
    HeadlessWindow* m_window = nullptr;
    bool m_started = false;
    bool m_failStart = false;
    bool m_failWindow = false;
    bool m_screenSaverInhibited = false;
};
