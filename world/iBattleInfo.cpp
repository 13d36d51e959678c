// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleInfo and the seven kinds of battle side: their set-up and what a won or lost battle does to the world.
#include "world/iBattleInfo.h"

#include "world/GameTables.h"
#include "world/RedistributeArmies.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iMapEvent.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iOwnable.h"
#include "world/iPlayer.h"
#include "world/iVisitable.h"

#include <algorithm>

namespace {

bool IsHumanOwned(const iHero& hero)
{
    // The owner is tested first because a hero may have none; such a hero counts as not
    // human-owned.
    return hero.GetOwner() && hero.GetOwner()->GetType() == PT_HUMAN;
}

// A won battle for the hero who led the winning side.
void ApplyVictory(iGameWorld& world, iHero& hero, const iBattleResult& result)
{
    // Artifacts change hands only when the loser was beaten; a hero who retreats or surrenders
    // keeps them. The loser's hero is read through its side here, so this has to run before that
    // side's defeat handling removes the hero from the world.
    if (result.endKind == BEK_BEATEN && result.loserSide) {
        if (iHero* loser = result.loserSide->Hero()) {
            iDynArray<uint16_t> spoils;
            loser->Artifacts().TakeAll(world.GetData().GetArtifacts(), spoils);
            if (!spoils.IsEmpty()) {
                hero.ReceiveArtifacts(spoils);
            }
        }
    }
    hero.RaiseUndead(result.loserCasualties);
    if (result.experience != 0) {
        hero.AddExperience(result.experience);
    }
    hero.EndBattleEffects(true);
}

// The hero the winner side is led by. The encounters guarantee one wherever a defeat needs it; a result
// without one changes nothing.
iHero* WinningHero(const iBattleResult& result)
{
    return result.winnerSide ? result.winnerSide->Hero() : nullptr;
}

} // namespace

iBattleMember::iBattleMember(iGameWorld& world, BattleMemberKind kind, int32_t side, iRootObj& object)
    : m_world(&world), m_kind(kind), m_side(side), m_object(&object)
{
}

// A side with owner id -1, or with an id the world has no player for, counts as
// computer-controlled, so a stale id never leaves a side waiting for a human.
bool iBattleMember::IsComputerControlled() const
{
    const int32_t owner = OwnerId();
    if (owner == -1) {
        return true;
    }
    const iPlayer* player = m_world->FindPlayer(owner);
    return !player || player->GetType() != PT_HUMAN;
}

void iBattleMember::AddDamageDealt(int32_t damage)
{
    // The sum is made in 64 bits and capped, so a long battle cannot wrap the total to a negative
    // number: 2147483000 + 1000 is stored as 2147483647.
    m_damageDealt = static_cast<int32_t>(std::min<int64_t>(int64_t{m_damageDealt} + damage, INT32_MAX));
}

// Hero side.

iHeroMember::iHeroMember(iGameWorld& world, iHero& hero, int32_t side)
    : iDerivedObj(world, BMK_HERO, side, hero), m_hero(&hero)
{
    // The modifiers are a snapshot taken when the side is built; later changes to the hero's stats
    // do not reach this side.
    m_stats = hero.GetAllStats();
}

int32_t iHeroMember::OwnerId() const
{
    return m_hero->GetOwner() ? m_hero->GetOwner()->GetId() : -1;
}

iArmy& iHeroMember::Army()
{
    return m_hero->Army();
}

const iArmy& iHeroMember::ConstArmy() const
{
    return m_hero->Army();
}

void iHeroMember::OnVictory(iBattleResult result)
{
    ApplyVictory(World(), *m_hero, result);
}

// Battle effects end first, while the hero is sure to exist. A beaten hero is then removed, while
// one who retreats or surrenders stays in the world and moves to the castle named in the result,
// or stays on its cell if none is named.
void iHeroMember::OnDefeat(iBattleResult result)
{
    m_hero->EndBattleEffects(false);
    switch (result.endKind) {
    case BEK_BEATEN:
        World().RemoveHero(m_hero, true);
        // Returning here keeps the removed hero out of the castle move below.
        return;
    case BEK_RETREAT:
        // Retreat costs the whole army: the hero goes on with a single creature of its class's
        // starting type in slot 0.
        m_hero->Army().Clear();
        m_hero->Army().SetStack(0, StartingCreatureType(m_hero->GetClass()), 1);
        break;
    case BEK_SURRENDER:
        // The price never takes more gold than the owner has.
        if (iPlayer* owner = m_hero->GetOwner()) {
            // With a price of 2500 and 1800 gold in stock, 1800 is paid; a negative price becomes
            // 0. The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires.
            const int32_t paid = std::clamp(result.gold, 0, std::max(owner->Resources()[RES_GOLD], 0));
            owner->Resources()[RES_GOLD] -= paid;
            const iHero* winner = WinningHero(result);
            // The gold leaves the loser even when there is no winning hero or that hero has no
            // owner; then nobody receives it.
            if (iPlayer* receiver = winner ? winner->GetOwner() : nullptr) {
                receiver->Resources()[RES_GOLD] = AddCounts(receiver->Resources()[RES_GOLD], paid);
            }
        }
        break;
    default:
        return;
    }
    if (result.castle) {
        MoveToCastle(*result.castle);
    }
}

void iHeroMember::MoveToCastle(iCastle& castle)
{
    // The world is told of the move while the hero still holds its old position; setting the new
    // position first would lose the starting cell.
    World().MoveHero(m_hero->GetPos(), castle.GetPos());
    m_hero->SetPos(castle.GetPos());
    m_hero->SetFacing(static_cast<uint8_t>(castle.GetTemplate().GetHeroFacing()));
    if (Side() == BSIDE_ATTACKER) {
        World().Sink().FocusHero(*m_hero);
    }
}

// Castle side.

iCastleMember::iCastleMember(iGameWorld& world, iCastle& castle)
    : iDerivedObj(world, BMK_CASTLE, BSIDE_DEFENDER, castle), m_castle(&castle)
{
    // Hero() reads m_castle and the world, both already set by the initializer list. With no hero
    // in the castle the modifiers keep their default values.
    if (const iHero* hero = Hero()) {
        m_stats = hero->GetAllStats();
    }
}

iHero* iCastleMember::Hero() const
{
    // Any other object on the castle's cell gives null, and the callers then fall back to the
    // garrison or do nothing.
    return DynamicCast<iHero>(World().GetCellObj(m_castle->GetPos()));
}

int32_t iCastleMember::OwnerId() const
{
    return m_castle->GetOwner();
}

iArmy& iCastleMember::Army()
{
    iHero* hero = Hero();
    return hero ? hero->Army() : m_castle->Garrison();
}

const iArmy& iCastleMember::ConstArmy() const
{
    const iHero* hero = Hero();
    return hero ? hero->Army() : m_castle->Garrison();
}

// With both a hero and a garrison present, troops are shared out between the two before the fight,
// because Army() hands the battle only the hero's army. This works directly on the hero's and the
// castle's own armies, not on copies.
void iCastleMember::OnPrepare(iBattleMember& enemy)
{
    static_cast<void>(enemy);
    iHero* hero = Hero();
    if (hero && !m_castle->Garrison().IsEmpty()) {
        RedistributeArmies(hero->Army(), m_castle->Garrison(), RF_VALUE | RF_SPEED, 0);
    }
}

// A garrison that wins without a hero needs nothing here: there is nobody to take experience or
// artifacts.
void iCastleMember::OnVictory(iBattleResult result)
{
    if (iHero* hero = Hero()) {
        ApplyVictory(World(), *hero, result);
    }
}

// A defending hero is removed whatever the end kind, so retreat and surrender get no special
// handling on this side. The garrison is emptied before the capture, so the new owner does not
// inherit the defender's leftover stacks.
void iCastleMember::OnDefeat(iBattleResult result)
{
    if (iHero* hero = Hero()) {
        hero->EndBattleEffects(false);
        World().RemoveHero(hero, true);
        // It held only the stacks that did not fit into the hero's army.
        m_castle->Garrison().Clear();
    }
    if (iHero* hero = WinningHero(result)) {
        hero->CaptureCastle(*m_castle, false);
    }
}

// Guards of constructions, items and events.

iOwnableMember::iOwnableMember(iGameWorld& world, iOwnable& ownable)
    : iDerivedObj(world, BMK_OWNABLE, BSIDE_DEFENDER, ownable), m_ownable(&ownable)
{
}

int32_t iOwnableMember::OwnerId() const
{
    return m_ownable->GetOwner();
}

iArmy& iOwnableMember::Army()
{
    return m_ownable->Guards();
}

const iArmy& iOwnableMember::ConstArmy() const
{
    return m_ownable->GetGuards();
}

// Beating the guards leads straight into the winner's visit to the construction, which the fight
// had held up.
void iOwnableMember::OnDefeat(iBattleResult result)
{
    if (iHero* hero = WinningHero(result)) {
        hero->VisitCnst(*m_ownable);
    }
}

// This side, like the item and event sides below, keeps the base class's owner id of -1 and is
// therefore computer-controlled.
iVisitableMember::iVisitableMember(iGameWorld& world, iVisitable& visitable)
    : iDerivedObj(world, BMK_VISITABLE, BSIDE_DEFENDER, visitable), m_visitable(&visitable)
{
}

iArmy& iVisitableMember::Army()
{
    return m_visitable->Guards();
}

const iArmy& iVisitableMember::ConstArmy() const
{
    return m_visitable->GetGuards();
}

void iVisitableMember::OnDefeat(iBattleResult result)
{
    if (iHero* hero = WinningHero(result)) {
        hero->VisitCnst(*m_visitable);
    }
}

iMapItemMember::iMapItemMember(iGameWorld& world, iMapItem& item)
    : iDerivedObj(world, BMK_MAP_ITEM, BSIDE_DEFENDER, item), m_item(&item)
{
}

iArmy& iMapItemMember::Army()
{
    return m_item->Guards();
}

const iArmy& iMapItemMember::ConstArmy() const
{
    return m_item->Guards();
}

void iMapItemMember::OnDefeat(iBattleResult result)
{
    if (iHero* hero = WinningHero(result)) {
        hero->PickUpItem(*m_item, true);
    }
}

iMapEventMember::iMapEventMember(iGameWorld& world, iMapEvent& event)
    : iDerivedObj(world, BMK_MAP_EVENT, BSIDE_DEFENDER, event), m_event(&event)
{
}

iArmy& iMapEventMember::Army()
{
    return m_event->Guards();
}

const iArmy& iMapEventMember::ConstArmy() const
{
    return m_event->Guards();
}

void iMapEventMember::OnDefeat(iBattleResult result)
{
    iHero* hero = WinningHero(result);
    // The guards are gone, so the event's message and rewards apply now.
    if (hero && m_event->Activate(*hero, IsHumanOwned(*hero), false)) {
        World().RemoveMapEvent(m_event);
    }
}

// Wandering monster.

int32_t MonsterGroupCount(int32_t type, int32_t count, int64_t enemyStrength)
{
    // An enemy of strength 0 cannot come from an encounter; it faces a single group.
    const int64_t groups = enemyStrength > 0 ? int64_t{gCreatureDesc[type].value} * count * 4 / enemyStrength : 1;
    // Value 100, count 20 and strength 2000 give 100 x 20 x 4 / 2000 = 4 groups. The cap by count
    // keeps each group at one creature or more: 3 creatures facing a very weak enemy form 3
    // groups, not 6. The product is 64-bit, so large stacks do not overflow.
    return static_cast<int32_t>(std::min<int64_t>({std::max<int64_t>(groups, 1), 6, std::max(count, 1)}));
}

iMonsterMember::iMonsterMember(iGameWorld& world, iMapMonster& monster)
    : iDerivedObj(world, BMK_MONSTER, BSIDE_DEFENDER, monster), m_monster(&monster)
{
    // The whole stack goes into one slot so that the army can be read before OnPrepare splits it.
    m_army.SetStack(0, monster.GetStack().type, monster.GetStack().count);
}

void iMonsterMember::OnPrepare(iBattleMember& enemy)
{
    const iArmyStack stack = m_monster->GetStack();
    const int32_t groups = MonsterGroupCount(stack.type, stack.count, enemy.ConstArmy().Strength());
    m_army.Clear();
    for (int32_t g = 0; g < groups; ++g) {
        // The first count % groups slots take one extra creature, so the total is kept: 23 in 4
        // groups become 6, 6, 6 and 5.
        m_army.SetStack(g, stack.type, stack.count / groups + (g < stack.count % groups ? 1 : 0));
    }
}

// The battle used a separate army, so the map monster learns its losses only here: the groups are
// added back into one count. The battle must have written its survivors into m_army before this
// call.
void iMonsterMember::OnVictory(iBattleResult result)
{
    static_cast<void>(result);
    int32_t survivors = 0;
    for (const iArmyStack& stack : m_army) {
        if (!stack.IsEmpty()) {
            survivors = AddCounts(survivors, stack.count);
        }
    }
    m_monster->Stack().count = survivors;
}

void iMonsterMember::OnDefeat(iBattleResult result)
{
    if (iHero* hero = WinningHero(result)) {
        hero->EngageMonster(*m_monster, true);
    }
}

// The pair: the attacker is made first, then the defender, and then each prepares against the other.

iBattleInfo::iBattleInfo(iGameWorld& world, iHero& hero, iHero& other)
    : attacker(new iHeroMember(world, hero, BSIDE_ATTACKER)), defender(new iHeroMember(world, other, BSIDE_DEFENDER))
{
    PrepareSides();
}

iBattleInfo::iBattleInfo(iGameWorld& world, iHero& hero, iCastle& castle)
    : attacker(new iHeroMember(world, hero, BSIDE_ATTACKER)), defender(new iCastleMember(world, castle))
{
    PrepareSides();
}

iBattleInfo::iBattleInfo(iGameWorld& world, iHero& hero, iOwnable& ownable)
    : attacker(new iHeroMember(world, hero, BSIDE_ATTACKER)), defender(new iOwnableMember(world, ownable))
{
    PrepareSides();
}

iBattleInfo::iBattleInfo(iGameWorld& world, iHero& hero, iVisitable& visitable)
    : attacker(new iHeroMember(world, hero, BSIDE_ATTACKER)), defender(new iVisitableMember(world, visitable))
{
    PrepareSides();
}

iBattleInfo::iBattleInfo(iGameWorld& world, iHero& hero, iMapItem& item)
    : attacker(new iHeroMember(world, hero, BSIDE_ATTACKER)), defender(new iMapItemMember(world, item))
{
    PrepareSides();
}

iBattleInfo::iBattleInfo(iGameWorld& world, iHero& hero, iMapEvent& event)
    : attacker(new iHeroMember(world, hero, BSIDE_ATTACKER)), defender(new iMapEventMember(world, event))
{
    PrepareSides();
}

iBattleInfo::iBattleInfo(iGameWorld& world, iHero& hero, iMapMonster& monster)
    : attacker(new iHeroMember(world, hero, BSIDE_ATTACKER)), defender(new iMonsterMember(world, monster))
{
    PrepareSides();
}

// Both sides must exist by now, since each reads the other. A monster defender, for instance,
// sizes its groups by the strength of the attacker's army.
void iBattleInfo::PrepareSides()
{
    attacker->OnPrepare(*defender);
    defender->OnPrepare(*attacker);
}

// Only this copy's pointers are cleared. Other copies of the pair still point at the deleted sides
// and must not be used or deleted again.
void iBattleInfo::DeleteSides()
{
    delete attacker;
    delete defender;
    attacker = nullptr;
    defender = nullptr;
}

bool iBattleInfo::AttackerIsComputer() const
{
    return attacker->IsComputerControlled();
}

iHero* iBattleInfo::FindArtifactWearer(int32_t kind) const
{
    // Both sides must be set. Sides without a hero, such as guards and monsters, are skipped.
    for (const iBattleMember* side : {attacker, defender}) {
        iHero* hero = side->Hero();
        if (hero && hero->Artifacts().HasEquippedKind(side->World().GetData().GetArtifacts(), kind)) {
            return hero;
        }
    }
    return nullptr;
}

// The attacker must be set, as its world supplies the sink that starts the battle. Deleting
// afterwards does no harm to sides taken out of the record, because deleting a null pointer does
// nothing.
void LaunchBattle(iBattleInfo info)
{
    info.attacker->World().Sink().StartBattle(info);
    info.DeleteSides();
}
