// SPDX-License-Identifier: GPL-3.0-or-later
// iMapCnst: base of the constructions that stand on the map (castles, visitable and ownable constructions).
#pragma once

#include "kdmlib/iGeometry.h"
#include "world/iRootObj.h"

class iMapCnst : public iRootObj
{
public:
    explicit iMapCnst(const iPoint& cell) : m_pos(cell) {}

    const iPoint& GetPos() const { return m_pos; }

private:
    iPoint m_pos;
};
