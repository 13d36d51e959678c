// SPDX-License-Identifier: GPL-3.0-or-later
// iComputerPlayer: the turn, step by step, its start and its end.
#include "ai/iComputerPlayer.h"

#include "ai/iAIHeroPlanner.h"
#include "world/iBldTavern.h"
#include "world/iCastle.h"
#include "world/iHero.h"

iComputerPlayer::iComputerPlayer(iGameWorld& world, int32_t allowed, int32_t id, int32_t nation)
    : iAIPlayer(world, allowed, id, nation), m_budget(Resources()), m_danger(world, id)
{
}

iComputerPlayer::~iComputerPlayer() = default;

iComputerPlayerMaker ComputerPlayerMaker()
{
    return [](iGameWorld& world, int32_t allowed, int32_t id, int32_t nation) {
        return new iComputerPlayer(world, allowed, id, nation);
    };
}

void iComputerPlayer::Process(int32_t elapsed)
{
    if (iHero* hero = GetCurHero(); hero && ActCurrentHero(*hero, elapsed)) {
        return;
    }
    // Every hero has had its go.
    if (Heroes().GetCount() < MaxHeroes()) {
        iBldTavern* tavern = ChooseHireTavern();
        if (tavern && tavern->HireHero()) {
            return; // the new hero is current and acts from the next step on
        }
    }
    EndTurn();
}

bool iComputerPlayer::ActCurrentHero(iHero& hero, int32_t elapsed)
{
    const bool moving = hero.Route().IsEmpty() ? iAIHeroPlanner(*this, hero).Act(KnownObjects()) : hero.Step();
    if (hero.IsOffMap() || hero.GetOwner() != this) {
        // The hero left the map during its go; its removal made the first hero current, which goes on.
        return true;
    }
    if (moving) {
        hero.Process(elapsed);
        return true;
    }
    // The next hero has its go; the list wraps to the first hero once every hero has had one.
    return NextHero() != Heroes().First();
}

void iComputerPlayer::EndTurn()
{
    m_budget.Spend();
    m_buildOrders.clear();
    World().NextPlayer();
}

void iComputerPlayer::OnStartTurn(bool, bool skipTimedEvents)
{
    iGameWorld& world = World();
    if (m_goal == cInvalidPoint || !world.IsFreeLand(m_goal)) {
        ChooseGoal();
    }
    // A main hero lost in another player's turn is no longer this player's.
    if (m_mainHero && (m_mainHero->IsOffMap() || m_mainHero->GetOwner() != this)) {
        m_mainHero = nullptr;
    }
    PickMainHero();
    if (!skipTimedEvents) {
        world.ApplyTimedEvents(*this);
    }
    if (iHero* first = Heroes().First()) {
        SelectHero(*first); // a computer hero's selection clears its route
    }
    UpdateFog();
    m_danger.Rebuild();
    for (iCastle& castle : Castles()) {
        m_buildOrders.push_back(std::make_unique<iAIBuildTask>(*this, castle));
    }
}

void iComputerPlayer::SetCurCastle(iCastle& castle)
{
    if (castle.CanBuildToday()) {
        m_buildOrders.push_back(std::make_unique<iAIBuildTask>(*this, castle));
    }
}

void iComputerPlayer::OnHeroRemoved(iHero& hero)
{
    if (&hero == m_mainHero) {
        m_mainHero = nullptr;
        PickMainHero();
    }
    m_danger.Rebuild();
}

int32_t iComputerPlayer::MaxHeroes() const
{
    return std::min(Castles().GetCount() + 1, World().GetMapSizeClass() + 2);
}

iBldTavern* iComputerPlayer::ChooseHireTavern()
{
    if (Heroes().GetCount() >= MAX_HEROES) {
        return nullptr;
    }
    iBldTavern* best = nullptr;
    uint32_t bestValue = 0;
    for (const std::unique_ptr<iAIBuildTask>& order : m_buildOrders) {
        iCastle& castle = order->GetCastle();
        iBldTavern* tavern = castle.GetTavern(true);
        const iHero* hero = tavern ? tavern->GetHeroForHire() : nullptr;
        if (castle.GetOwnerPlayer() != this || castle.GetVisitingHero() || !hero) {
            continue;
        }
        const iResourceSet& price = hero->GetTemplate().cost;
        iResourceSet covered;
        m_budget.Query(price, covered);
        if (iResourceSet::TimesAffordable(covered, price) == 0) {
            continue;
        }
        const uint32_t value = CastleValue(*hero, castle);
        if (!best || value > bestValue) {
            best = tavern;
            bestValue = value;
        }
    }
    return best;
}
