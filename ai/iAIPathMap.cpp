// SPDX-License-Identifier: GPL-3.0-or-later
// iAIPathMap: preparing the grids for one army and the search over them.
#include "ai/iAIPathMap.h"

#include "world/GameTables.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iGate.h"
#include "world/iHero.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iOwnable.h"
#include "world/iPath.h"
#include "world/iRouteFinder.h"

#include <algorithm>
#include <cstring>

namespace {

// The cheapest terrain: the rough-terrain reduction takes off part of what a cell costs above it.
constexpr int32_t cLowestTerrainCost = 6;
// A construction's entrance, and an own hero in the open, cost this to step on.
constexpr int8_t cEntranceCost = 5;

// A hero without an owner gets -1, which keeps the comparisons with ownerId free of null tests.
int32_t OwnerId(const iHero& hero)
{
    return hero.GetOwner() ? hero.GetOwner()->GetId() : -1;
}

int64_t MonsterStrength(const iMapMonster& monster)
{
    const iArmyStack& stack = monster.GetStack();
    // Widened before the multiplication, so a large stack cannot overflow 32 bits.
    return int64_t{stack.count} * gCreatureDesc[stack.type].value;
}

} // namespace

// A two-way gate has a target both here and in GateTargetIfExit; a one-way gate has it in just one
// of them and -1 in the other.
int32_t GateTargetIfEntrance(const iGate& gate)
{
    return gate.IsTwoWay() || gate.IsEntrance() ? gate.GetTarget() : -1;
}

int32_t GateTargetIfExit(const iGate& gate)
{
    return gate.IsTwoWay() || !gate.IsEntrance() ? gate.GetTarget() : -1;
}

const iGate* GateAt(const iGameWorld& world, int32_t position)
{
    const iDynArray<iGate*>& gates = world.Gates();
    // The test for a negative position makes the -1 of the two functions above come out as null,
    // so calls can be nested without a check.
    if (position < 0 || static_cast<uint32_t>(position) >= gates.GetSize()) {
        return nullptr;
    }
    return gates[static_cast<uint32_t>(position)];
}

// The grids get their size here and their contents in each Search, so one map object serves any
// number of searches.
iAIPathMap::iAIPathMap(const iGameWorld& world) : m_world(&world)
{
    const int32_t width = world.GetWidth();
    const int32_t height = world.GetHeight();
    m_words.Init(width, height);
    m_costs.Init(width, height);
    m_masks.Init(width, height);
    m_marks.Init(width, height);
}

void iAIPathMap::PrepareCosts(const iPoint& start, int64_t strength, int32_t reduction, int32_t ownerId)
{
    // Beyond 100 % the reduction would take a cell below the cheapest terrain, even below 0.
    reduction = std::clamp(reduction, 0, 100);
    const int32_t count = m_costs.GetWidth() * m_costs.GetHeight();
    const int8_t* pass = m_world->PassMap().GetCells();
    int8_t* costs = m_costs.GetCells();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t cost = pass[i];
        // With a reduction of 50, a cost of 10 becomes 10 - 50 * 4 / 100 = 8. Costs up to 6 stay
        // as they are, the negative ones of closed cells among them.
        costs[i] = static_cast<int8_t>(
            reduction != 0 && cost > cLowestTerrainCost ? cost - reduction * (cost - cLowestTerrainCost) / 100 : cost);
    }
    std::memset(m_masks.GetCells(), cAnyDirection, static_cast<size_t>(count));
    // memset fills single bytes, so AM_NONE must be a value whose two bytes are equal, as in 0.
    std::memset(m_marks.GetCells(), AM_NONE, static_cast<size_t>(count) * sizeof(uint16_t));
    // Comes last because it overwrites terrain costs, masks and marks on the cells of objects.
    SetObjectCosts(start, strength, ownerId);
}

// Later passes overwrite earlier ones on a shared cell, so their order is part of the rules.
// Strength is compared in full here; the scores ask for a margin on top of it.
void iAIPathMap::SetObjectCosts(const iPoint& start, int64_t strength, int32_t ownerId)
{
    const iGameWorld& world = *m_world;
    // A construction's entrance cell: left only by its exit directions, and entered when open.
    const auto setEntrance = [&](const iPoint& cell, uint8_t exits, bool open) {
        // Search also tests this mask on the cell it steps onto, so the exit directions are the
        // only sides from which the entrance can be reached.
        m_masks.At(cell.x, cell.y) = exits;
        m_costs.At(cell.x, cell.y) = open ? cEntranceCost : cCostBlocked;
    };
    const auto setCastle = [&](const iCastle& castle) {
        setEntrance(castle.GetPos(), cCastleExit,
                    castle.GetOwner() == ownerId || castle.Garrison().Strength() <= strength);
    };
    const auto setOwnable = [&](const iOwnable& ownable) {
        setEntrance(ownable.GetPos(), cConstructionExit,
                    ownable.GetOwner() == ownerId || ownable.GetGuards().Strength() <= strength);
    };
    for (const iCastle& castle : world.OwnerlessCastles()) {
        setCastle(castle);
    }
    for (const iOwnable& ownable : world.OwnerlessOwnables()) {
        setOwnable(ownable);
    }
    for (const iPlayer& player : world.Players()) {
        for (const iCastle& castle : player.Castles()) {
            setCastle(castle);
        }
        for (const iOwnable& ownable : player.Ownables()) {
            setOwnable(ownable);
        }
    }
    for (const iVisitable& visitable : world.Visitables()) {
        setEntrance(visitable.GetPos(), cConstructionExit, visitable.GetGuards().Strength() <= strength);
        if (const iGate* gate = DynamicCast<iGate>(&visitable)) {
            // Has to follow setEntrance, which would reopen an entrance that the gate rule closes.
            ApplyGateRule(*gate, start, strength, ownerId);
        }
    }
    // Without a player of this id the mask stays 0 and every key guard is closed.
    uint8_t keys = 0;
    for (const iPlayer& player : world.Players()) {
        if (player.GetId() == ownerId) {
            keys = player.GetKeyMask();
        }
    }
    for (const iMapItem& item : world.MapItems()) {
        const iPoint& cell = item.GetPos();
        bool open = item.Guards().Strength() <= strength;
        if (item.GetKind() == MIK_KEY_GUARD) {
            // Only the key counts for a key guard, whatever its guards: with keys 101 in binary,
            // the guards of keys 0 and 2 are open and that of key 1 is closed.
            open = (keys >> static_cast<const iMapItemKeyGuard&>(item).GetKey() & 1) != 0;
        }
        if (open) {
            // The cell keeps its terrain cost, so the search can act on the item and also walk on
            // over its cell.
            m_marks.At(cell.x, cell.y) = AM_ACT;
        } else {
            m_costs.At(cell.x, cell.y) = cCostBlocked;
        }
    }
    for (const iMapMonster& monster : world.Monsters()) {
        const iPoint& cell = monster.GetPos();
        if (MonsterStrength(monster) <= strength) {
            m_marks.At(cell.x, cell.y) = AM_ACT;
        } else {
            m_costs.At(cell.x, cell.y) = cCostBlocked;
        }
    }
    // Heroes last: a hero standing in a construction shares its cell.
    for (const iPlayer& player : world.Players()) {
        for (const iHero& hero : player.Heroes()) {
            const iPoint& cell = hero.GetPos();
            const bool atStart = cell == start;
            const bool own = OwnerId(hero) == ownerId;
            const bool beatable = !own && hero.Army().Strength() <= strength;
            // The start comes first, so the searching hero does not get the mark of an own hero to
            // be met.
            const uint16_t mark = atStart ? AM_NONE : own ? AM_OWN_HERO : beatable ? AM_ACT : AM_NONE;
            if (iMapCnst* construction = hero.GetStandingIn()) {
                const iGate* gate = DynamicCast<iGate>(construction);
                if (gate && GateTargetIfEntrance(*gate) != -1) {
                    // Setting the entrance again here would lose the mark, or the closing, that
                    // ApplyGateRule gave the cell.
                    continue; // the gate's own rule holds
                }
                setEntrance(cell, DynamicCast<iCastle>(construction) ? cCastleExit : cConstructionExit,
                            own || atStart || beatable);
                m_marks.At(cell.x, cell.y) = mark;
            } else {
                m_marks.At(cell.x, cell.y) = mark;
                if (atStart || (!own && !beatable)) {
                    // Closing the start does not hinder the search, which begins there without
                    // looking at its cost; it only keeps ways from leading back over it.
                    m_costs.At(cell.x, cell.y) = cCostBlocked;
                } else if (own) {
                    m_costs.At(cell.x, cell.y) = cEntranceCost;
                }
            }
        }
    }
}

void iAIPathMap::ApplyGateRule(const iGate& gate, const iPoint& start, int64_t strength, int32_t ownerId)
{
    const int32_t target = GateTargetIfEntrance(gate);
    const iGate* pair = GateAt(*m_world, target);
    // Without a pair the cell stays the plain entrance that was set before.
    if (!pair) {
        return;
    }
    const iPoint& cell = gate.GetPos();
    const iPoint& exit = pair->GetPos();
    if (const iHero* hero = DynamicCast<iHero>(m_world->GetCellObj(exit))) {
        // A hero at the exit who is also at the start is the searching one and does not block its
        // own gate.
        if (hero->GetPos() != start) {
            if (OwnerId(*hero) == ownerId) {
                return; // an own hero waits there: it is met, not passed
            }
            if (hero->Army().Strength() > strength) {
                // Coming out would mean facing a stronger army, so the entrance is closed as well.
                m_costs.At(cell.x, cell.y) = cCostBlocked;
                return;
            }
        }
    }
    // Adding 1 gives gate 0 a mark of its own, apart from AM_NONE. Target 2 is stored as 3 *
    // cGateMark, and Search gets it back as 3 - 1.
    m_marks.At(cell.x, cell.y) = static_cast<uint16_t>(cGateMark * (target + 1));
}

namespace {

uint32_t StandOnOf(uint32_t word)
{
    // A word packs the direction in bits 0 to 3, the stand-on cost in bits 4 to 17 and the act-on
    // cost in bits 18 to 31.
    return (word >> 4) & iAIPathMap::cUnreached;
}

void SetStandOnOf(uint32_t& word, uint32_t cost, uint32_t direction)
{
    // Keeps the act-on cost and replaces the rest. The cost is not masked, so it must fit 14 bits
    // or it would spill into the act-on cost.
    word = (word & 0xFFFC0000u) | cost << 4 | direction;
}

void SetActOnOf(uint32_t& word, uint32_t cost, uint32_t direction)
{
    // Keeps the stand-on cost but replaces the direction, which both costs share: it belongs to
    // whichever was written last.
    word = (word & 0x0003FFF0u) | cost << 18 | direction;
}

} // namespace

void iAIPathMap::iOpenList::Reset(uint32_t limit)
{
    // One list head for each cost from 0 to the limit, so Push must not get a cost above it.
    m_heads.assign(limit + 1, -1);
    m_nodes.clear();
    m_current = 0;
    m_count = 0;
}

void iAIPathMap::iOpenList::Push(uint32_t index, uint32_t cost)
{
    // The new node goes to the front of its cost's list, so the last cell pushed at a cost is the
    // first one popped.
    m_nodes.push_back({index, m_heads[cost]});
    m_heads[cost] = static_cast<int32_t>(m_nodes.size() - 1);
    ++m_count;
}

uint32_t iAIPathMap::iOpenList::Pop(uint32_t& cost)
{
    // The scan only moves forward, which holds because no cell is pushed at a cost below that of
    // the one just popped. On an empty list it would run past the end, so IsEmpty has to be asked
    // first.
    while (m_heads[m_current] < 0) {
        ++m_current;
    }
    const iNode& node = m_nodes[static_cast<uint32_t>(m_heads[m_current])];
    m_heads[m_current] = node.next;
    --m_count;
    cost = m_current;
    return node.index;
}

// Cells are taken in order of rising cost, so a cell's first pop has its final cost. A cell pushed
// again at a lower cost leaves its old entry in the list; that one improves nothing when it comes
// up.
void iAIPathMap::Search(const iPoint& start, int64_t strength, int32_t reduction, int32_t ownerId, int32_t budget)
{
    PrepareCosts(start, strength, reduction, ownerId);
    const uint32_t limit = static_cast<uint32_t>(std::clamp(budget, 0, cMaxBudget));
    const int32_t width = m_words.GetWidth();
    const int32_t height = m_words.GetHeight();
    // The grids are walked by cell index, x + y x width.
    uint32_t* words = m_words.GetCells();
    const int8_t* costs = m_costs.GetCells();
    const uint8_t* masks = m_masks.GetCells();
    const uint16_t* marks = m_marks.GetCells();
    std::memset(words, 0xFF, static_cast<size_t>(width * height) * sizeof(uint32_t)); // unset, unreached
    const uint32_t first = static_cast<uint32_t>(start.x + start.y * width);
    // Sets only the start's stand-on cost to 0; its direction stays unset, and BuildRoute stops
    // before reading it.
    words[first] &= ~(cUnreached << 4);
    m_open.Reset(limit);
    m_open.Push(first, 0);
    const iDynArray<iGate*>& gates = m_world->Gates();
    while (!m_open.IsEmpty()) {
        uint32_t cost = 0;
        const uint32_t index = m_open.Pop(cost);
        const int32_t x = static_cast<int32_t>(index % static_cast<uint32_t>(width));
        const int32_t y = static_cast<int32_t>(index / static_cast<uint32_t>(width));
        if (const uint16_t mark = marks[index]; mark >= cGateMark) {
            const iPoint exit = gates[mark / cGateMark - 1u]->GetPos();
            const uint32_t to = static_cast<uint32_t>(exit.x + exit.y * width);
            const uint32_t arrival = cost + cEntranceCost;
            // The jump costs 5 and is not tied to the exit cell's own cost or mask. cDirGate tells
            // BuildRoute that this cell was not entered from a neighbour.
            if (arrival <= limit && arrival < StandOnOf(words[to])) {
                SetStandOnOf(words[to], arrival, cDirGate);
                m_open.Push(to, arrival);
            }
        }
        const uint8_t mask = masks[index];
        for (int32_t dir = 0; dir < DIRECTION_COUNT; ++dir) {
            const int32_t nx = x + cDirDx[dir];
            const int32_t ny = y + cDirDy[dir];
            if (!(mask >> dir & 1) || nx < 0 || ny < 0 || nx >= width || ny >= height) {
                continue;
            }
            const uint32_t next = static_cast<uint32_t>(nx + ny * width);
            const uint32_t back = static_cast<uint32_t>(OppositeDirection(dir));
            // Both cells must allow the step: the mask of the current one the way out, that of the
            // next one the way in from the opposite side.
            if (costs[next] < 0 || !(masks[next] >> back & 1)) {
                continue;
            }
            const uint16_t nextMark = marks[next];
            const uint32_t extra = ActCost(dir);
            if (nextMark == AM_ACT || nextMark == AM_OWN_HERO) {
                // Acting does not move the hero onto the cell, so nothing is pushed here; walking
                // on needs the stand-on cost below.
                if (cost + extra <= limit && cost + extra < (words[next] >> 18)) {
                    SetActOnOf(words[next], cost + extra, back);
                }
                if (nextMark == AM_OWN_HERO) {
                    continue; // an own hero is met, never walked through
                }
            }
            // A marked cell costs the action and then the step: from 20, with 3 for acting and 6
            // for the step, the act-on cost is 23 and the stand-on cost 29.
            const uint32_t step = (nextMark != AM_NONE ? extra : 0) + static_cast<uint32_t>(StepCost(costs[next], dir));
            const uint32_t arrival = cost + step;
            // Being strictly lower keeps the first of two equal ways and lets the search end,
            // since a cell returns to the list only when it gets cheaper.
            if (arrival <= limit && arrival < StandOnOf(words[next])) {
                SetStandOnOf(words[next], arrival, back);
                m_open.Push(next, arrival);
            }
        }
    }
}
