// SPDX-License-Identifier: GPL-3.0-or-later
// Recording stand-ins for the game and the view manager, for tests of the application object.
#pragma once

#include "kdmlib/iAppSink.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iViewSink.h"

#include <functional>
#include <string>
#include <vector>

// Stands in for the objects the application calls, and writes each call down in public vectors and
// counters that a test reads afterwards. The sink records game callbacks, the views record input,
// timers and composition, and the input records keys and pen moves as text. Two members steer the
// run: onProcess lets a test act in the middle of a pass, and dirty decides whether a composition
// reports a repaint.
class RecordingSink : public iAppSink
{
public:
    void Process(int32_t elapsed) override
    {
        processed.push_back(elapsed);
        // The hook is optional, and calling an empty std::function would throw. It runs after the
        // elapsed time is stored, so a loop nested in it finds the current pass already recorded.
        if (onProcess) {
            onProcess();
        }
    }
    void KeyDown(int32_t key) override { keys.push_back("down " + std::to_string(key)); }
    void KeyUp(int32_t key) override { keys.push_back("up " + std::to_string(key)); }
    void OnSuspend() override { ++suspends; }
    void OnResume() override { ++resumes; }

    std::vector<int32_t> processed;
    std::vector<std::string> keys;
    int suspends = 0, resumes = 0;
    std::function<void()> onProcess;
};

class RecordingViews : public iViewSink
{
public:
    void Dispatch(const iInputEvent& event) override { events.push_back(event); }
    void ProcessTimers(uint32_t elapsed) override { timers.push_back(elapsed); }
    void Compose(iRect& repainted) override
    {
        // Counted even when nothing is dirty. In that case the rectangle is left as the caller
        // passed it.
        ++composes;
        if (dirty) {
            repainted = iRect(0, 0, 320, 240);
        }
    }

    std::vector<iInputEvent> events;
    std::vector<uint32_t> timers;
    int composes = 0;
    bool dirty = true;
};

class RecordingInput : public iInputI
{
public:
    void KeyDown(uint16_t key) override { calls.push_back("key down " + std::to_string(key)); }
    void KeyUp(uint16_t key) override { calls.push_back("key up " + std::to_string(key)); }
    void PenMove(int32_t x, int32_t y) override { calls.push_back(Point("pen move", x, y)); }
    void PenDown(int32_t x, int32_t y) override { calls.push_back(Point("pen down", x, y)); }
    void PenUp(int32_t x, int32_t y) override { calls.push_back(Point("pen up", x, y)); }

    std::vector<std::string> calls;

private:
    // Gives texts such as "pen down 3,4".
    static std::string Point(const char* what, int32_t x, int32_t y)
    {
        return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
    }
};
