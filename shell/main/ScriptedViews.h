// SPDX-License-Identifier: GPL-3.0-or-later
// ScriptedViews: stands between the main loop and the view manager and plays a script into it: pen taps,
// keys and waits on the game's own clock, and pictures of the frames it is asked for. The capture tool and
// the tests that play whole games drive the game with it.
#pragma once

#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"
#include "kdmlib/iViewSink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class iGXApp;
class iViewMgr;

struct ScriptStep
{
    enum Kind
    {
        PenDown,
        PenMove,
        PenUp,
        KeyDown,
        KeyUp,
        Wait,
        Frame, // waits for the next composed frame
        Shot,
        Close,
        Call, // runs the function (tests check the game and post their own events with it)
    };
    Kind kind;
    iPoint point;     // pen steps
    int32_t value;    // the key, or the milliseconds of a wait
    std::string name; // a shot's file name without extension
    std::function<void()> call;
};

// Reads one command-line step ("tap=X,Y", "down=X,Y", "move=X,Y", "up=X,Y", "key=K", "hold=K",
// "release=K", "wait=MS", "frame", "shot=NAME", "close") into the list; false when it is none of them.
bool ParseScriptStep(const std::string& text, std::vector<ScriptStep>& steps);

class ScriptedViews final : public iViewSink
{
public:
    // Pictures go to the folder as NAME.bmp.
    ScriptedViews(iGXApp& app, iViewMgr& views, std::vector<ScriptStep> steps, const std::string& folder);

    void Dispatch(const iInputEvent& event) override;
    // Advances the script's clock and plays every step that is due.
    void ProcessTimers(uint32_t elapsed) override;
    void Compose(iRect& repainted) override;

    bool IsFinished() const { return m_next >= m_steps.size(); }

private:
    iGXApp& m_app;
    iViewMgr& m_views;
    std::vector<ScriptStep> m_steps;
    std::string m_folder;
    size_t m_next = 0;
    uint64_t m_clock = 0;
    uint64_t m_due = 0;
    bool m_awaitingFrame = false;
    std::vector<std::string> m_shots; // taken after the next composed frame
};
