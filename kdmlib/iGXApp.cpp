// SPDX-License-Identifier: GPL-3.0-or-later
// The application object and the main loop.
#include "kdmlib/iGXApp.h"

#include "kdmlib/iAppFlags.h"
#include "kdmlib/iMath.h"
#include "platform/DebugOutput.h"

#include <cstdint>

// Brings up the platform, window, input, display and optional sound, then runs the main loop over
// them. Init must succeed before Run does anything; each Cycle handles window messages, routes
// input to the views, measures elapsed time, and unless suspended advances the sink and timers and
// perhaps shows a frame. Suspend and Resume gate that last part through m_suspended, and Close
// undoes Init.
iGXApp::~iGXApp()
{
    Close();
}

bool iGXApp::Init(Platform& platform, std::string_view title, iAppSink* sink, uint32_t framePeriod, uint32_t flags)
{
    BuildTrigTables();
    m_framePeriod = framePeriod;
    m_sink = sink;
    m_flags = flags;
    // m_platform is set only after a successful start, so a failure here leaves nothing to stop.
    if (!platform.Start()) {
        m_sink = nullptr;
        return false;
    }
    m_platform = &platform;
    const ScreenSize screen = platform.GetScreenSize();

    uint32_t handed = flags;
    if (screen.width > screen.height) {
        handed |= kAppWideScreen;
    }
    // Each step runs only if the one before succeeded; the display needs the window made first.
    bool ok = m_mainWnd.Create(platform, title, screen);
    ok = ok && m_input.Init(screen.width, screen.height, handed);
    ok = ok && m_display.Init(*m_mainWnd.GetWindow(), screen, handed);
    if (!ok) {
        // Close would do nothing here, since m_initialised is still false, so the devices are
        // closed directly.
        CloseDevices();
        return false;
    }
    if ((flags & kAppSound) != 0 && !m_mixer.Start()) {
        DebugOutput("No sound: the audio device cannot be opened\n");
    }
    m_mainWnd.Attach(this, &m_input);
    m_initialised = true;
    return true;
}

void iGXApp::Close()
{
    // Makes a repeated Close harmless: CloseDevices dereferences m_platform, which is null once
    // closed.
    if (!m_initialised) {
        return;
    }
    m_mixer.Stop();
    CloseDevices();
    m_views = nullptr;
    m_initialised = false;
}

void iGXApp::CloseDevices()
{
    m_display.Close();
    m_input.Close();
    m_mainWnd.Destroy();
    m_platform->Stop();
    m_platform = nullptr;
    m_sink = nullptr;
}

int32_t iGXApp::Run()
{
    while (!m_quit && Cycle()) {
    }
    return 0;
}

int32_t iGXApp::ElapsedToFixed(uint32_t milliseconds)
{
    // 32767 ms is the longest gap whose 16.16 value fits a signed 32-bit number.
    if (milliseconds > 32767) {
        milliseconds = 1000;
    }
    // The result is seconds in 16.16: 500 ms gives 32768, while 40000 ms is first replaced by 1000
    // and gives 65536. The product is taken in 64 bits.
    return static_cast<int32_t>(static_cast<uint64_t>(milliseconds) * 65536u / 1000u);
}

bool iGXApp::Cycle()
{
    if (!m_initialised || m_quitPending) {
        return false;
    }
    WindowMessage message;
    while (m_mainWnd.PollMessage(message)) {
        m_mainWnd.Handle(message);
        if (m_quitPending) {
            return false;
        }
    }

    // Events are routed also while suspended, so no press is left half done.
    iInputEvent event;
    while (m_input.PopEvent(event)) {
        if (m_views) {
            m_views->Dispatch(event);
        }
    }

    Clock& clock = m_platform->GetClock();
    const uint32_t now = clock.TickCount();
    if (m_firstPass) {
        m_lastTick = now;
        m_firstPass = false;
    }
    uint32_t elapsed = 0;
    if (now > m_lastTick) {
        elapsed = now - m_lastTick;
    } else if (now < m_lastTick) {
        elapsed = now - m_lastTick - 1; // the counter wrapped
    }
    // Updated while suspended too, so the time spent suspended does not reach the sink as one long
    // step after Resume.
    m_lastTick = now;

    if (!m_suspended) {
        if (m_sink) {
            m_sink->Process(ElapsedToFixed(elapsed));
        }
        if (m_views) {
            m_views->ProcessTimers(elapsed);
        }
        // The first frame shows as soon as the loop runs; later ones wait for the frame period.
        const bool first = m_firstFrame;
        m_firstFrame = false;
        // The sum must exceed the period: with a period of 20 and passes of 10 ms, m_frameTime
        // goes 10, 20, and the third pass composes at 30. The 64-bit sum cannot wrap.
        if (first || static_cast<uint64_t>(m_frameTime) + elapsed > m_framePeriod) {
            m_frameTime = 0;
            iRect repainted;
            if (m_views) {
                m_views->Compose(repainted);
            }
            if (repainted.w != 0 && repainted.h != 0) {
                m_display.Flip(repainted);
                if (first) {
                    DebugOutput("First frame shown\n"); // the start-up benchmark waits for this line
                }
            }
        } else {
            m_frameTime += elapsed;
        }
    }
    clock.Sleep(1);
    return true;
}

void iGXApp::Minimize()
{
    DebugOutput("* iGXApp::Minimize()\n");
    m_mainWnd.Minimize();
}

void iGXApp::Suspend()
{
    DebugOutput("- iGXApp::Suspend() : \n");
    if (m_suspended) {
        return;
    }
    if (m_sink) {
        m_sink->OnSuspend();
    }
    m_display.Suspend();
    m_suspended = true;
}

void iGXApp::Resume()
{
    DebugOutput("+ iGXApp::Resume() : \n");
    if (!m_suspended) {
        return;
    }
    // The audio device may have been taken meanwhile: start the mixer afresh (a failure means silence).
    if (m_mixer.IsRunning()) {
        // Only a running mixer is restarted, so a program without sound stays silent.
        m_mixer.Stop();
        m_mixer.Start();
    }
    m_display.Resume();
    if (m_sink) {
        m_sink->OnResume();
    }
    m_suspended = false;
}

void iGXApp::SetOrientation(bool landscape, bool flipped)
{
    // ToggleOrientation reads this bit to choose the opposite orientation.
    m_flags = landscape ? (m_flags | kAppLandscape) : (m_flags & ~kAppLandscape);
    m_input.SetOrientation(landscape, flipped);
    m_display.SetOrientation(landscape, flipped);
}

void iGXApp::ToggleOrientation()
{
    SetOrientation((m_flags & kAppLandscape) == 0, (m_flags & kAppFlipped) != 0);
}
