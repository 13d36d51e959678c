// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted pen and the ready file.
#include "tools/dialogshow/Stage.h"

#include "kdmlib/iGXApp.h"

#include <algorithm>
#include <fstream>

namespace show {

namespace {

// Time for the last frames to reach the window after the last event.
constexpr uint32_t cSettleMs = 250;

} // namespace

Stage::Stage(iGXApp& app, std::string readyFile) : m_app(app), m_readyFile(std::move(readyFile)) {}

// Presses at the start, then moves in eight steps 40 ms apart: begun at 200, it arrives at 520.
// The pen stays down.
void Stage::Drag(iPoint from, iPoint to, uint32_t at)
{
    PenDown(from, at);
    constexpr int32_t steps = 8;
    for (int32_t i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the fractions, and step 8 lands exactly on the target.
        const iPoint p(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        PenMove(p, at + 40 * static_cast<uint32_t>(i));
    }
}

void Stage::Process(int32_t elapsed)
{
    m_time += elapsed;
    // Time comes in 65536ths of a second, so 32768 is 500 ms.
    const int64_t now = m_time * 1000 / 65536;
    iInput& input = m_app.GetInput();
    // Stops at the first event not yet due, so events must be added in order of time.
    for (; m_next < m_events.size() && m_events[m_next].at <= now; ++m_next) {
        const Event& e = m_events[m_next];
        switch (e.kind) {
        case Kind::Down:
            input.PenDown(e.point.x, e.point.y);
            break;
        case Kind::Move:
            input.PenMove(e.point.x, e.point.y);
            break;
        case Kind::Up:
            input.PenUp(e.point.x, e.point.y);
            break;
        }
    }
    const uint32_t last = m_events.empty() ? 0 : m_events.back().at;
    // Written once, and only if a file was named: a last event at 520 gives 770 ms.
    if (!m_ready && m_next == m_events.size() && now >= last + cSettleMs && !m_readyFile.empty()) {
        m_ready = true;
        std::ofstream(m_readyFile) << "shown\n";
    }
}

} // namespace show
