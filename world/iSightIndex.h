// SPDX-License-Identifier: GPL-3.0-or-later
// iSightIndex: every object on the map that players can know (heroes, items, monsters and constructions), in
// one compact array with its cell and the players that know it, so that a player's sight is updated after a
// hero step without visiting every object.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"

#include <cstdint>

class iMapIdentity;
class iObjTemplate;
class iRootObj;

// When a player knows an object: items and monsters while their cell is in sight, visitable and ownable
// constructions once their cell was explored, castles once any cell they are drawn on was, heroes while
// their cell (read from the hero, since heroes move) is in sight.
enum SightRule : uint8_t
{
    SR_IN_SIGHT,
    SR_EXPLORED,
    SR_CASTLE,
    SR_HERO,
};

struct iSightEntry
{
    iRootObj* object;
    iMapIdentity* identity;
    const iObjTemplate* castle; // the template whose placements a castle is drawn on
    iPoint cell;
    uint32_t fogIndex; // the fog grid entry of the cell's own corner (a fog grid has the map's margins)
    SightRule rule;
    uint8_t knownBy; // bit p: player id p knows the object
};

class iSightIndex
{
public:
    // The map's width: the fog grids' rows are 32 corners longer.
    void SetMapWidth(int32_t width) { m_fogWidth = width + 32; }

    // The object comes onto the map; nothing when it is there already.
    void Add(iRootObj& object, iMapIdentity& identity, SightRule rule, const iPoint& cell,
             const iObjTemplate* castle = nullptr);
    // The object leaves the map; returns the players that knew it.
    uint8_t Remove(iMapIdentity& identity);
    void Clear();

    iSightEntry* begin() { return m_entries.begin(); }
    iSightEntry* end() { return m_entries.end(); }

private:
    iDynArray<iSightEntry> m_entries;
    int32_t m_fogWidth = 32;
};
