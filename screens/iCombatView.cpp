// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatView: set-up, the turns handed to the player or the combat AI, the queued actions played on the
// screen's clock, and the end of the battle.
#include "screens/iCombatView.h"

#include "combat/iAutoBattle.h"
#include "combat/iBattle.h"
#include "combat/iBattleAI.h"
#include "combat/iBattleController.h"
#include "combat/iCastleFort.h"
#include "dialogs/iBattleGroupPopup.h"
#include "dialogs/iBattleResultDlg.h"
#include "dialogs/iGameHost.h"
#include "kdmlib/iViewMgr.h"
#include "screens/CombatLayout.h"
#include "screens/iCombatCaptionBar.h"
#include "screens/iCombatToolbar.h"
#include "shell/RandomUpTo.h"
#include "world/iGameData.h"
#include "world/iGameSink.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

namespace {

constexpr int32_t cBattleStartSound = 0;
constexpr int32_t cMaxObstacles = 5;

iRect BarRect(const iRect& view)
{
    return {0, view.h - combatlayout::cBarHeight, view.w, combatlayout::cBarHeight};
}

} // namespace

iCombatView::iCombatView(iViewMgr* viewMgr) : iView(viewMgr, false, GV_ADVENTURE)
{
    m_toolbar = new iCombatToolbar(viewMgr, this, BarRect(GetRect()));
    AddChild(m_toolbar);
}

iCombatView::~iCombatView()
{
    m_floatTexts.DeleteAll();
}

iBattle& iCombatView::Battle() const
{
    return m_controller->Battle();
}

iBattleGroup* iCombatView::ActingGroup() const
{
    const iUnitEntry* unit = DynamicCast<iUnitEntry>(Battle().ActingEntry());
    return unit ? &unit->Group() : nullptr;
}

iHero* iCombatView::SideHero(int32_t side) const
{
    const iBattleInfo& sides = Battle().Sides();
    const iBattleMember* member = side == BSIDE_ATTACKER ? sides.attacker : sides.defender;
    return member ? member->Hero() : nullptr;
}

int32_t iCombatView::ActingColour() const
{
    const iTurnEntry* entry = Battle().ActingEntry();
    return entry ? entry->Owner().OwnerId() : -1;
}

bool iCombatView::TakesOrders() const
{
    return m_controller && m_inputEnabled && !m_animating && !m_finished && ActingGroup();
}

// Set-up.

void iCombatView::SetupCombatField(iBattleController& controller, int32_t terrain)
{
    m_controller = &controller;
    m_terrain = terrain;
    m_toolbar->SetPortraits(SideHero(BSIDE_ATTACKER), SideHero(BSIDE_DEFENDER));
    BuildBackground();
    if (!Battle().Fort()) {
        PlaceObstacles();
    }
    Invalidate();
}

void iCombatView::PlaceObstacles()
{
    iGameWorld& world = Battle().Sides().attacker->World();
    const iDynArray<iObstacleTemplate>& templates = world.GetData().GetObstacles();
    iDynArray<uint16_t> candidates;
    for (uint32_t i = 0; i < templates.GetSize(); ++i) {
        if (templates[i].terrainMask >> m_terrain & 1) {
            candidates.PushBack(static_cast<uint16_t>(i));
        }
    }
    iBattleGrid& field = Battle().Field();
    uint32_t& random = world.Random();
    for (int32_t placed = 0; placed < cMaxObstacles && !candidates.IsEmpty(); ++placed) {
        const int32_t k = RandomUpTo(random, static_cast<int32_t>(candidates.GetSize()));
        const uint16_t index = candidates[static_cast<uint32_t>(k)];
        const bool wide = templates[index].cells == 2;
        iPoint cell;
        do {
            cell.x = 3 + RandomUpTo(random, 7);
            cell.y = 1 + RandomUpTo(random, 9);
        } while (field[CellIndex(cell)] == CK_BLOCKED ||
                 (wide && field[CellIndex({cell.x + 1, cell.y})] == CK_BLOCKED));
        m_obstacles.PushBack({index, cell.x, cell.y});
        field[CellIndex(cell)] = CK_BLOCKED;
        if (wide) {
            field[CellIndex({cell.x + 1, cell.y})] = CK_BLOCKED;
        }
        candidates.RemoveAt(static_cast<uint32_t>(k));
    }
}

void iCombatView::Start()
{
    Battle().Sides().attacker->World().Sink().PlaySound(cBattleStartSound);
    BeginTurn();
}

// Turns.

bool iCombatView::BeginTurn()
{
    iBattle& battle = Battle();
    // A loop rather than a recursion: turns that pass without an action (a computer side's wait or defence, an
    // order that queued nothing, a round in which nobody can act) go on to the next entry. Rounds on end
    // without a single action would never finish: as in an automatic battle, the defender wins then.
    const int32_t firstRound = battle.Round();
    while (battle.Round() - firstRound < iAutoBattle::cRoundLimit) {
        m_inputEnabled = 0; // only a human side's turn takes input
        iTurnEntry* entry = battle.ActingEntry();
        if (!entry) {
            battle.NextTurn(); // every living group is blinded: the next round
            continue;
        }
        if (const iUnitEntry* unit = DynamicCast<iUnitEntry>(entry)) {
            iBattleGroup& group = unit->Group();
            if (group.MoraleRoll() == RK_BAD) {
                // The frozen group's turn plays as an animation with the player's input off.
                delete battle.Skip();
                StartAnimation();
                return true;
            }
            const bool computer = group.Side().IsComputerControlled();
            if (!computer && !battle.AutoCombat()) {
                BeginHumanTurn(group);
                return true;
            }
            m_toolbar->Update(iCombatToolbar::TS_COMPUTER_TURN);
            const bool cast = iBattleAI::ChooseSpell(battle);
            if (computer) {
                iBattleResult result;
                if (!iBattleAI::ChooseRetreat(battle, result)) {
                    FinishBattle(result);
                    return false;
                }
            }
            if (cast) {
                return true; // the spell's actions play; input is already off
            }
            if (!iBattleAI::ChooseAction(battle)) {
                continue; // a wait or a defence has passed the turn
            }
        } else if (DynamicCast<iCatapultEntry>(entry)) {
            const iCastleFort* fort = battle.Fort();
            // With nothing left to aim at the catapult still takes its turn: its shots play and hit nothing.
            const int32_t piece = fort ? fort->ChooseCatapultTarget(entry->Owner().World().Random(), -1, 100) : -1;
            delete battle.CatapultTurn(piece);
        } else if (DynamicCast<iTurretEntry>(entry)) {
            delete battle.TurretTurn(iBattleAI::ChooseTurretTarget(battle));
        } else {
            return true; // a caster entry: its spell is still playing
        }
        if (battle.CurrentAction()) {
            StartAnimation();
            return true;
        }
        // The order queued nothing (a move to the cell the group stands on): the turn is over as if played.
        battle.NextTurn();
    }
    iBattleResult result;
    result.winner = BW_DEFENDER;
    FinishBattle(result);
    return false;
}

void iCombatView::BeginHumanTurn(iBattleGroup& group)
{
    m_inputEnabled = 1;
    const bool canShoot = group.Shots() > 0 && !group.ShotTargets().IsEmpty();
    uint32_t state = iCombatToolbar::TS_MELEE | iCombatToolbar::TS_INFO;
    if (canShoot) {
        state |= iCombatToolbar::TS_SHOOT;
    }
    if (group.Side().Hero() && !group.Side().SpellCast()) {
        state |= iCombatToolbar::TS_SPELLS;
    }
    if (Battle().CanWait()) {
        state |= iCombatToolbar::TS_WAIT;
    }
    m_toolbar->Update(state);
    if (canShoot) {
        m_mode = AM_SHOOT;
    } else if (m_mode != AM_MELEE) {
        m_mode = AM_MELEE;
    }
    m_toolbar->ShowMode(m_mode);
    Invalidate();
}

void iCombatView::StartAnimation()
{
    m_toolbar->Update(iCombatToolbar::TS_ANIMATING);
    m_animating = 1;
    m_animationClock = 0;
    Invalidate();
}

bool iCombatView::Process(int32_t elapsed)
{
    if (!m_controller || m_finished) {
        return true;
    }
    iBattle& battle = Battle();
    if (battle.CurrentAction()) {
        m_animationClock += elapsed;
        while (iBattleAct* playing = battle.CurrentAction()) {
            const int32_t duration = playing->Duration();
            if (m_animationClock < duration) {
                break;
            }
            delete battle.PlayNext();
            Invalidate();
            m_animationClock -= duration;
            if (battle.CurrentAction()) {
                continue;
            }
            m_animating = 0;
            if (const int32_t winner = battle.GetResult()) {
                iBattleResult result;
                result.winner = winner;
                result.endKind = BEK_BEATEN;
                FinishBattle(result);
                return true;
            }
            battle.NextTurn();
            if (!BeginTurn()) {
                return true;
            }
            Invalidate();
        }
    }
    for (auto it = m_floatTexts.begin(); it != m_floatTexts.end();) {
        iFloatText* text = it.Get();
        ++it;
        Invalidate();
        text->timeLeft -= elapsed;
        if (text->timeLeft < 0) {
            m_floatTexts.Delete(text);
        } else {
            const int64_t alpha = int64_t{text->timeLeft} * 255 / 2;
            text->fade = static_cast<uint8_t>((alpha + 65535) >> 16);
        }
    }
    return true;
}

// The end.

void iCombatView::FinishBattle(iBattleResult result)
{
    m_finished = 1;
    m_inputEnabled = 0;
    CloseGroupPopup();
    iBattle& battle = Battle();
    battle.FillResult(result);
    iBattleResultDlg dialog(m_viewMgr, battle, result);
    dialog.DoModal();
    // The end leaves the screen: the game retires this view, which goes once no dialog runs any more. Nothing
    // of it is touched after this call.
    m_controller->End(result);
}

void iCombatView::AutoCombatOn()
{
    m_toolbar->SetVisible(false);
    m_autoCombatBar = new iAutoCombatBar(m_viewMgr, this, BarRect(GetRect()));
    AddChild(m_autoCombatBar);
    iBattle& battle = Battle();
    battle.SetAutoCombat(true);
    // The combat AI plans over the whole field with every group's options.
    battle.PrepareActions();
    ClearHover();
    BeginTurn();
}

void iCombatView::AutoCombatOff()
{
    // Called from the bar's own button: the bar goes once the button's handler has returned.
    m_viewMgr->DeleteLater(m_autoCombatBar);
    m_autoCombatBar = nullptr;
    m_toolbar->SetVisible(true);
    Battle().SetAutoCombat(false);
    Invalidate();
}

void iCombatView::AddLogLine(const iString& text)
{
    m_logLines.PushBack(text);
}

void iCombatView::AddCellText(const iString& text, const iPoint& cell)
{
    m_floatTexts.PushBack(new iFloatText(cFloatTextLife, text, cell));
    Invalidate();
}
