// SPDX-License-Identifier: GPL-3.0-or-later
// iAIHeroPlanner: what each kind of object a computer hero knows is worth going to, as a score (lower is better).
#include "ai/iAIHeroPlanner.h"

#include "ai/iAIGuildSpells.h"
#include "ai/iAIRecruiter.h"
#include "ai/iComputerPlayer.h"
#include "world/GameTables.h"
#include "world/iCastle.h"
#include "world/iDwelling.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iGate.h"
#include "world/iHero.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iOwnTemplate.h"
#include "world/iOwnable.h"
#include "world/iShrine.h"
#include "world/iVisitTemplate.h"
#include "world/iVisitable.h"

#include <algorithm>

namespace {

// Turns the cost of reaching an object into a score by dividing it by a factor that grows with
// what the object offers, so a rich target may lie farther away and still win. ScoreObject reads
// the costs of the latest search, finds the object's type and passes the costs on to the matching
// method. Constructions go by the cost to stand on the cell; heroes, monsters and items by the
// cost to act on it. Guards and enemy armies are weighed against Daring of m_strength. Divisions
// are whole, so a near target can fall to 0, the best score.
constexpr uint32_t cFixedCost = 100;
// Creature type that a lamp offers; it indexes gCreatureDesc in RecruitQuotient.
constexpr int32_t cGenie = 39;

// Travel points as a cost to compare with, never below 0.
uint32_t AsCost(int32_t points)
{
    // A negative count cast directly would wrap to a huge number, and every object would seem to
    // be within today's reach.
    return static_cast<uint32_t>(std::max(0, points));
}

// Three quarters of a strength: what a hero dares to fight.
int64_t Daring(int64_t strength)
{
    // Subtracting a rounded-down quarter favours the hero slightly: 100 gives 75, and 7 gives 6.
    return strength - strength / 4;
}

} // namespace

std::optional<uint32_t> iAIHeroPlanner::ScoreObject(const iRootObj& object, uint32_t flags) const
{
    const iPoint cell = MapObjectCell(object);
    if ((flags & SF_SKIP_START) && cell == m_start) {
        return std::nullopt;
    }
    uint32_t s = m_path.StandOn(cell);
    uint32_t a = m_path.ActOn(cell);
    if (flags & SF_FIXED_COST) {
        // Unreached has to stay unreached, or objects beyond the search budget would count as
        // well.
        s = s == iAIPathMap::cUnreached ? s : cFixedCost;
        a = a == iAIPathMap::cUnreached ? a : cFixedCost;
    }
    // The first matching type decides, so the order of these tests matters for an object that fits
    // more than one.
    if (const iHero* hero = DynamicCast<iHero>(&object)) {
        return ScoreHero(*hero, a);
    }
    if (DynamicCast<iCastle>(&object)) {
        return ScoreCastle(object, s);
    }
    if (DynamicCast<iOwnable>(&object)) {
        return ScoreOwnable(object, s);
    }
    if (DynamicCast<iVisitable>(&object)) {
        return ScoreVisitable(object, s);
    }
    if (const iMapMonster* monster = DynamicCast<iMapMonster>(&object)) {
        const iArmyStack& stack = monster->GetStack();
        const int64_t threat = m_danger->ThreatAt(cell);
        // The danger at the cell is held against the full strength, the monsters against three
        // quarters of it: 20 creatures of value 80 make 1600, which a strength of 2133 just dares
        // and 2132 does not.
        if (a == iAIPathMap::cUnreached || (threat != 0 && threat > m_strength) ||
            int64_t{stack.count} * gCreatureDesc[stack.type].value > Daring(m_strength)) {
            return std::nullopt;
        }
        return OnRoad(cell) ? a / 4 : a / 2;
    }
    // ScoreItem casts without a test, so a map object that gets this far must be an iMapItem.
    return object.AsMapObj() ? ScoreItem(object, s, a) : std::nullopt;
}

std::optional<uint32_t> iAIHeroPlanner::ScoreOwnable(const iRootObj& object, uint32_t s) const
{
    const iOwnable& ownable = *DynamicCast<iOwnable>(&object);
    const int64_t threat = m_danger->ThreatAt(ownable.GetPos());
    if (s == iAIPathMap::cUnreached || ownable.GetOwnerPlayer() == m_player ||
        ownable.GetGuards().Strength() > Daring(m_strength) || (threat != 0 && threat > m_strength)) {
        return std::nullopt;
    }
    const iOwnTemplate& tmpl = ownable.GetTemplate();
    if (tmpl.GetKind() == OK_STATS) {
        // A mine is worth more the more the budget lacks of the first resource it yields.
        const iStatSet& deltas = static_cast<const iStatOwnTemplate&>(tmpl).GetDeltas();
        for (int32_t res = 0; res < RES_COUNT; ++res) {
            if (deltas[STAT_INCOME_GOLD + res] > 0) {
                // With no shortfall this is s / 5, the same as for other ownables; a shortfall of
                // 5 makes it s / 10.
                return s / static_cast<uint32_t>(m_player->Shortfall(res) + 5);
            }
        }
    }
    return s / 5;
}

std::optional<uint32_t> iAIHeroPlanner::ScoreCastle(const iRootObj& object, uint32_t s) const
{
    // The recruiter that values the castle's creatures is the one that buys them, so it takes the castle as is.
    iCastle& castle = *DynamicCast<iCastle>(const_cast<iRootObj*>(&object));
    if (s == iAIPathMap::cUnreached) {
        return std::nullopt;
    }
    const iPlayer* owner = castle.GetOwnerPlayer();
    if (owner != m_player) {
        if (castle.GetDefenceValue(false) > Daring(m_strength)) {
            return std::nullopt;
        }
        // An enemy's castle draws more than an ownerless one: at a cost of 120 they score 10 and
        // 15.
        return owner ? s / 12 : s / 8;
    }
    if (castle.GetVisitingHero()) {
        return std::nullopt;
    }
    if (m_danger->ThreatAt(castle.GetPos()) > castle.Garrison().Strength() && s <= AsCost(m_hero->GetTravelPoints())) {
        return 1; // it must be defended today
    }
    // Spells the hero could learn there, and troops the player can buy there for the hero's strength.
    uint32_t weight = 0;
    for (uint16_t spell : iAIGuildSpells(castle).List()) {
        if (!m_hero->SpellBook().Knows(spell) && m_hero->CanLearnSpell(spell)) {
            // One spell to learn is enough; more of them do not raise the weight.
            weight = 3;
            break;
        }
    }
    const int64_t value = iAIRecruiter(castle).AffordableValue(m_player->Resources());
    // Keeps a hero without any army from dividing by zero.
    const int64_t strength = std::max<int64_t>(m_strength, 1);
    if (const int64_t times = value / strength; times != 0) {
        // Troops worth twice the hero's strength add 10; with a spell to learn the weight is 13,
        // and a cost of 130 scores 10. The cap leaves room for the 3 already there, so the sum
        // cannot wrap.
        weight += static_cast<uint32_t>(std::min<int64_t>(5 * times, UINT32_MAX / 2));
    } else if (value > m_strength / 2) {
        // Reached when the troops are worth less than the hero's strength but more than half of
        // it.
        weight += 1;
    }
    if (weight == 0) {
        return std::nullopt;
    }
    return s / weight;
}

// A small quotient means a big gain: strength 1000 against 10 creatures of value 40 gives 1000 /
// 400 = 2, and 0 means the recruits are worth more than the whole army.
std::optional<int64_t> iAIHeroPlanner::RecruitQuotient(int32_t type, int32_t available, bool free) const
{
    if (!m_hero->Army().HasRoomFor(type)) {
        return std::nullopt;
    }
    const iCreatureDesc& desc = gCreatureDesc[type];
    int64_t count = available;
    if (!free) {
        iResourceSet covered;
        m_player->Budget().Query(CostOf(desc.cost, available), covered);
        // The budget is asked for the price of all of them, and what it covers sets how many can
        // be paid for.
        count = std::min<int64_t>(available, iResourceSet::TimesAffordable(covered, desc.cost));
        if (count == 0) {
            return std::nullopt;
        }
    }
    return m_strength / std::max<int64_t>(count * desc.value, 1);
}

std::optional<uint32_t> iAIHeroPlanner::ScoreVisitable(const iRootObj& object, uint32_t s) const
{
    const iVisitable& visitable = *DynamicCast<iVisitable>(&object);
    const iRootObj* standing = m_path.World().GetCellObj(visitable.GetPos());
    // Another hero on the cell rules the visit out. For a hero that is only being valued
    // m_heroOnMap is null, so any hero standing there does.
    if (s == iAIPathMap::cUnreached || (DynamicCast<iHero>(standing) && standing != m_heroOnMap) ||
        visitable.IsVisited(*m_hero) || visitable.GetGuards().Strength() > Daring(m_strength)) {
        return std::nullopt;
    }
    const uint32_t travel = AsCost(m_hero->GetTravelPoints());
    const uint32_t maxTravel = AsCost(m_hero->MaxTravelPoints());
    const iVisitTemplate& tmpl = visitable.GetTemplate();
    switch (tmpl.GetKind()) {
    case VK_TRAVEL_BONUS:
        return s > travel ? std::nullopt : std::optional<uint32_t>(s / 4);
    case VK_SPELL_POINTS: {
        const int64_t factor = std::max(1, VisitParams<VK_SPELL_POINTS>(tmpl).spellPointFactor);
        // With a factor of 2 and a maximum of 30, the well is of use below 60 points, and the
        // score is s / 4.
        if (m_hero->GetSpellPoints() >= int64_t{m_hero->MaxSpellPoints()} * factor || s > travel) {
            return std::nullopt;
        }
        return s / static_cast<uint32_t>(2 * factor);
    }
    case VK_DWELLING: {
        const iDwelling& dwelling = static_cast<const iDwelling&>(visitable);
        const int32_t type = dwelling.GetCreature();
        // Creatures of level 1 and 2 count as free, so the budget is not asked for them.
        const std::optional<int64_t> found =
            RecruitQuotient(type, dwelling.GetAvailable(), gCreatureDesc[type].level <= 2);
        if (!found) {
            return std::nullopt;
        }
        const int64_t quotient = *found;
        if (quotient == 0) {
            return s / 4;
        }
        if (quotient <= 2) {
            return s / 3;
        }
        // Quotients of 3 and 4 are worth any distance searched, 5 to 9 only a visit today, and
        // higher ones none.
        if (quotient <= 4 || (quotient <= 9 && s <= travel)) {
            return s / 2;
        }
        return std::nullopt;
    }
    case VK_SHRINE: {
        const int32_t spell = static_cast<const iShrine&>(visitable).GetSpell();
        const uint16_t id = static_cast<uint16_t>(spell);
        // The negative test comes first because the id cast from a negative spell means nothing.
        if (spell < 0 || m_hero->SpellBook().Knows(id) || !m_hero->CanLearnSpell(id)) {
            return std::nullopt;
        }
        return s / 2;
    }
    case VK_CREATURE_BANK:
        return s > travel + maxTravel ? std::nullopt : std::optional<uint32_t>(s / 3);
    case VK_GATE: {
        // A gate that is only an exit has the target -1, for which GateAt gives null, so it is not
        // sought.
        const iGate* pair = GateAt(m_path.World(), GateTargetIfEntrance(static_cast<const iGate&>(visitable)));
        // A gate is worth a visit while the land behind it is unknown.
        if (!pair || !m_player->Fog().IsUnexplored(pair->GetPos())) {
            return std::nullopt;
        }
        return s / 5;
    }
    default:
        return s / 2;
    }
}

std::optional<uint32_t> iAIHeroPlanner::ScoreHero(const iHero& other, uint32_t a) const
{
    // Ids are compared, not addresses, so the hero never scores itself.
    if (other.GetId() == m_hero->GetId() || a == iAIPathMap::cUnreached) {
        return std::nullopt;
    }
    const int64_t travel = m_hero->GetTravelPoints();
    if (other.GetOwner() == m_player) {
        const int64_t maxTravel = m_hero->MaxTravelPoints();
        // A meeting may lie up to three full days' travel away; at a cost of 60 it scores 10 if
        // reached today, else 30.
        if (!m_player->WantsMeeting(*m_hero, other) || a > 3 * maxTravel) {
            return std::nullopt;
        }
        return a <= travel ? a / 6 : a / 2;
    }
    if (other.Army().Strength() > Daring(m_strength)) {
        return std::nullopt;
    }
    if (m_danger->IsCastleThreat(other) && a <= travel) {
        return 0; // it threatens a castle and can be reached today
    }
    // An enemy found in a castle scores half as much as one outside, so it is preferred: a cost of
    // 100 gives 5 against 10.
    return DynamicCast<iCastle>(other.GetStandingIn()) ? a / 20 : a / 10;
}

std::optional<uint32_t> iAIHeroPlanner::ScoreItem(const iRootObj& object, uint32_t s, uint32_t a) const
{
    const iMapItem& item = static_cast<const iMapItem&>(*object.AsMapObj());
    if (a == iAIPathMap::cUnreached || item.Guards().Strength() > Daring(m_strength)) {
        return std::nullopt;
    }
    switch (item.GetKind()) {
    case MIK_RESOURCE: {
        const int32_t resource = static_cast<const iMapItemResource&>(item).GetResource();
        // The 3 is the divisor when nothing is lacking; a shortfall of 7 makes it 10.
        return a / static_cast<uint32_t>(m_player->Shortfall(resource) + 3);
    }
    case MIK_MANA_CRYSTAL:
        return a / 2;
    case MIK_CAMPFIRE:
    case MIK_SPELL_SCROLL:
        return a / 3;
    case MIK_CHEST:
        return a / 4;
    case MIK_ARTIFACT: {
        const uint16_t id = static_cast<uint16_t>(static_cast<const iMapItemArtifact&>(item).GetArtifact());
        const iArtifactTemplate* artifact = m_path.World().GetData().GetArtifacts().GetArtifact(id);
        const uint32_t value = artifact ? static_cast<uint32_t>(std::max(0, artifact->GetValue())) : 0;
        // An artifact of value 0, or one not in the table, scores a / 3, and one of value 4 scores
        // a / 15.
        return a / (3 * (value + 1));
    }
    case MIK_LAMP: {
        const std::optional<int64_t> quotient =
            RecruitQuotient(cGenie, static_cast<const iMapItemLamp&>(item).GetCount(), false);
        const uint32_t travel = AsCost(m_hero->GetTravelPoints());
        // The lamp's creatures must be paid for, so there is no value when the budget covers none.
        // The limits are those of a dwelling, but the score is a / 4 throughout.
        if (quotient && (*quotient <= 4 || (*quotient <= 9 && s <= travel))) {
            return a / 4;
        }
        return std::nullopt;
    }
    default:
        return std::nullopt; // a border guard is passed, never sought
    }
}
