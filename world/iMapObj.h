// SPDX-License-Identifier: GPL-3.0-or-later
// iMapObj: base of the heroes, pick-up items, map events and wandering monsters on the map.
#pragma once

#include "kdmlib/iGeometry.h"
#include "shell/iObjList.h"
#include "world/iMapIdentity.h"
#include "world/iRootObj.h"

#include <cstdint>

// The world's lists link map objects through the node they carry.
class iMapObj : public iRootObj, public iListNode, public iMapIdentity
{
public:
    // dynamic: 1 for heroes, map items and wandering monsters, 0 for map events.
    iMapObj(const iPoint& pos, bool dynamic) : m_pos(pos), m_dynamic(dynamic) {}

    const iPoint& GetPos() const { return m_pos; }
    void SetPos(const iPoint& pos) { m_pos = pos; }
    bool IsDynamic() const { return m_dynamic != 0; }

    iMapObj* AsMapObj() override { return this; }
    using iRootObj::AsMapObj;

private:
    iPoint m_pos;
    uint8_t m_dynamic;
};
