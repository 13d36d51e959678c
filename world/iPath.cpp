// SPDX-License-Identifier: GPL-3.0-or-later
// iPath: the route's small operations.
#include "world/iPath.h"

#include "kdmlib/iString.h"
#include "platform/DebugOutput.h"

// Sums, extends, searches and prints a hero's route, and finds the facing for its first step. The
// steps are kept in walking order and the origin is stored apart from them, so PushFront leaves
// the origin as it was.
int32_t iPath::TotalCost() const
{
    int32_t total = 0;
    for (const iPathStep& step : m_steps) {
        total += step.cost;
    }
    return total;
}

void iPath::PushFront(const iPoint& cell, int32_t cost)
{
    m_steps.Insert(m_steps.begin(), {cell.x, cell.y, cost, PA_MOVE});
}

bool iPath::Contains(const iPoint& cell) const
{
    for (const iPathStep& step : m_steps) {
        if (step.GetCell() == cell) {
            return true;
        }
    }
    return false;
}

int32_t FacingToward(const iPath& route)
{
    if (route.IsEmpty()) {
        return 0;
    }
    // Only the signs count, so the first step need not be adjacent. From (5,5) to (6,4) the signs
    // are 1 and -1, which match direction 2, up-right.
    const auto sign = [](int32_t v) { return (v > 0) - (v < 0); };
    const int32_t dx = sign(route.First().x - route.GetOrigin().x);
    const int32_t dy = sign(route.First().y - route.GetOrigin().y);
    for (int32_t direction = 0; direction < DIRECTION_COUNT; ++direction) {
        if (cDirDx[direction] == dx && cDirDy[direction] == dy) {
            return direction;
        }
    }
    // Reached when the first step is the origin itself, as no direction has both deltas 0.
    return 0;
}

void DumpPath(const iPath& route)
{
    iString text(u"Dumping path (%d,%d):\n", route.GetOrigin().x, route.GetOrigin().y);
    for (const iPathStep& step : route.Steps()) {
        text.AppendFormat(u"--- Step (%d,%d) : %d\n", step.x, step.y, step.cost);
    }
    text.Append(u"End of Dumping path.\n");
    DebugOutput(text.ToUtf8());
}
