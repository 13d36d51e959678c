// SPDX-License-Identifier: GPL-3.0-or-later
// Playing the script into the view manager.
#include "shell/main/ScriptedViews.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iViewMgr.h"

#include <cstdio>

// Turns command-line text into script steps and plays them into the view manager from inside the
// main loop. Each loop call is passed on to the view manager first; ProcessTimers then plays the
// steps that are due, and Compose ends a frame wait and writes the queued pictures. The position
// in the script, the due time and the frame wait carry over between calls. Text that fails to
// parse adds no step.
bool ParseScriptStep(const std::string& text, std::vector<ScriptStep>& steps)
{
    const size_t eq = text.find('=');
    const std::string verb = text.substr(0, eq);
    const std::string arg = eq == std::string::npos ? std::string() : text.substr(eq + 1);
    int x = 0, y = 0, n = 0;
    // Both readings are tried on the argument: "120,45" gives a point, while "120" gives only a
    // number, so a tap without its y is refused.
    const bool point = std::sscanf(arg.c_str(), "%d,%d", &x, &y) == 2;
    const bool number = std::sscanf(arg.c_str(), "%d", &n) == 1;
    if (verb == "tap" && point) {
        // The wait between down and up ends the playing loop, so the release arrives in a later
        // ProcessTimers call than the press.
        steps.push_back({ScriptStep::PenDown, iPoint(x, y), 0, {}, {}});
        steps.push_back({ScriptStep::Wait, {}, 60, {}, {}});
        steps.push_back({ScriptStep::PenUp, iPoint(x, y), 0, {}, {}});
    } else if ((verb == "down" || verb == "move" || verb == "up") && point) {
        const auto kind = verb == "down"   ? ScriptStep::PenDown
                          : verb == "move" ? ScriptStep::PenMove
                                           : ScriptStep::PenUp;
        steps.push_back({kind, iPoint(x, y), 0, {}, {}});
    } else if (verb == "key" && number) {
        steps.push_back({ScriptStep::KeyDown, {}, n, {}, {}});
        steps.push_back({ScriptStep::Wait, {}, 60, {}, {}});
        steps.push_back({ScriptStep::KeyUp, {}, n, {}, {}});
    } else if ((verb == "hold" || verb == "release") && number) {
        steps.push_back({verb == "hold" ? ScriptStep::KeyDown : ScriptStep::KeyUp, {}, n, {}, {}});
    } else if (verb == "wait" && number && n >= 0) {
        // Negative waits are refused because playback adds the value to an unsigned clock.
        steps.push_back({ScriptStep::Wait, {}, n, {}, {}});
    } else if (verb == "shot" && !arg.empty()) {
        steps.push_back({ScriptStep::Shot, {}, 0, arg, {}});
    } else if (text == "frame") {
        // Compared with the whole text, so "frame=1" is no step.
        steps.push_back({ScriptStep::Frame, {}, 0, {}, {}});
    } else if (text == "close") {
        steps.push_back({ScriptStep::Close, {}, 0, {}, {}});
    } else {
        return false;
    }
    return true;
}

ScriptedViews::ScriptedViews(iGXApp& app, iViewMgr& views, std::vector<ScriptStep> steps, const std::string& folder)
    : m_app(app), m_views(views), m_steps(std::move(steps)), m_folder(folder)
{
}

void ScriptedViews::Dispatch(const iInputEvent& event)
{
    m_views.Dispatch(event);
}

void ScriptedViews::ProcessTimers(uint32_t elapsed)
{
    m_views.ProcessTimers(elapsed);
    m_clock += elapsed;
    // Steps play back to back until a wait or a frame step holds them. A wait of 60 begun at clock
    // 100 is due at 160; with passes of 25 the next step plays at 175.
    while (m_next < m_steps.size() && m_clock >= m_due && !m_awaitingFrame) {
        // The index moves on before the step runs, so a step that re-enters ProcessTimers
        // continues with the following one instead of repeating itself.
        const ScriptStep& step = m_steps[m_next++];
        switch (step.kind) {
        case ScriptStep::PenDown:
            m_views.Dispatch({EVT_PEN_DOWN, PackPenPoint(step.point.x, step.point.y)});
            break;
        case ScriptStep::PenMove:
            m_views.Dispatch({EVT_PEN_MOVE, PackPenPoint(step.point.x, step.point.y)});
            break;
        case ScriptStep::PenUp:
            m_views.Dispatch({EVT_PEN_UP, PackPenPoint(step.point.x, step.point.y)});
            break;
        case ScriptStep::KeyDown:
            m_views.Dispatch({EVT_KEY_DOWN, step.value});
            break;
        case ScriptStep::KeyUp:
            m_views.Dispatch({EVT_KEY_UP, step.value});
            break;
        case ScriptStep::Wait:
            m_due = m_clock + uint64_t(step.value);
            break;
        case ScriptStep::Frame:
            m_awaitingFrame = true;
            break;
        case ScriptStep::Shot:
            // Only queued here; Compose saves it. Steps after it may still play first unless a
            // frame step follows.
            m_shots.push_back(step.name);
            break;
        case ScriptStep::Close:
            m_app.PostQuit();
            break;
        case ScriptStep::Call:
            step.call();
            break;
        }
    }
}

void ScriptedViews::Compose(iRect& repainted)
{
    m_views.Compose(repainted);
    m_awaitingFrame = false;
    for (const std::string& name : m_shots) {
        const std::string path = m_folder + "/" + name + ".bmp";
        if (!m_views.GetSurface().SaveBmp16(iString::FromUtf8(path))) {
            std::fprintf(stderr, "gdemo: cannot write %s\n", path.c_str());
        }
    }
    // Cleared even after a failed write, so a picture is not tried again.
    m_shots.clear();
}
