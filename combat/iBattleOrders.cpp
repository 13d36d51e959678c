// SPDX-License-Identifier: GPL-3.0-or-later
// iBattle: the orders of the acting entry, which plan their actions into the queue, and the runner that plays
// the queue one action after another.
#include "combat/iBattle.h"

#include "combat/BattleLog.h"
#include "combat/BattleMovement.h"
#include "combat/iBattleActEvent.h"
#include "combat/iBattleActSiege.h"
#include "combat/iBattleActStrike.h"
#include "combat/iBattleController.h"
#include "combat/iBattleGroup.h"
#include "combat/iCastleFort.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"

namespace {

constexpr uint16_t cWaitText = 236;   // "The %s pause and wait for a better time to act."
constexpr uint16_t cDefendText = 237; // "The %s take a defensive stance and gain +%d defense skill."

// The cell behind a target struck from a sector, by the parity of the target's row: what a breath reaches.
constexpr int8_t cBreath[2][12][2] = {
    {{1, 1}, {0, 0}, {0, 1}, {1, 1}, {-1, 0}, {1, -1}, {0, -1}, {0, 0}, {1, -1}, {0, -1}, {1, 0}, {0, 1}},
    {{0, 1}, {0, 0}, {-1, 1}, {0, 1}, {-1, 0}, {0, -1}, {-1, -1}, {0, 0}, {0, -1}, {-1, -1}, {1, 0}, {-1, 1}},
};

int32_t Distance(const iPoint& from, const iPoint& to)
{
    return CellDistance(from.x, from.y, to.x, to.y);
}

} // namespace

// Null when the acting entry is not a unit, such as a catapult or a turret. The unit orders return
// early in that case.
iBattleGroup* iBattle::OrderedGroup() const
{
    const iUnitEntry* unit = DynamicCast<iUnitEntry>(ActingEntry());
    return unit ? &unit->Group() : nullptr;
}

void iBattle::Move(const iPoint& cell, int32_t facing)
{
    iBattleGroup* group = OrderedGroup();
    if (!group) {
        return;
    }
    ClearActions();
    if (cell == group->Pos()) {
        return;
    }
    if (group->IsFlyer()) {
        QueueFlight(*group, cell);
    } else {
        BuildMovePath(*group, cell, facing, true, m_actions);
    }
    // Has to follow the path, because it searches the queued moves for one that ends in the moat.
    // The morale action goes last, so it plays after any moat hit.
    QueueMoatDamage(*group);
    QueueGoodMorale(*group);
    StartRunner();
}

// Plans a flight as an optional turn, one move and a turn back, so the flyer ends with the facing
// it started with.
void iBattle::QueueFlight(iBattleGroup& group, const iPoint& cell)
{
    const int32_t facing = group.Facing();
    const bool turned = FacingTowards(group.Pos().x, group.Pos().y, cell.x, cell.y, facing) != facing;
    if (turned) {
        Queue(new iBattleActRotate(group));
    }
    iPoint landing = cell;
    if (group.IsTwoCell()) {
        // The pair covers the cell: on it when the cell at the old facing's tail side is free, else with its
        // tail on it; a flyer that turned lands one further and turns back at the end.
        const iPoint beside{cell.x + TailOffset(facing), cell.y};
        const bool besideFree = IsOnField(beside) && group.IsReachable(beside.x, beside.y);
        if (!turned && !besideFree) {
            landing.x = cell.x - TailOffset(facing);
        } else if (turned && besideFree) {
            landing = beside;
        }
    }
    Queue(new iBattleActMove(group, landing));
    if (turned) {
        Queue(new iBattleActRotate(group));
    }
}

// Plans the whole exchange before anything plays: the approach, the target's turn, the strike, the
// retaliation, a second strike and the turns back. Positions and facings read from the groups here
// are therefore those from before the order; the later ones have to be worked out from the queue.
void iBattle::Attack(const iPoint& cell, int32_t sector)
{
    iBattleGroup* attacker = OrderedGroup();
    if (!attacker) {
        return;
    }
    ClearActions();
    iBattleGroup* target = UnitAt(cell);
    if (!target || target->SideIndex() == attacker->SideIndex()) {
        return;
    }
    iPoint stand;
    int32_t facing;
    attacker->GetAttackPos(cell, sector, stand, facing);
    // Taken before the approach plays, so it is the distance from the starting cell. Both of the
    // attacker's strikes carry this same value.
    const int32_t distance = Distance(attacker->Pos(), cell);
    if (!attacker->IsFlyer()) {
        // A walker that cannot get to the stand cell strikes nobody from afar.
        if (!BuildMovePath(*attacker, stand, facing, true, m_actions)) {
            return;
        }
    } else if (attacker->Occupies(stand)) {
        if (attacker->Facing() != facing) {
            Queue(new iBattleActRotate(*attacker));
        }
    } else {
        const int32_t flying = FacingTowards(attacker->Pos().x, attacker->Pos().y, cell.x, cell.y, attacker->Facing());
        if (flying != attacker->Facing()) {
            Queue(new iBattleActRotate(*attacker));
        }
        iPoint landing = stand;
        // The flyer lands facing the way it flew, so its head is put where the tail must end up.
        // To stand on x 8 facing left with the tail on 9, it lands with the head on 9 and the turn
        // then brings the head to 8.
        if (attacker->IsTwoCell() && facing != flying) {
            landing.x += TailOffset(facing);
        }
        Queue(new iBattleActMove(*attacker, landing));
        if (facing != flying) {
            Queue(new iBattleActRotate(*attacker));
        }
    }
    // Struck from behind, the target turns to face the attacker first.
    if (facing == target->Facing()) {
        Queue(new iBattleActRotate(*target));
    }
    QueueStrike(*attacker, *target, cell, 1, sector, false, distance);
    const bool doubleStrike = attacker->HasAbility(CA_DOUBLE_ATTACK);
    // The answer comes from the opposite sector: 4 becomes 10, and 9 becomes 15 % 12 = 3. It is
    // aimed at the stand cell, because the attacker will be there by then. A blinded target
    // answers with its own divisor.
    if (target->CanRetaliate() && !attacker->HasAbility(CA_NO_RETALIATION)) {
        QueueStrike(*target, *attacker, stand, target->IsBlinded() ? target->BlindDivisor() : 1, (sector + 6) % 12,
                    true, Distance(target->Pos(), stand));
    } else if (doubleStrike) {
        Queue(new iBattleActDelay());
    }
    if (doubleStrike) {
        QueueStrike(*attacker, *target, cell, 1, sector, false, distance);
    }
    // Both end the exchange with the facings they had before it.
    for (iBattleGroup* group : {target, attacker}) {
        // FacingAfterQueue works out the facing from the turns already planned. One more turn is
        // queued only if it differs from the current one.
        if (FacingAfterQueue(*group, group->Facing()) != group->Facing()) {
            Queue(new iBattleActRotate(*group));
        }
    }
    Queue(new iBattleActDelay());
    QueueMoatDamage(*attacker);
    QueueGoodMorale(*attacker);
    StartRunner();
}

// Adds one strike with its luck action in front. Luck is rolled here, while planning, and again
// for each call, so the two blows of a double attack can differ in luck.
void iBattle::QueueStrike(iBattleGroup& attacker, iBattleGroup& target, const iPoint& cell, int32_t divisor,
                          int32_t sector, bool retaliation, int32_t distance)
{
    const int32_t luck = attacker.RollLuck();
    QueueLuck(attacker, luck);
    auto* strike = new iBattleActMelee(attacker, target, cell, divisor, luck, retaliation, distance);
    Queue(strike);
    if (attacker.HasAbility(CA_ATTACK_ALL_ADJACENT)) {
        // Every enemy around the cells the attacker will stand on when the strike plays.
        iPoint head = attacker.Pos();
        int32_t facing = attacker.Facing();
        // The approach is only queued, so the group's own position is still the old one. This
        // moves head and facing to where they will be after the queued actions.
        PlaceAfterQueue(attacker, head, facing);
        for (int32_t k = 0; k < 8; ++k) {
            const iPoint around = CellAroundPair(head, facing, k);
            if (IsOnField(around) && attacker.CellKindAt(around) == CK_ENEMY) {
                if (iBattleGroup* enemy = UnitAt(around)) {
                    strike->AddTarget(*enemy);
                }
            }
        }
    }
    // Sectors 1 and 7 are the positions straight over and under the target. Their table entries
    // are {0, 0}, so there is no cell behind to reach.
    if (attacker.HasAbility(CA_TWO_HEX_ATTACK) && sector != 1 && sector != 7) {
        // The row parity matters because neighbouring rows are shifted by half a cell. From sector
        // 4, the right, the step is {-1, 0} in both rows; from sector 0 it is {1, 1} in one and
        // {0, 1} in the other.
        const int8_t(&step)[2] = cBreath[RowParity(cell.y)][sector];
        const iPoint behind{cell.x + step[0], cell.y + step[1]};
        iBattleGroup* group = IsOnField(behind) ? UnitAt(behind) : nullptr;
        // The side is not checked, so the breath also strikes the attacker's friends; only the
        // attacker itself is left out.
        if (group && group != &attacker) {
            strike->AddTarget(*group);
        }
    }
}

// Plans a shot from where the shooter stands: turn if needed, shoot once or twice, then turn back.
// The divisor is used as given and applies to both shots.
void iBattle::Shoot(const iPoint& cell, int32_t divisor)
{
    iBattleGroup* shooter = OrderedGroup();
    iBattleGroup* target = UnitAt(cell);
    if (!shooter || !target) {
        return;
    }
    const int32_t facing = shooter->Facing();
    if (FacingTowards(shooter->Pos().x, shooter->Pos().y, cell.x, cell.y, facing) != facing) {
        Queue(new iBattleActRotate(*shooter));
    }
    QueueShot(*shooter, *target, cell, divisor);
    if (shooter->HasAbility(CA_DOUBLE_SHOT)) {
        Queue(new iBattleActDelay());
        QueueShot(*shooter, *target, cell, divisor);
    }
    if (FacingAfterQueue(*shooter, facing) != facing) {
        Queue(new iBattleActRotate(*shooter));
    }
    Queue(new iBattleActDelay());
    // The shooter makes no move, so its present cell decides, without the search through queued
    // moves that QueueMoatDamage does.
    if (shooter->InMoat()) {
        Queue(new iBattleActMoat(*m_sides.defender, *shooter));
    }
    QueueGoodMorale(*shooter);
    StartRunner();
}

// Works like QueueStrike, with a luck roll for each shot. The cloud's victims are chosen now and
// travel with the shot as extra targets.
void iBattle::QueueShot(iBattleGroup& shooter, iBattleGroup& target, const iPoint& cell, int32_t divisor)
{
    const int32_t luck = shooter.RollLuck();
    QueueLuck(shooter, luck);
    auto* shot = new iBattleActShot(shooter, target, cell, divisor, luck, Distance(shooter.Pos(), cell));
    Queue(shot);
    if (!shooter.HasAbility(CA_DEATH_CLOUD)) {
        return;
    }
    // The cloud reaches friend and foe around the cell, but not the undead and the lifeless.
    for (int32_t direction = 0; direction < 6; ++direction) {
        const iPoint around = SideNeighbour(cell, direction);
        if (!IsOnField(around)) {
            continue;
        }
        const uint8_t kind = shooter.CellKindAt(around);
        iBattleGroup* group = kind == CK_OWN || kind == CK_ENEMY ? UnitAt(around) : nullptr;
        if (group && !group->HasAbility(CA_UNDEAD | CA_LIFELESS)) {
            shot->AddTarget(*group);
        }
    }
}

void iBattle::QueueLuck(iBattleGroup& group, int32_t luck)
{
    if (luck == RK_GOOD) {
        Queue(new iBattleActGoodLuck(group));
    } else if (luck == RK_BAD) {
        Queue(new iBattleActBadLuck(group));
    }
}

// Uses the roll already stored in the group instead of rolling anew, which is why Defend can
// cancel the extra turn by resetting it.
void iBattle::QueueGoodMorale(iBattleGroup& group)
{
    if (group.MoraleRoll() == RK_GOOD) {
        Queue(new iBattleActGoodMorale(group));
    }
}

// A move that ends in the moat gets the hit right behind it, so in an attack the damage lands
// before the strike. A group that starts in the moat and does not leave it is hit at the end of
// the queue.
void iBattle::QueueMoatDamage(iBattleGroup& group)
{
    if (!m_fort || !m_fort->HasMoat()) {
        return;
    }
    bool movedOutside = false;
    for (iBattleAct& act : m_actions) {
        const iBattleActMove* move = DynamicCast<iBattleActMove>(&act);
        if (!move || &move->Group() != &group) {
            continue;
        }
        if (group.CellKindAt(move->Target()) == CK_MOAT) {
            m_actions.InsertAfter(&act, new iBattleActMoat(*m_sides.defender, group));
            // Stopping here also ends the loop before it would go on over the list just changed.
            break;
        }
        movedOutside = true;
    }
    if (!movedOutside && group.InMoat()) {
        Queue(new iBattleActMoat(*m_sides.defender, group));
    }
}

// Hands back the result of PlayNext, so the caller owns the returned action, which is null if
// nothing was playing.
iBattleAct* iBattle::Skip()
{
    iBattleGroup* group = OrderedGroup();
    if (!group) {
        return nullptr;
    }
    Queue(new iBattleActBadMorale(*group));
    return PlayNext();
}

// Queues no action, so there is nothing to play: the turn order moves on at once and the next
// entry's options are prepared here.
void iBattle::Wait()
{
    iBattleGroup* group = OrderedGroup();
    if (!group) {
        return;
    }
    group->Wait();
    if (m_sink->IsWatched()) {
        m_sink->AddLogLine(SideLogLine(group->Side(), iString(GameText(cWaitText), group->PluralName())));
    }
    m_turnSeq.Wait();
    PrepareActions();
}

// True means a moat hit is now playing and the turn has not moved on. False means the next entry
// was already taken and its options prepared, or that there was no group to order.
bool iBattle::Defend()
{
    iBattleGroup* group = OrderedGroup();
    if (!group) {
        return false;
    }
    // Read before Defend() changes the group. The division drops the remainder: a defence of 10
    // gains 2, and one of 3 gains 0.
    const int32_t gain = group->Defence() / 4;
    if (m_sink->IsWatched()) {
        m_sink->AddLogLine(SideLogLine(group->Side(), iString(GameText(cDefendText), group->PluralName(), gain)));
    }
    group->Defend();
    if (group->InMoat()) {
        // The moat's hit plays first; a defending group gets no extra turn.
        group->SetMoraleRoll(RK_NONE);
        Queue(new iBattleActMoat(*m_sides.defender, *group));
        StartRunner();
        return true;
    }
    m_turnSeq.BuildRoundOrder(0);
    // When nobody is left to act in this round, the next one begins before the options are
    // prepared.
    if (!m_turnSeq.TakeNext()) {
        NextRound();
    }
    PrepareActions();
    return false;
}

iBattleAct* iBattle::CatapultTurn(int32_t piece)
{
    const iCatapultEntry* catapult = DynamicCast<iCatapultEntry>(ActingEntry());
    if (!catapult || !m_fort) {
        return nullptr;
    }
    const iHero* hero = catapult->GetHero();
    const int32_t shots = CatapultRow(hero ? hero->GetStat(STAT_BALLISTICS) : 0).shots;
    for (int32_t shot = 0; shot < shots; ++shot) {
        // Only the first shot goes at the chosen piece; later ones get -1, meaning no piece was
        // chosen. With 2 shots the queue is shot, pause, shot, pause.
        Queue(new iBattleActCatapult(*m_fort, *catapult, shot == 0 ? piece : -1));
        Queue(new iBattleActDelay());
    }
    return PlayNext();
}

iBattleAct* iBattle::TurretTurn(iBattleGroup* target)
{
    const iTurretEntry* turret = DynamicCast<iTurretEntry>(ActingEntry());
    if (!turret || !target) {
        return nullptr;
    }
    Queue(new iBattleActTurret(*turret, *target));
    Queue(new iBattleActDelay());
    return PlayNext();
}

void iBattle::StartRunner()
{
    if (!m_actions.IsEmpty()) {
        // Nothing is playing when an order is given, so nothing finishes here.
        delete PlayNext();
    }
}

// One step of the runner: finishes the current action, drops those that no longer apply, and
// begins the next. The finished action is already unlinked and belongs to the caller, who must
// delete it; null means nothing was playing.
iBattleAct* iBattle::PlayNext()
{
    iBattleAct* finished = m_currentAction;
    if (finished) {
        m_actions.Unlink(finished);
        m_currentAction = nullptr;
        finished->OnEnd();
        if (m_fort) {
            m_fort->Gate().ReleaseDead();
        }
        // With one side wiped out, the remaining actions are dropped and none is begun.
        if (m_attackers.LivingGroups() == 0 || m_defenders.LivingGroups() == 0) {
            ClearActions();
            return finished;
        }
        // The queue was planned before any of it played, so what the finished action did may have
        // made later ones pointless. They are removed until one still holds or the queue is empty.
        while (iBattleAct* front = m_actions.First()) {
            if (front->IsValid() && front->KeepGoing()) {
                break;
            }
            m_actions.Unlink(front);
            delete front;
        }
    }
    if (iBattleAct* front = m_actions.First()) {
        // The gate may have to open first, so the action that begins can be a new one and not the
        // front that was passed in.
        m_currentAction = HandleGate(front);
        m_currentAction->OnBegin();
    }
    m_turnSeq.BuildRoundOrder(RO_REKEY | RO_REACTIVATE);
    return finished;
}

// Entering the gate puts a gate action before the move and returns it to be played first. Leaving
// puts one behind the move. A move that starts and ends in the gate, or touches it at neither end,
// is left alone.
iBattleAct* iBattle::HandleGate(iBattleAct* front)
{
    iBattleActMove* move = DynamicCast<iBattleActMove>(front);
    if (!move || move->GateHandled() || !m_fort || m_fort->Gate().IsDestroyed()) {
        return front;
    }
    const iBattleGroup& group = move->Group();
    const auto isGate = [&group](const iPoint& cell) { return IsOnField(cell) && group.CellKindAt(cell) == CK_GATE; };
    const bool inGate = isGate(group.Pos()) || (group.IsTwoCell() && isGate(group.TailCell()));
    const iPoint& target = move->Target();
    const bool toGate =
        isGate(target) || (group.IsTwoCell() && isGate({target.x + TailOffset(group.Facing()), target.y}));
    iBattleGroup& mover = move->Group();
    if (inGate && !toGate) {
        move->SetGateHandled();
        m_actions.InsertAfter(move, new iBattleActGate(mover, m_fort->Gate(), false));
    } else if (toGate && !inGate) {
        // The move comes to the front again after the gate action. Without this mark it would get
        // another gate action each time.
        move->SetGateHandled();
        iBattleAct* enter = new iBattleActGate(mover, m_fort->Gate(), true);
        m_actions.InsertBefore(move, enter);
        return enter;
    }
    return front;
}
