// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleAI: the orders of the acting entry, the turrets' aim and the decision to flee.
#include "combat/iBattleAI.h"

#include "combat/BattleMovement.h"
#include "combat/iBattle.h"
#include "combat/iBattleGroup.h"
#include "combat/iCastleFort.h"
#include "world/iAIPlayer.h"
#include "world/iArtifactTemplate.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <algorithm>
#include <climits>

namespace {

// The column from which an attacking group stands at the walls, by row: the moat line, one nearer in row 5.
constexpr int32_t cWallColumn[BF_HEIGHT] = {8, 8, 7, 7, 6, 6, 6, 7, 7, 8, 8};

// Judges by the creature's own shots value, so a group that has shot its last still counts here;
// Strike and ThreatValue ask Shots() instead.
bool IsShooter(const iBattleGroup& group)
{
    return group.Creature().shots > 0;
}

// The best attack sector and its stand cell against a target cell, scored base - steps to the stand cell.
struct iSectorChoice
{
    // The lowest possible start lets even a negative score win; a sector still at -1 afterwards
    // means that no stand cell was found.
    int32_t score = INT32_MIN;
    iPoint target;
    int32_t sector = -1;
    iPoint stand;
    int32_t facing = 0;
};

// The caller passes the same best for target after target, so the winner is kept across all of
// them. With base 20 and 3 steps a sector scores 17, which beats base 10 at 1 step with 9.
void ScoreSectors(const iBattleGroup& group, const iPoint& target, uint16_t mask, int32_t base, iSectorChoice& best)
{
    for (int32_t sector = 0; sector < 12; ++sector) {
        // Bit n of the mask allows sector n.
        if (!(mask & (1u << sector))) {
            continue;
        }
        iPoint stand;
        int32_t facing;
        group.GetAttackPos(target, sector, stand, facing);
        // Beside the border a stand cell can fall outside the field, and its distance must not be
        // asked for.
        if (!IsOnField(stand)) {
            continue;
        }
        const int32_t score = base - group.Distance(stand, facing).steps;
        // The strict comparison keeps the earlier target and the lower sector on a tie.
        if (score > best.score) {
            best = {score, target, sector, stand, facing};
        }
    }
}

bool Shoot(iBattle& battle, const iBattleGroup& group)
{
    const iShotTarget* best = nullptr;
    int32_t bestScore = INT32_MIN;
    for (const iShotTarget& target : group.ShotTargets()) {
        const iBattleGroup* enemy = battle.UnitAt(target.cell);
        if (!enemy) {
            continue;
        }
        // Undivided damage outweighs the other two together: a plain walker at divisor 1 scores 5,
        // a flying shooter at a higher divisor 3 + 1 = 4.
        const int32_t score = (target.divisor == 1 ? 5 : 0) + (IsShooter(*enemy) ? 3 : 0) + (enemy->IsFlyer() ? 1 : 0);
        if (score > bestScore) {
            best = &target;
            bestScore = score;
        }
    }
    // No order has been given yet, so ChooseAction can go on to Strike.
    if (!best) {
        return false;
    }
    battle.Shoot(best->cell, best->divisor);
    return true;
}

bool Strike(iBattle& battle, const iBattleGroup& group)
{
    iSectorChoice best;
    for (const iMeleeTarget& target : group.MeleeTargets()) {
        const iBattleGroup* enemy = battle.UnitAt(target.cell);
        if (!enemy) {
            continue;
        }
        // Steps are subtracted from this base, so distance can outweigh a bonus: an enemy with
        // shots left scores 16 at 4 steps, while a flyer without shots scores 10 at 0 steps.
        int32_t base = enemy->Shots() > 0 ? 20 : 0;
        base += enemy->IsFlyer() ? 10 : 0;
        // A target that cannot strike back is worth more to a group whose enemies can.
        base += !group.HasAbility(CA_NO_RETALIATION) && !enemy->CanRetaliate() ? 15 : 0;
        ScoreSectors(group, target.cell, target.mask, base, best);
    }
    if (best.sector < 0) {
        return false;
    }
    battle.Attack(best.target, best.sector);
    return true;
}

void Approach(iBattle& battle, const iBattleGroup& group)
{
    iSectorChoice best;
    for (const iMeleeTarget& target : group.ApproachTargets()) {
        const iBattleGroup* enemy = battle.UnitAt(target.cell);
        if (enemy) {
            // A shooter draws the group even when its shots are spent, and retaliation plays no
            // part, since no blow is struck this turn.
            ScoreSectors(group, target.cell, target.mask, (IsShooter(*enemy) ? 20 : 0) + (enemy->IsFlyer() ? 10 : 0),
                         best);
        }
    }
    if (best.sector < 0) {
        return;
    }
    // The chosen stand cell is out of reach this turn, so this must come before Move, which takes
    // the cell and facing left in best.
    FindApproachCell(group, best.stand, best.facing);
    battle.Move(best.stand, best.facing);
}

} // namespace

int32_t ThreatValue(const iBattleGroup& group, int32_t value)
{
    // Halves and quarters are arithmetic shifts, rounding down.
    int64_t worth = value;
    // The bonuses compound: 100 becomes 150 for a shooter, 187 if it also flies, and 46 if it is
    // blinded as well.
    if (group.Shots() > 0) {
        worth += worth >> 1;
    }
    if (group.IsFlyer()) {
        worth += worth >> 2;
    }
    if (!group.IsAlive() || group.IsBlinded()) {
        worth >>= 2;
    }
    // The sum is kept in 64 bits so that growth cannot wrap: 2,000,000,000 for a shooter reaches
    // 3,000,000,000 and is cut to INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(worth, INT32_MIN, INT32_MAX));
}

bool iBattleAI::ChooseAction(iBattle& battle)
{
    iTurnEntry* entry = battle.ActingEntry();
    if (DynamicCast<iCatapultEntry>(entry)) {
        const iCastleFort* fort = battle.Fort();
        const int32_t piece = fort ? fort->ChooseCatapultTarget(entry->Owner().World().Random(), -1, 100) : -1;
        // The turn call returns an object that the caller owns; it is not needed here and is
        // deleted at once.
        delete battle.CatapultTurn(piece);
        return true;
    }
    if (DynamicCast<iTurretEntry>(entry)) {
        delete battle.TurretTurn(ChooseTurretTarget(battle));
        return true;
    }
    const iUnitEntry* unit = DynamicCast<iUnitEntry>(entry);
    if (!unit) {
        return false;
    }
    const iBattleGroup& group = unit->Group();
    // Strike is tried only when Shoot gave no order, so the group never gets both.
    if (Shoot(battle, group) || Strike(battle, group)) {
        return true;
    }
    // Out of reach: wait first, in case the enemy comes closer; then defend or approach.
    if (!group.HasWaited()) {
        battle.Wait();
        return false;
    }
    if (group.ApproachTargets().IsEmpty()) {
        return battle.Defend();
    }
    Approach(battle, group);
    return true;
}

iBattleGroup* iBattleAI::ChooseTurretTarget(const iBattle& battle)
{
    iBattleGroup* best = nullptr;
    int32_t bestScore = INT32_MIN;
    for (iBattleGroup* group : battle.Attackers().Groups()) {
        if (!group->IsAlive()) {
            continue;
        }
        const iPoint& cell = group->Pos();
        // The bonuses add up: a flying shooter far from the walls scores 6 and beats a plain
        // walker at them with 5.
        int32_t score = 1 + (group->IsFlyer() ? 2 : 0) + (group->Shots() > 0 ? 3 : 0);
        // The field check must come first, because cell.y indexes the table. In row 0, column 8
        // earns the bonus and column 7 does not.
        score += IsOnField(cell) && cell.x >= cWallColumn[cell.y] ? 4 : 0;
        if (score > bestScore) {
            best = group;
            bestScore = score;
        }
    }
    return best;
}

bool iBattleAI::ChooseRetreat(const iBattle& battle, iBattleResult& result)
{
    const iUnitEntry* unit = DynamicCast<iUnitEntry>(battle.ActingEntry());
    if (!unit) {
        return true;
    }
    const iBattleMember& side = unit->Owner();
    iHero* hero = side.Hero();
    // The null test has to stay in front, as the later terms use the hero. The result is left
    // untouched on every path that fights on.
    if (!hero || side.Kind() == BMK_CASTLE || DynamicCast<iCastle>(hero->GetStandingIn()) ||
        battle.Sides().FindArtifactWearer(AK_NO_RETREAT)) {
        return true;
    }
    const int32_t own = side.Side();
    // The division drops the remainder: against 104 the limit is 20, so a side with 20 may flee
    // and one with 21 fights on.
    if (battle.Roster(own).Strength() > battle.Roster(1 - own).Strength() / 5) {
        return true;
    }
    iPlayer* owner = hero->GetOwner();
    // The type test guards the static cast; any other owner yields no castle, and so no flight.
    iCastle* castle =
        owner && owner->GetType() == PT_COMPUTER ? static_cast<iAIPlayer*>(owner)->FindBestCastle(*hero) : nullptr;
    if (!castle) {
        return true;
    }
    result.winner = own == BSIDE_ATTACKER ? BW_DEFENDER : BW_ATTACKER;
    result.endKind = BEK_RETREAT;
    result.castle = castle;
    return false;
}
