// SPDX-License-Identifier: GPL-3.0-or-later
// iPath: a hero's route, the cell it starts from and its steps.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"

#include <cstdint>

struct iPathStep
{
    int32_t x;
    int32_t y;
    int32_t cost;   // travel points to enter this cell from the previous one
    int32_t action; // 1 move for every step but the last

    iPoint GetCell() const { return {x, y}; }
};

class iPath
{
public:
    explicit iPath(const iPoint& origin = cInvalidPoint) : m_origin(origin) {}

    const iPoint& GetOrigin() const { return m_origin; }
    void SetOrigin(const iPoint& origin) { m_origin = origin; }
    const iDynArray<iPathStep>& Steps() const { return m_steps; }
    bool IsEmpty() const { return m_steps.IsEmpty(); }
    // The route's end; the route must not be empty.
    iPoint GetEnd() const { return m_steps.Back().GetCell(); }
    void Clear() { m_steps.Clear(); }

private:
    iPoint m_origin;
    iDynArray<iPathStep> m_steps;
};
