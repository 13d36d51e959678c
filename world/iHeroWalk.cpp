// SPDX-License-Identifier: GPL-3.0-or-later
// The hero's walk along its route and what it meets on the way: constructions, castles, items, monsters,
// other heroes and map events.
#include "world/iHero.h"

#include "world/iAIPlayer.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iMapEvent.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iOwnable.h"
#include "world/iPlayer.h"
#include "world/iRouteFinder.h"
#include "world/iVisitable.h"

namespace {

// Walks a hero along its route one cell at a time and starts whatever waits at the end of it.
// FindPath or SetRoute supplies the steps and sets m_nextNode to the hero's own cell; MoveTo then
// starts the walk through Step. TakeStep works in two halves, announcing a step to the sink and,
// on the next call, paying for it and acting on it before announcing another. Since m_nextNode
// tells the two halves apart, whatever replaces the route must reset it. Encounters run from
// ActOnStep, and a battle is handed to the sink.
constexpr int32_t cMonsterGoneSound = 12;

} // namespace

bool iHero::IsInteractive() const
{
    return m_owner->World().IsInteractive(m_owner);
}

void iHero::Process(int32_t) {}

// Castles and constructions are answered before the fog test, so they count even on a hidden cell.
// A hero, monster or item there reads as plain PA_MOVE unless throughFog is set.
iPathTarget iHero::TargetAction(const iPoint& cell, bool throughFog) const
{
    iGameWorld& world = m_owner->World();
    iRootObj* obj = world.GetCellObj(cell);
    if (!obj) {
        return {PA_MOVE, cAnyDirection};
    }
    const iHero* hero = DynamicCast<iHero>(obj);
    const bool monster = DynamicCast<iMapMonster>(obj) != nullptr;
    // Map events are not on the object layer, so any other map object is a pick-up item.
    const bool item = !hero && !monster && obj->AsMapObj();
    if (!hero && !monster && !item) {
        if (const iCastle* castle = DynamicCast<iCastle>(obj)) {
            // An empty garrison lets a foreign hero enter; ActOnStep then captures the castle
            // without a battle.
            const bool enters = castle->GetOwnerPlayer() == m_owner || castle->Garrison().IsEmpty();
            return {enters ? PA_ENTER : PA_ATTACK, cCastleEntry};
        }
        if (DynamicCast<iVisitable>(obj) || DynamicCast<iOwnable>(obj)) {
            return {PA_ENTER, cConstructionEntry};
        }
        return {PA_MOVE, cAnyDirection};
    }
    if (!throughFog && m_owner->Fog().IsHidden(cell)) {
        return {PA_MOVE, cAnyDirection};
    }
    if (hero) {
        return {hero->GetOwner() == m_owner ? PA_MEET : PA_ATTACK, cAnyDirection};
    }
    return {monster ? PA_ATTACK : PA_PICKUP, cAnyDirection};
}

// A request for the hero's own cell visits the construction it stands in and returns true with the
// route unchanged. A failed search returns false after the route has already been cleared.
bool iHero::FindPath(iPath& route, const iPoint& cell)
{
    m_owner->RebuildCostMap();
    if (cell == GetPos()) {
        if (m_standingIn) {
            VisitCnst(*m_standingIn);
        }
        return true;
    }
    iGrid2D<int8_t>& costs = m_owner->CostMap();
    if (!costs.IsValidPos(cell.x, cell.y) || costs.At(cell.x, cell.y) == cCostBlocked) {
        return false;
    }
    iPathTarget target{PA_MOVE, cAnyDirection};
    int8_t& goalCost = costs.At(cell.x, cell.y);
    const int8_t savedCost = goalCost;
    // The search runs on the owner's shared cost map, so an object cell is given the goal cost for
    // this one search. Other object cells keep cCostObject.
    if (goalCost == cCostObject) {
        target = TargetAction(cell);
        goalCost = cCostGoalObject;
    }
    uint32_t exitMask = cAnyDirection;
    if (DynamicCast<iCastle>(m_standingIn)) {
        exitMask = cCastleExit;
    } else if (m_standingIn) {
        exitMask = cConstructionExit;
    }
    route.SetOrigin(GetPos());
    route.Clear();
    const bool found = iRouteFinder(costs).Search(GetPos(), cell, route, exitMask, target.entryMask) == 1;
    // Restored before either return, so the owner's map keeps no trace of this goal.
    goalCost = savedCost;
    if (!found) {
        return false;
    }
    // The target's action goes on the last step alone; ActOnStep reads it on arrival and compares
    // it with a fresh TargetAction on the way.
    route.Steps().Back().action = target.action;
    m_nextNode = GetPos();
    if (&route == &m_route) {
        m_pendingTarget = cInvalidPoint;
    }
    return true;
}

// The first request for a cell only plans the route, and a second one for the same cell starts the
// walk. While the hero walks, a request for any cell just asks it to stop after the current step.
void iHero::MoveTo(const iPoint& cell)
{
    if (m_walking) {
        m_stopRequested = 1;
    } else if (m_route.EndsAt(cell)) {
        Step();
    } else if (m_owner->World().IsValidPos(cell.x, cell.y) && cell != GetPos()) {
        FindPath(m_route, cell);
    }
}

void iHero::ContinueRoute()
{
    if (!m_route.IsEmpty()) {
        MoveTo(m_route.GetEnd());
    } else if (m_standingIn) {
        VisitCnst(*m_standingIn);
    }
}

void iHero::Select()
{
    m_owner->World().Sink().FocusHero(*this);
    if (m_owner->GetType() == PT_COMPUTER) {
        ClearRoute();
    } else if (!m_route.IsEmpty()) {
        const iPoint end = m_route.GetEnd();
        // With the old route still in place MoveTo would start walking to its end; clearing it
        // first makes MoveTo plan again, so selecting a hero refreshes its route without moving
        // it.
        ClearRoute();
        MoveTo(end);
    }
}

void iHero::SetRoute(const iPath& route)
{
    m_route = route;
    // The first step now differs from m_nextNode, so TakeStep announces it instead of charging for
    // it.
    m_nextNode = GetPos();
    m_pendingTarget = cInvalidPoint;
}

void iHero::ClearRoute()
{
    m_route.SetOrigin(GetPos());
    m_route.Clear();
    m_pendingTarget = cInvalidPoint;
}

void iHero::StopWalking()
{
    // The flag limits OnHeroStop to one call per walk, so callers may stop a hero that already
    // stands.
    if (m_walking) {
        m_walking = 0;
        m_owner->World().Sink().OnHeroStop(*this);
    }
}

// The result tells whether the first step was announced, not how the steps taken by the loop
// ended. A nested call returns true without having moved anything.
bool iHero::Step()
{
    // The game object takes a step it does not show by calling Step again from inside OnHeroStep; that call
    // only notes the step, which this loop then takes, so a long walk does not nest.
    if (m_inStep) {
        m_stepAgain = true;
        return true;
    }
    m_inStep = true;
    const bool started = TakeStep();
    while (m_stepAgain) {
        // Cleared before TakeStep, because the OnHeroStep inside it may set the flag again for the
        // step after.
        m_stepAgain = false;
        TakeStep();
    }
    m_inStep = false;
    return started;
}

// Points are paid on arrival, not on departure. With 10 points and steps of 4 each, the hero pays
// down to 6, then to 2, and ShouldStop ends the walk because 2 is less than 4.
bool iHero::TakeStep()
{
    if (m_offMap || m_route.IsEmpty() || m_travelPoints < m_route.GetFirstStepCost()) {
        StopWalking();
        return false;
    }
    // A first step other than m_nextNode has not been announced yet, so the hero is only setting
    // out; an equal one has been shown and is settled now.
    if (m_route.First().GetCell() != m_nextNode) {
        StartWalking();
    } else {
        m_notMoved = 0;
        m_pendingTarget = cInvalidPoint;
        // Charged before PopFront, since afterwards the route's first step is the following one.
        m_travelPoints -= m_route.GetFirstStepCost();
        const iPathStep step = m_route.PopFront();
        m_route.SetOrigin(step.GetCell());
        if (!ActOnStep(step) || m_offMap) {
            return false; // the target changed on the way, or the hero lost a battle
        }
        if (step.action == PA_MOVE || step.action == PA_ENTER) {
            iGameWorld& world = m_owner->World();
            // m_nextNode is still the cell just entered. Attack, pick-up and meeting steps skip
            // this, as the hero does not move onto their cell. An event ends the walk even if
            // steps remain, and stays on the map unless Activate reports it used up.
            if (iMapEvent* event = world.FindMapEvent(m_nextNode, m_owner->GetId())) {
                StopWalking();
                if (event->Activate(*this, IsInteractive(), true)) {
                    world.RemoveMapEvent(event);
                }
                return false;
            }
        }
        if (ShouldStop()) {
            return false;
        }
    }
    m_facing = static_cast<uint8_t>(FacingToward(m_route));
    m_nextNode = m_route.First().GetCell();
    m_stopRequested = 0;
    // Comes last, so that the facing and m_nextNode are already set when the sink hears of the
    // step.
    m_owner->World().Sink().OnHeroStep(*this, m_route.First());
    return true;
}

// False only when the target no longer matches the plan and the route was dropped. Move and enter
// steps shift the hero; the others leave it where it is and act on the object in the target cell.
bool iHero::ActOnStep(const iPathStep& step)
{
    iGameWorld& world = m_owner->World();
    const iPoint cell = step.GetCell();
    switch (step.action) {
    case PA_MOVE:
    case PA_ENTER: {
        const iPoint from = GetPos();
        SetPos(cell);
        world.MoveHero(from, cell);
        // Must follow the move and precede the target check below, which depends on what the fog
        // still hides.
        m_owner->UpdateFog();
        world.Sink().OnHeroMoved(*this);
        if (m_route.IsEmpty()) {
            if (step.action == PA_ENTER) {
                StopWalking();
                if (iCastle* castle = DynamicCast<iCastle>(m_standingIn)) {
                    if (castle->GetOwnerPlayer() == m_owner) {
                        EnterOwnCastle(*castle);
                    } else {
                        CaptureCastle(*castle, true);
                    }
                } else if (m_standingIn) {
                    VisitCnst(*m_standingIn);
                }
            }
        } else if (m_route.Steps().Back().action != PA_MOVE) {
            // The target may have moved, left or come into view since the route was planned.
            const iPathStep& last = m_route.Steps().Back();
            // A castle planned as PA_ENTER while its garrison was empty gives PA_ATTACK once
            // troops are in it, so the hero stops rather than attack unasked.
            if (TargetAction(last.GetCell()).action != last.action) {
                StopWalking();
                ClearRoute();
                return false;
            }
        }
        break;
    }
    case PA_ATTACK:
    case PA_PICKUP:
    case PA_MEET: {
        StopWalking();
        // The object is looked up on arrival, so an emptied cell simply results in nothing.
        iRootObj* obj = world.GetCellObj(cell);
        if (iHero* other = DynamicCast<iHero>(obj)) {
            if (step.action == PA_MEET) {
                Meet(*other);
            } else if (iCastle* castle = DynamicCast<iCastle>(other->GetStandingIn())) {
                AttackCastle(*castle);
            } else {
                AttackHero(*other);
            }
        } else if (iMapMonster* monster = DynamicCast<iMapMonster>(obj)) {
            EngageMonster(*monster, false);
        } else if (iCastle* castle = DynamicCast<iCastle>(obj)) {
            AttackCastle(*castle);
        } else if (obj && obj->AsMapObj()) {
            // The cast relies on map events being kept off the object layer, since an event is an
            // iMapObj too.
            PickUpItem(*static_cast<iMapItem*>(obj->AsMapObj()), false);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

bool iHero::ShouldStop()
{
    // Handled before the stop test, because CheckNewlySeen may set m_stopRequested and empty the
    // route.
    if (m_owner->HasNewlySeen()) {
        CheckNewlySeen();
        m_owner->ClearVisibilityChanges();
    }
    if (m_stopRequested || m_route.IsEmpty() || m_travelPoints < m_route.GetFirstStepCost()) {
        m_stopRequested = 0;
        StopWalking();
        return true;
    }
    return false;
}

void iHero::CheckNewlySeen()
{
    // A computer player's hero drops its route for any new object; a human's only when the object
    // lies on the route.
    bool stop = m_owner->GetType() == PT_COMPUTER;
    for (const auto& entry : m_owner->NewlySeen()) {
        stop = stop || m_route.Contains(MapObjectCell(*entry.value));
    }
    if (stop) {
        m_stopRequested = 1;
        ClearRoute();
    }
}

void iHero::VisitCnst(iMapCnst& construction)
{
    construction.Visit(*this, IsInteractive());
    // A visit can take the hero off the map, and then there is no view to refresh.
    if (!m_offMap) {
        m_owner->UpdateVisibleObjects();
    }
}

void iHero::CaptureCastle(iCastle& castle, bool enter)
{
    iGameWorld& world = m_owner->World();
    iPlayer* former = castle.GetOwnerPlayer();
    // The castle must leave its old list before AddCastle, because the lists link it through the
    // node it carries.
    if (former) {
        former->RemoveCastle(&castle);
    } else {
        world.OwnerlessCastles().Unlink(&castle);
    }
    castle.SetOwner(m_owner);
    m_owner->AddCastle(&castle, true);
    m_owner->SetCurCastle(castle);
    // Tested after the removal, so a player without heroes who loses the last castle is caught
    // here.
    if (former && former->Heroes().IsEmpty() && former->Castles().IsEmpty()) {
        world.RequestDefeat(*former);
    }
    if (enter) {
        EnterOwnCastle(castle);
    }
}

void iHero::EnterOwnCastle(iCastle& castle)
{
    if (!IsInteractive()) {
        return;
    }
    if (m_owner->GetCurCastle() != &castle) {
        m_owner->SelectCastle(castle);
    }
    m_owner->World().Sink().OpenCastle(castle);
}

void iHero::PickUpItem(iMapItem& item, bool messageSuppressed)
{
    if (!item.Activate(*this, IsInteractive(), !messageSuppressed)) {
        return;
    }
    iGameWorld& world = m_owner->World();
    // Shown before the removal, while the item's sprite and position can still be read.
    world.Sink().ShowVanish(item.GetSprite(), item.GetPos());
    world.RemoveMapItem(&item);
    m_owner->UpdateVisibleObjects();
}

void iHero::EngageMonster(iMapMonster& monster, bool beaten)
{
    const bool interactive = IsInteractive();
    // With beaten set the monster is not engaged again and goes straight to removal; otherwise it
    // stays on the map when Engage returns false.
    if (!beaten && !monster.Engage(*this, interactive)) {
        return;
    }
    iGameWorld& world = m_owner->World();
    if (interactive) {
        world.Sink().PlaySound(cMonsterGoneSound);
    }
    world.Sink().ShowVanish(monster.GetSprite(), monster.GetPos());
    world.RemoveMonster(&monster);
    m_owner->UpdateVisibleObjects();
}

void iHero::AttackHero(iHero& other)
{
    iGameWorld& world = m_owner->World();
    iBattleInfo info(world, *this, other);
    // The info is a local, so the sink cannot keep a reference to it after this call returns.
    world.Sink().StartBattle(info);
}

void iHero::AttackCastle(iCastle& castle)
{
    iGameWorld& world = m_owner->World();
    iBattleInfo info(world, *this, castle);
    world.Sink().StartBattle(info);
}

void iHero::Meet(iHero& other)
{
    if (m_owner->GetType() == PT_COMPUTER) {
        // The cast requires every PT_COMPUTER player to be an iAIPlayer.
        static_cast<iAIPlayer*>(m_owner)->MeetHeroes(*this, other);
    } else {
        m_owner->World().Sink().OpenMeeting(*this, other);
    }
}
