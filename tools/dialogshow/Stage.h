// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's part of the game object: plays scripted pen events into the input and, once the picture has
// settled, tells whoever waits for it by creating the ready file.
#pragma once

#include "kdmlib/iAppSink.h"
#include "kdmlib/iGeometry.h"

#include <string>
#include <vector>

class iGXApp;

namespace show {

class Stage final : public iAppSink
{
public:
    Stage(iGXApp& app, std::string readyFile);

    // Pen events at milliseconds from the first pass.
    void PenDown(iPoint point, uint32_t at) { m_events.push_back({Kind::Down, point, at}); }
    void PenMove(iPoint point, uint32_t at) { m_events.push_back({Kind::Move, point, at}); }
    void PenUp(iPoint point, uint32_t at) { m_events.push_back({Kind::Up, point, at}); }
    // A press moved in steps to another point, held there.
    void Drag(iPoint from, iPoint to, uint32_t at);

    void Process(int32_t elapsed) override;

private:
    enum class Kind
    {
        Down,
        Move,
        Up
    };
    struct Event
    {
        Kind kind;
        iPoint point;
        uint32_t at;
    };

    iGXApp& m_app;
    std::string m_readyFile;
    std::vector<Event> m_events;
    size_t m_next = 0;
    int64_t m_time = 0; // 16.16 seconds
    bool m_ready = false;
};

} // namespace show
