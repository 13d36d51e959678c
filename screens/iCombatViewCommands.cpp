// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatView: the commands of the bars: waiting and defending, the leaders' dialogs with retreat and
// surrender, the log, automatic combat, spells and their targets, and the settings.
#include "screens/iCombatView.h"

#include "combat/iBattle.h"
#include "combat/iBattleController.h"
#include "combat/iBattleSpell.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iCastSpellDlg.h"
#include "dialogs/iCastleChoiceDlg.h"
#include "dialogs/iCombatHeroDlg.h"
#include "dialogs/iCombatLogDlg.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iSettingsDlg.h"
#include "dialogs/iSurrenderDlg.h"
#include "kdmlib/iViewMgr.h"
#include "screens/CombatLayout.h"
#include "screens/iCombatCaptionBar.h"
#include "screens/iCombatToolbar.h"
#include "shell/iTextMgr.h"
#include "world/iArtifactTemplate.h"
#include "world/iCastle.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

// Most of these ids go through GameText before they are shown; TXT_SURRENDER and TXT_RETREAT are
// passed as plain numbers to iCastleChoiceDlg, which tells its two uses here apart by them.
enum CommandText : int32_t
{
    TXT_SURRENDER = 27,
    TXT_RETREAT = 28,
    TXT_SELECT_DESTINATION = 46,
    TXT_NO_TARGET = 154,
    TXT_NO_MAGIC = 255,
    TXT_NO_ESCAPE = 256,
    TXT_NO_GOLD = 257,
};

// Gives -1 for a hero without an owner, the same value ActingColour gives when no entry is acting.
int32_t OwnerColour(const iHero& hero)
{
    return hero.GetOwner() ? hero.GetOwner()->GetId() : -1;
}

} // namespace

// The order of the tests matters: the replacement bars' Cancel comes first, then the mode
// selector, and only then the commands that need the player's turn. Several cases can end the
// battle through BeginTurn or FinishBattle, so nothing may touch the view after the switch.
void iCombatView::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    if (!m_controller || m_finished) {
        return;
    }
    const uint32_t id = sender->GetId();
    // Both replacement bars use the same Cancel id, so the bar pointer that is set decides which
    // one is meant. Codes other than a tap are swallowed too.
    if (m_spellTargetBar && id == iCombatCaptionBar::cCancel) {
        if (code == CMD_TAP) {
            EndSpellTargeting(cInvalidPoint);
        }
        return;
    }
    if (m_autoCombatBar && id == iCombatCaptionBar::cCancel) {
        if (code == CMD_TAP) {
            AutoCombatOff();
        }
        return;
    }
    // The selector reports a selected segment, not a tap, so it has to be handled before the tap
    // test below. The range test keeps m_mode within 0 to 2, and a hover found under the old mode
    // is dropped.
    if (id == iCombatToolbar::CMD_MODE) {
        if (code == CMD_TAB_SELECTED && param >= AM_MELEE && param <= AM_INFO) {
            m_mode = param;
            ClearHover();
        }
        return;
    }
    // The tool bar is enabled on the player's own turn only; a tap that comes through at any other time (a
    // second tap of a double tap, a tap queued behind an order) gives nothing.
    if (code != CMD_TAP || !TakesOrders() || m_spellTargetBar || m_autoCombatBar) {
        return;
    }
    iBattle& battle = Battle();
    switch (id) {
    case iCombatToolbar::CMD_ATTACKER:
        ShowHeroDialog(BSIDE_ATTACKER);
        break;
    case iCombatToolbar::CMD_DEFENDER:
        ShowHeroDialog(BSIDE_DEFENDER);
        break;
    case iCombatToolbar::CMD_WAIT:
        // The wait button's state was set when the turn began, so the battle is asked again before
        // the turn is passed on.
        if (battle.CanWait()) {
            battle.Wait();
            BeginTurn();
        }
        break;
    case iCombatToolbar::CMD_DEFEND:
        // In the moat the defence queues the moat's hit, which plays before the next turn.
        if (battle.Defend()) {
            // Process moves on to the next turn once the queue has played, so BeginTurn must not
            // run here as well. Without a queued action nothing else would start that turn, hence
            // the other branch.
            StartAnimation();
        } else {
            BeginTurn();
        }
        break;
    case iCombatToolbar::CMD_LOG: {
        iCombatLogDlg dialog(m_viewMgr, ActingColour(), m_logLines);
        dialog.DoModal();
        break;
    }
    case iCombatToolbar::CMD_AUTO:
        AutoCombatOn();
        break;
    case iCombatToolbar::CMD_SPELLS:
        OpenSpellBook();
        break;
    case iCombatToolbar::CMD_SETTINGS:
        iSettingsDlg(m_viewMgr, HasGameHost() ? GameHost().SettingsEffects() : nullptr).DoModal();
        Invalidate(); // the combat grid may have been switched
        break;
    default:
        break;
    }
}

// With a hero given, the name is put into the text; with null the text is shown as it stands.
void iCombatView::ShowMessage(int32_t text, const iHero* named, int32_t frameColour)
{
    const iString message = named ? iString(GameText(text), named->GetName()) : iString(GameText(text));
    iMessageDlg(m_viewMgr, iString(), message, frameColour, style::Title, style::Text).DoModal();
}

// The leaders' dialogs.

void iCombatView::ShowHeroDialog(int32_t side)
{
    iHero* hero = SideHero(side);
    const iTurnEntry* entry = Battle().ActingEntry();
    if (!hero || !entry) {
        return;
    }
    const iBattleInfo& sides = Battle().Sides();
    const int32_t acting = entry->Owner().Side();
    // The enemy is taken from the acting side, not from the tapped portrait, which may be either
    // leader's.
    const iBattleMember& enemy = acting == BSIDE_ATTACKER ? *sides.defender : *sides.attacker;
    int32_t flags = 0;
    // Only the acting side's own hero may leave, and not while standing in a castle; surrender
    // also needs an opponent of kind BMK_HERO. An acting attacker in the open facing another kind
    // gets retreat alone, and tapping the enemy's portrait leaves flags at 0.
    if (side == acting && !DynamicCast<iCastle>(hero->GetStandingIn())) {
        flags = iCombatHeroDlg::cRetreatAllowed;
        if (enemy.Kind() == BMK_HERO) {
            flags |= iCombatHeroDlg::cSurrenderAllowed;
        }
    }
    const int32_t choice = iCombatHeroDlg(m_viewMgr, *hero, flags).DoModal();
    // Leaving hands the victory to the other side: an acting defender gives BW_ATTACKER.
    const int32_t winner = acting == BSIDE_DEFENDER ? BW_ATTACKER : BW_DEFENDER;
    if (choice == iCombatHeroDlg::cRetreat && (flags & iCombatHeroDlg::cRetreatAllowed)) {
        Retreat(*hero, winner);
    } else if (choice == iCombatHeroDlg::cSurrender && (flags & iCombatHeroDlg::cSurrenderAllowed)) {
        Surrender(*hero, winner, acting);
    }
}

// Every way out before FinishBattle leaves the battle and the turn as they were, so closing the
// castle choice costs the player nothing. FinishBattle stays the last call because the screen is
// left through it.
void iCombatView::Retreat(iHero& hero, int32_t winner)
{
    if (const iHero* wearer = Battle().Sides().FindArtifactWearer(AK_NO_RETREAT)) {
        ShowMessage(TXT_NO_ESCAPE, wearer, OwnerColour(hero));
        return;
    }
    iPlayer* owner = hero.GetOwner();
    if (!owner) {
        return;
    }
    iCastleChoiceDlg choice(m_viewMgr, *owner, iString(GameText(TXT_SELECT_DESTINATION)), TXT_RETREAT);
    if (choice.DoModal() == DRC_OK && choice.GetChosen()) {
        iBattleResult result;
        result.winner = winner;
        result.endKind = BEK_RETREAT;
        result.castle = choice.GetChosen();
        FinishBattle(result);
    }
}

// The steps run from the artifact's ban through the accepted price and the gold to the castle. No
// gold is taken here: the price travels in the result.
void iCombatView::Surrender(iHero& hero, int32_t winner, int32_t actingSide)
{
    const iBattleInfo& sides = Battle().Sides();
    if (const iHero* wearer = sides.FindArtifactWearer(AK_NO_RETREAT)) {
        ShowMessage(TXT_NO_ESCAPE, wearer, OwnerColour(hero));
        return;
    }
    const iBattleMember& enemy = actingSide == BSIDE_ATTACKER ? *sides.defender : *sides.attacker;
    iPlayer* owner = hero.GetOwner();
    if (!owner || !enemy.Hero()) {
        return;
    }
    const int32_t price = Battle().SurrenderCost(actingSide);
    if (iSurrenderDlg(m_viewMgr, *enemy.Hero(), price).DoModal() != DRC_OK) {
        return;
    }
    // Exactly the price is enough: at a price of 500, 500 gold passes and 499 is refused.
    if (owner->Resources()[RES_GOLD] < price) {
        ShowMessage(TXT_NO_GOLD, nullptr, OwnerColour(hero));
        return;
    }
    iCastleChoiceDlg choice(m_viewMgr, *owner, iString(GameText(TXT_SELECT_DESTINATION)), TXT_SURRENDER);
    if (choice.DoModal() == DRC_OK && choice.GetChosen()) {
        iBattleResult result;
        result.winner = winner;
        result.endKind = BEK_SURRENDER;
        result.castle = choice.GetChosen();
        result.gold = price;
        FinishBattle(result);
    }
}

// Spells.

void iCombatView::OpenSpellBook()
{
    const iTurnEntry* entry = Battle().ActingEntry();
    iHero* hero = entry ? entry->Owner().Hero() : nullptr;
    if (!hero || entry->Owner().SpellCast()) {
        return;
    }
    if (const iHero* wearer = Battle().Sides().FindArtifactWearer(AK_NO_SPELLS)) {
        ShowMessage(TXT_NO_MAGIC, wearer, OwnerColour(*hero));
        return;
    }
    const int32_t chosen = ChooseSpellToCast(m_viewMgr, *hero, CSM_BATTLE);
    // The sign is tested before the cast, since -1 would otherwise turn into spell id 65535.
    const iBattleSpell* spell = chosen >= 0 ? BattleSpell(static_cast<uint16_t>(chosen)) : nullptr;
    if (!spell) {
        return;
    }
    // Mastery counts as well as the spell, so the same spell can need a target for one hero and be
    // cast at once for another.
    if (SpellNeedsTarget(spell->Id(), GetSpellMastery(spell->Id(), hero))) {
        if (!BeginSpellTargeting(spell->Id())) {
            ShowMessage(TXT_NO_TARGET, nullptr, OwnerColour(*hero));
        }
        return;
    }
    if (Battle().CastSpell(spell->Id(), cInvalidPoint)) {
        StartAnimation();
    } else {
        ShowMessage(TXT_NO_TARGET, nullptr, OwnerColour(*hero));
    }
}

// Every refusal comes before the bars are touched, so after false the tool bar is still in place
// and the caller can simply show its message.
bool iCombatView::BeginSpellTargeting(uint16_t spell)
{
    const iTurnEntry* entry = Battle().ActingEntry();
    const iHero* hero = entry ? entry->GetHero() : nullptr;
    const iBattleSpell* battleSpell = BattleSpell(spell);
    if (!hero || !battleSpell || m_spellTargetBar) {
        return false;
    }
    m_spellTargetCells.Clear();
    // Only STM_GROUP keeps a list of permitted cells. In other modes it is enough that some group
    // would be affected, and the list stays empty.
    if (battleSpell->TargetMode(hero) == STM_GROUP) {
        Battle().AffectedCells(spell, m_spellTargetCells);
        if (m_spellTargetCells.IsEmpty()) {
            return false;
        }
    } else {
        iDynArray<iBattleGroup*> groups;
        Battle().AffectedGroups(spell, groups);
        if (groups.IsEmpty()) {
            return false;
        }
    }
    ClearHover();
    // The tool bar is hidden, not destroyed, so it keeps its state for EndSpellTargeting to show
    // again.
    m_toolbar->SetVisible(false);
    const iRect view = GetRect();
    m_spellTargetBar = new iSpellTargetBar(
        m_viewMgr, this, iRect(0, view.h - combatlayout::cBarHeight, view.w, combatlayout::cBarHeight), spell);
    AddChild(m_spellTargetBar);
    return true;
}

void iCombatView::EndSpellTargeting(const iPoint& cell)
{
    if (!m_spellTargetBar) {
        return;
    }
    // The spell id is read while the bar is still at hand; the pointer is cleared a few lines on.
    const uint16_t spell = m_spellTargetBar->Spell();
    const iBattleSpell* battleSpell = BattleSpell(spell);
    const iTurnEntry* entry = Battle().ActingEntry();
    const iHero* hero = entry ? entry->GetHero() : nullptr;
    // The bar goes first: the Cancel button that may have called this is its child.
    m_viewMgr->DeleteLater(m_spellTargetBar);
    m_spellTargetBar = nullptr;
    m_toolbar->SetVisible(true);
    const bool oneGroup = battleSpell && battleSpell->TargetMode(hero) == STM_GROUP;
    // Find gives an index, so 0 is a hit and a negative value a miss. For STM_GROUP a cell outside
    // the list ends the targeting with neither a cast nor a message; other modes pass any valid
    // cell on to CastSpell.
    if (battleSpell && cell != cInvalidPoint && (!oneGroup || m_spellTargetCells.Find(cell) >= 0)) {
        if (Battle().CastSpell(spell, cell)) {
            StartAnimation();
        } else if (hero) {
            ShowMessage(TXT_NO_TARGET, nullptr, OwnerColour(*hero));
        }
    }
    // The list may be emptied only now, because the test above still searches it.
    m_spellTargetCells.Clear();
    Invalidate();
}
