// SPDX-License-Identifier: GPL-3.0-or-later
// iMapCnst: base of the constructions that stand on the map (castles, visitable and ownable constructions).
#pragma once

#include "kdmlib/iGeometry.h"
#include "shell/iObjList.h"
#include "world/iMapIdentity.h"
#include "world/iRootObj.h"

class iHero;

// The world's and the players' lists link constructions through the node they carry. A construction is never
// dynamic: a cell it covers is not free land.
class iMapCnst : public iRootObj, public iListNode, public iMapIdentity
{
public:
    explicit iMapCnst(const iPoint& cell) : m_pos(cell) {}

    const iPoint& GetPos() const { return m_pos; }
    bool IsDynamic() const { return false; }

    iMapCnst* AsMapCnst() override { return this; }
    using iRootObj::AsMapCnst;

    // A hero enters the construction; interactive when its owner is the human at the device. False when the
    // visit stops short (a battle started). The base does nothing.
    virtual bool Visit(iHero& hero, bool interactive)
    {
        static_cast<void>(hero);
        static_cast<void>(interactive);
        return true;
    }

private:
    iPoint m_pos;
};
