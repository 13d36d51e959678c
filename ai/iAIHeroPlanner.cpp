// SPDX-License-Identifier: GPL-3.0-or-later
// iAIHeroPlanner: the planning step, the choice of the target, the route and the value of a castle's surroundings.
#include "ai/iAIHeroPlanner.h"

#include "ai/iAIRecruiter.h"
#include "ai/iComputerPlayer.h"
#include "world/RedistributeArmies.h"
#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iGate.h"
#include "world/iHero.h"
#include "world/iPath.h"
#include "world/iPathKind.h"
#include "world/iRouteFinder.h"

#include <algorithm>
#include <vector>

namespace {

// Plans one step of a computer hero: a search from the start cell fills the cost grids in m_path,
// candidate cells get scores from them, and the lowest score becomes a route. Act first settles
// the hero's business in its own castle, which can change m_strength, and then calls ChooseTarget
// with growing budgets. BuildRoute follows the directions of the latest search backwards, so no
// other search may come between the two. AreaValue uses the same search and scores, but adds up
// the offers instead of picking one.
constexpr uint32_t cNoScore = 65535;
// The search of a castle's surroundings, and the last resort of a hero that finds nothing nearer.
constexpr int32_t cAreaBudget = 300;
constexpr int32_t cWidestBudget = 10000;
// The goal's cost is divided by more the more of the puzzle is known: below 70 %, 70 %, 80 %, 90 %, all of it.
constexpr uint32_t cGoalDivisors[] = {2, 3, 4, 5, 15};

// The sum comes in as 64 bits, so six times the travel points cannot wrap before the cut to the
// search's range.
int32_t ClampBudget(int64_t budget)
{
    return static_cast<int32_t>(std::clamp<int64_t>(budget, 0, iAIPathMap::cMaxBudget));
}

uint32_t GoalDivisor(int32_t pieces)
{
    // Rounded down, so 100 needs all the pieces; 85 % gives the index (85 - 60) / 10 = 2 and the
    // divisor 4, and 99 % still gives index 3.
    const int32_t percent = pieces * 100 / PUZZLE_PIECES;
    if (percent >= 100) {
        return cGoalDivisors[4];
    }
    return percent < 70 ? cGoalDivisors[0] : cGoalDivisors[(percent - 60) / 10];
}

} // namespace

// Start cell and strength are copied here, so a planner is out of date once the hero has moved;
// ActInCastle alone refreshes the strength.
iAIHeroPlanner::iAIHeroPlanner(iComputerPlayer& player, iHero& hero)
    : m_path(player.World()), m_danger(&player.Danger()), m_hero(&hero), m_heroOnMap(&hero), m_player(&player),
      m_start(hero.GetPos()), m_strength(hero.Army().Strength())
{
}

// With m_heroOnMap null, Act and ActInCastle must not be called, since they dereference it;
// scoring and AreaValue work from m_hero, m_start and m_strength.
iAIHeroPlanner::iAIHeroPlanner(iComputerPlayer& player, const iHero& hero, const iPoint& start, int64_t strength)
    : m_path(player.World()), m_danger(&player.Danger()), m_hero(&hero), m_heroOnMap(nullptr), m_player(&player),
      m_start(start), m_strength(strength)
{
}

void iAIHeroPlanner::Search(int32_t budget)
{
    m_path.Search(m_start, m_strength, m_hero->PathfindingPercent(), m_player->GetId(), budget);
}

bool iAIHeroPlanner::OnRoad(const iPoint& cell) const
{
    const iGameWorld& world = m_path.World();
    const int32_t kind = world.GetPathKind(cell.x, cell.y);
    // A negative kind means there is no path on the cell, and it must not reach the unsigned
    // lookup.
    const iPathKind* path = kind < 0 ? nullptr : world.GetData().GetPathKind(static_cast<uint32_t>(kind));
    return path && path->kind == 1;
}

iPoint iAIHeroPlanner::ChooseTarget(const iObjectSet& known, const iDynArray<iPoint>& frontier, int32_t budget,
                                    uint32_t flags, uint32_t& best)
{
    best = cNoScore;
    iPoint target = cInvalidPoint;
    Search(budget);
    // Of equal scores the earliest wins: objects in the order of the set, then the frontier in its order.
    for (const auto& entry : known) {
        const std::optional<uint32_t> score = ScoreObject(*entry.value, flags);
        if (score && *score < best) {
            best = *score;
            target = MapObjectCell(*entry.value);
        }
    }
    const iGameWorld& world = m_path.World();
    for (const iPoint& cell : frontier) {
        uint32_t cost = m_path.StandOn(cell);
        // A cell with an object is left to that object's own score; cUnreached has to go before
        // the halving below, which would make it look like a real cost.
        if (world.GetCellObj(cell) || cost == iAIPathMap::cUnreached) {
            continue;
        }
        if (OnRoad(cell)) {
            // A road cell at a cost of 40 scores 20 and so beats open land at 30.
            cost /= 2;
        }
        if (cost < best) {
            best = cost;
            target = cell;
        }
    }
    const iPoint& goal = m_player->GetGoal();
    if (goal != cInvalidPoint) {
        const iRootObj* onGoal = world.GetCellObj(goal);
        const uint32_t cost = m_path.StandOn(goal);
        // The hero itself may stand on the goal, at cost 0, which is how Act comes to dig; another
        // object there rules the goal out.
        if ((!onGoal || onGoal == m_heroOnMap) && cost != iAIPathMap::cUnreached) {
            // At a cost of 300 with 85 % of the puzzle known, the score is 300 / 4 = 75.
            const uint32_t score = cost / GoalDivisor(m_player->PuzzlePieces());
            if (score < best) {
                best = score;
                target = goal;
            }
        }
    }
    return target;
}

// Steps are collected from the target back to the start and then reversed. The early returns leave
// the route as it was passed in, so the callers hand over a fresh one and test it for being empty.
iPoint iAIHeroPlanner::BuildRoute(const iPoint& target, iPath& route) const
{
    struct iStep
    {
        iPoint cell;
        int32_t cost;
        bool throughGate;
    };
    const iGameWorld& world = m_path.World();
    std::vector<iStep> steps;
    iPoint cell = target;
    if (m_path.IsActionCell(target)) {
        // The hero acts on the target from the cell it reached it from.
        const uint32_t dir = m_path.Direction(target);
        if (dir >= DIRECTION_COUNT) {
            return m_start;
        }
        steps.push_back({target, static_cast<int32_t>(iAIPathMap::ActCost(static_cast<int32_t>(dir))), false});
        cell = {target.x + cDirDx[dir], target.y + cDirDy[dir]};
    }
    while (cell != m_start) {
        const uint32_t dir = m_path.Direction(cell);
        iPoint from;
        if (dir == iAIPathMap::cDirGate) {
            const iGate* gate = world.FindGate(cell);
            // The cell is the exit the hero would come out of, so the way back goes through that
            // gate's own target to the entrance.
            const iGate* pair = gate ? GateAt(world, GateTargetIfExit(*gate)) : nullptr;
            if (!pair) {
                return m_start;
            }
            from = pair->GetPos();
        } else if (dir < DIRECTION_COUNT) {
            from = {cell.x + cDirDx[dir], cell.y + cDirDy[dir]};
        } else {
            return m_start; // never reached: no way back
        }
        // Both totals count from the start, so their difference is the price of this step alone:
        // 29 here and 20 before it give 9.
        const int32_t cost = static_cast<int32_t>(m_path.StandOn(cell)) - static_cast<int32_t>(m_path.StandOn(from));
        steps.push_back({cell, cost, dir == iAIPathMap::cDirGate});
        cell = from;
    }
    std::reverse(steps.begin(), steps.end());
    route.SetOrigin(m_start);
    route.Clear();
    if (steps.empty() || steps.front().throughGate) {
        return m_start; // the way begins through the gate the hero stands in
    }
    // The route ends at the first gate entrance on the way and at the first object: the hero acts on it, or
    // enters it, and plans again afterwards.
    for (const iStep& step : steps) {
        // The entrance is the last step already pushed, so the exit behind it stays out of the
        // route.
        if (step.throughGate) {
            return route.GetEnd();
        }
        route.Steps().PushBack({step.cell.x, step.cell.y, step.cost, PA_MOVE});
        if (world.GetCellObj(step.cell)) {
            return step.cell;
        }
    }
    return target;
}

// No value lets Act go on to choose a target; a value is Act's own result, false when the hero
// stays and otherwise what Step returns.
std::optional<bool> iAIHeroPlanner::ActInCastle()
{
    iHero& hero = *m_heroOnMap;
    iCastle* castle = DynamicCast<iCastle>(hero.GetStandingIn());
    if (!castle || castle->GetOwnerPlayer() != m_player) {
        return std::nullopt;
    }
    const int64_t threat = m_danger->ThreatAt(castle->GetPos());
    iArmy& garrison = castle->Garrison();
    if (!garrison.IsEmpty()) {
        RedistributeArmies(hero.Army(), garrison, RF_VALUE | RF_SPEED, 0);
    }
    iAIRecruiter(*castle).RecruitUpTo(garrison, iAIRecruiter::cNoLimit);
    // Recruits join the garrison, so it takes a second exchange for the hero to get them.
    if (!garrison.IsEmpty()) {
        RedistributeArmies(hero.Army(), garrison, RF_VALUE | RF_SPEED, 0);
    }
    // The hero plans with the army it leaves with.
    m_strength = hero.Army().Strength();
    if (threat == 0) {
        return std::nullopt;
    }
    iHero* enemy = m_danger->ThreatHeroAt(castle->GetPos());
    // An attack needs half as much again as the threat: 100 asks for a strength of 150.
    if (!enemy || m_strength < threat + threat / 2) {
        return false; // too weak to attack: the hero stays and defends
    }
    const int32_t travel = hero.GetTravelPoints();
    Search(travel);
    // The search went no further than today's points, so an enemy it did not get to still has the
    // cost cUnreached and fails here.
    if (travel < static_cast<int32_t>(m_path.ActOn(enemy->GetPos()))) {
        return false;
    }
    iPath route(hero.GetPos());
    const iPoint stop = BuildRoute(enemy->GetPos(), route);
    if (route.IsEmpty()) {
        return false;
    }
    // The route may end at an object in front of the enemy, so the action is asked for the stop
    // cell.
    route.Steps().Back().action = hero.TargetAction(stop).action;
    hero.SetRoute(route);
    return hero.Step();
}

bool iAIHeroPlanner::Act(const iObjectSet& known)
{
    iHero& hero = *m_heroOnMap;
    if (const std::optional<bool> inCastle = ActInCastle()) {
        return *inCastle;
    }
    iDynArray<iPoint> frontier;
    CollectFrontier(frontier);
    const int64_t travel = hero.GetTravelPoints();
    const int64_t maxTravel = hero.MaxTravelPoints();
    uint32_t best = 0;
    // The budget widens only while nothing scores, so a near target is taken before a better one
    // far off. With 500 points left and a maximum of 1500, the first search gets 2000 and the
    // second 9500, as far as the clamp allows.
    iPoint target = ChooseTarget(known, frontier, ClampBudget(travel + maxTravel), 0, best);
    if (target == cInvalidPoint) {
        target = ChooseTarget(known, frontier, ClampBudget(travel + 6 * maxTravel), 0, best);
    }
    if (target == cInvalidPoint) {
        target = ChooseTarget(known, frontier, cWidestBudget, 0, best);
    }
    if (target == cInvalidPoint) {
        return false;
    }
    // The start costs 0, so this happens when the goal or an object worth visiting lies under the
    // hero.
    if (target == hero.GetPos()) {
        if (target == m_player->GetGoal()) {
            if (hero.NotMovedToday()) {
                hero.Dig();
            }
            return false;
        }
        hero.ContinueRoute();
        return true;
    }
    iPath route(hero.GetPos());
    const iPoint stop = BuildRoute(target, route);
    if (route.IsEmpty()) {
        hero.ContinueRoute(); // through the gate the hero stands in
        return true;
    }
    const bool object = m_path.World().GetCellObj(target) != nullptr;
    // A plain move fits only a route that gets all the way to an empty target; one cut short ends
    // at something that needs its own action.
    route.Steps().Back().action = !object && stop == target ? PA_MOVE : hero.TargetAction(stop, true).action;
    hero.SetRoute(route);
    return hero.Step();
}

void iAIHeroPlanner::CollectFrontier(iDynArray<iPoint>& frontier) const
{
    // The cells the player's cost map does not close (explored, and passable or an object's own cell), read
    // straight from the fog and the passability grid, that have a corner never seen.
    const iGameWorld& world = m_path.World();
    const iFogMap& fog = m_player->Fog();
    const int32_t width = world.GetWidth();
    const uint32_t fogWidth = static_cast<uint32_t>(fog.GetGridWidth());
    const int8_t* pass = world.PassMap().GetCells();
    iRootObj* const* objects = world.ObjectLayer().GetCells();
    for (int32_t y = 0; y < world.GetHeight(); ++y) {
        // Fog is stored per corner with a margin around the map: the cell's first corner lies
        // cMargin columns in and cMargin rows down, and the corners below it are fogWidth bytes
        // further on.
        const uint8_t* corners = fog.GetBytes() + iFogMap::cMargin + (y + iFogMap::cMargin) * fogWidth;
        for (int32_t x = 0; x < width; ++x, ++corners) {
            const uint8_t a = corners[0];
            const uint8_t b = corners[1];
            const uint8_t c = corners[fogWidth];
            const uint8_t d = corners[fogWidth + 1];
            const bool someUnexplored =
                a == FOG_UNEXPLORED || b == FOG_UNEXPLORED || c == FOG_UNEXPLORED || d == FOG_UNEXPLORED;
            // Without an unseen corner the cell is no border; when the corners add no other bit to
            // FOG_UNEXPLORED it counts as wholly unseen and is skipped too.
            if (!someUnexplored || (a | b | c | d) == FOG_UNEXPLORED) {
                continue;
            }
            const int32_t index = x + y * width;
            const iRootObj* object = objects[index];
            if (pass[index] == cCostBlocked && !(object && MapObjectCell(*object) == iPoint{x, y})) {
                continue;
            }
            frontier.PushBack({x, y});
        }
    }
}

uint32_t iAIHeroPlanner::AreaValue(const iObjectSet& known)
{
    Search(cAreaBudget);
    uint32_t sum = 0;
    for (const auto& entry : known) {
        if (const std::optional<uint32_t> score = ScoreObject(*entry.value, SF_SKIP_START | SF_FIXED_COST)) {
            // Distance drops out because a reached cost is fixed at 100: an object scored s / 5
            // gets 20 and adds 65536 / 20 = 3276. The max keeps a score of 0 from dividing.
            sum += 65536u / std::max<uint32_t>(*score, 1);
        }
    }
    return sum;
}
