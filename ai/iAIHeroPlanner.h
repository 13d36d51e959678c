// SPDX-License-Identifier: GPL-3.0-or-later
// iAIHeroPlanner: one planning of a computer hero: a search from its cell, a score for every object its player
// knows and every cell at the edge of the explored land, the cheapest target, and the route up to the first
// object on the way. The same search values a castle's surroundings for hiring and retreat.
#pragma once

#include "ai/iAIPathMap.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "world/iPlayer.h"

#include <cstdint>
#include <optional>

class iComputerPlayer;
class iDangerMap;
class iFogMap;
class iHero;
class iPath;
class iRootObj;

// How ScoreObject counts.
enum ScoreFlags : uint32_t
{
    SF_SKIP_START = 0x02, // an object on the start cell gets no score
    SF_FIXED_COST = 0x10, // a reached cost counts as 100: only what the object offers matters
};

class iAIHeroPlanner
{
public:
    // The hero on the map: from its cell, with its army's strength.
    iAIHeroPlanner(iComputerPlayer& player, iHero& hero);
    // A hero placed at a castle's cell to value it (a hero offered for hire or retreating), with the strength.
    iAIHeroPlanner(iComputerPlayer& player, const iHero& hero, const iPoint& start, int64_t strength);

    // One planning step of the hero on the map; true when it is moving or visiting.
    bool Act(const iObjectSet& known);
    // After a search from the start cell up to the budget, the cell of the lowest score below 65535 among the
    // known objects, the frontier cells and the goal cell; cInvalidPoint when nothing scores. best gets the score.
    iPoint ChooseTarget(const iObjectSet& known, const iDynArray<iPoint>& frontier, int32_t budget, uint32_t flags,
                        uint32_t& best);
    // Lower is better; none for an object not worth going to. Needs a search first.
    std::optional<uint32_t> ScoreObject(const iRootObj& object, uint32_t flags) const;
    // The route from the start towards the target, up to the first object on the way or a gate's entrance;
    // returns the cell where the route stops (the start when the way begins through the gate the hero stands in).
    iPoint BuildRoute(const iPoint& target, iPath& route) const;
    // What the objects within 300 cost units of the start offer, each worth 65536 / score.
    uint32_t AreaValue(const iObjectSet& known);

    const iAIPathMap& PathMap() const { return m_path; }

private:
    std::optional<uint32_t> ScoreOwnable(const iRootObj& object, uint32_t s) const;
    std::optional<uint32_t> ScoreCastle(const iRootObj& object, uint32_t s) const;
    std::optional<uint32_t> ScoreVisitable(const iRootObj& object, uint32_t s) const;
    std::optional<uint32_t> ScoreHero(const iHero& other, uint32_t a) const;
    std::optional<uint32_t> ScoreItem(const iRootObj& object, uint32_t s, uint32_t a) const;
    // The hero's strength over the value of the creatures it would get of those available (free ones all, else
    // what the budget leaves free pays for); none when its army has no room for them or the budget pays for none.
    std::optional<int64_t> RecruitQuotient(int32_t type, int32_t available, bool free) const;
    // Act when the hero stands in its castle: it takes the garrison's best troops, buys what the player can pay,
    // and defends the castle against a threat.
    std::optional<bool> ActInCastle();
    // The explored cells a hero may stand on or act at that border on land never seen, row by row.
    void CollectFrontier(iDynArray<iPoint>& frontier) const;
    void Search(int32_t budget);
    bool OnRoad(const iPoint& cell) const;

    iAIPathMap m_path;
    const iDangerMap* m_danger;
    const iHero* m_hero;
    iHero* m_heroOnMap;
    iComputerPlayer* m_player;
    iPoint m_start;
    int64_t m_strength;
};
