// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: owns the main window, display and input, and runs the main loop.
#pragma once

#include "kdmlib/iAppSink.h"
#include "kdmlib/iDisplay.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iMainWnd.h"
#include "kdmlib/iSoundMixer.h"
#include "kdmlib/iViewSink.h"
#include "platform/Platform.h"

#include <cstdint>
#include <memory>
#include <string_view>

class iGXApp
{
public:
    iGXApp() = default; // the mixer plays on the SDL audio device
    explicit iGXApp(std::unique_ptr<AudioDevice> audio) : m_mixer(std::move(audio)) {}
    ~iGXApp();
    iGXApp(const iGXApp&) = delete;
    iGXApp& operator=(const iGXApp&) = delete;

    // Starts the platform, then opens window, input and display, and the mixer with flag 0x20. On failure
    // everything opened is closed again and false returned; a mixer that cannot start only means silence.
    bool Init(Platform& platform, std::string_view title, iAppSink* sink, uint32_t framePeriod, uint32_t flags);
    // Stops the mixer, closes display, input and window and stops the platform; nothing of it is used
    // afterwards.
    void Close();

    // Repeats Cycle until Exit is called or a pass returns false; returns 0.
    int32_t Run();
    // One main-loop pass; false when the window was closed (also for every later pass).
    bool Cycle();
    // Ends Run after the current pass.
    void Exit() { m_quit = true; }
    // The window was closed: every running loop, modal or main, ends.
    void PostQuit() { m_quitPending = true; }

    void Minimize();
    void Suspend();
    void Resume();
    void SetOrientation(bool landscape, bool flipped);
    void ToggleOrientation();

    // The view manager's place in the loop; null runs the loop without views.
    void SetViewSink(iViewSink* views) { m_views = views; }

    bool IsInitialised() const { return m_initialised; }
    bool IsSuspended() const { return m_suspended; }
    bool IsQuitPending() const { return m_quitPending; }
    bool IsExitRequested() const { return m_quit; }
    uint32_t Flags() const { return m_flags; }
    uint32_t FramePeriod() const { return m_framePeriod; }
    iAppSink* GetSink() const { return m_sink; }
    iDisplay& GetDisplay() { return m_display; }
    iInput& GetInput() { return m_input; }
    iMainWnd& GetMainWnd() { return m_mainWnd; }
    iSoundMixer& GetMixer() { return m_mixer; }

    // Milliseconds between two passes as 16.16 seconds; a gap too long for 16.16 counts as one second.
    static int32_t ElapsedToFixed(uint32_t milliseconds);

private:
    // Closes display, input and window, stops the platform and lets go of the sink.
    void CloseDevices();

    uint32_t m_flags = 0;
    uint32_t m_framePeriod = 30;
    uint32_t m_frameTime = 0;
    bool m_quit = false;
    bool m_quitPending = false;
    iAppSink* m_sink = nullptr;
    iViewSink* m_views = nullptr;
    Platform* m_platform = nullptr;
    iMainWnd m_mainWnd;
    iInput m_input;
    uint32_t m_lastTick = 0;
    bool m_firstPass = true;
    bool m_firstFrame = true; // until the first pass that is not suspended has composed
    iDisplay m_display;
    iSoundMixer m_mixer;
    bool m_initialised = false;
    bool m_suspended = false;
};
