// SPDX-License-Identifier: GPL-3.0-or-later
// The game object's answers to the world: walks and their sounds, effects, turn hand-over, the end of the
// game and the dialogs the rules open.
#include "shell/main/iGame.h"

#include "combat/iAutoBattle.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iArtifactInfoDlg.h"
#include "dialogs/iBattleResultDlg.h"
#include "dialogs/iCapturedArtsDlg.h"
#include "dialogs/iCastleChoiceDlg.h"
#include "dialogs/iEventMsgDlg.h"
#include "dialogs/iGuardedObjDlg.h"
#include "dialogs/iHallOfFameDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iNecromancyDlg.h"
#include "dialogs/iNewWeekDlg.h"
#include "dialogs/iRecruitDlg.h"
#include "dialogs/iTreasureChestDlg.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "screens/MapEffects.h"
#include "screens/MapPainter.h"
#include "screens/iAdvScreen.h"
#include "screens/iCastleView.h"
#include "screens/iInteractiveBattle.h"
#include "screens/iPuzzleMapDlg.h"
#include "shell/iSettings.h"
#include "shell/iSfxBank.h"
#include "shell/iTextMgr.h"
#include "shell/main/iBlankView.h"
#include "world/iAIPlayer.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// Turns the world's callbacks into map animations, sounds and modal dialogs. Many answers check
// m_mapScreen or m_viewMgr first and, without one, do nothing, answer No or use the iGameSink
// reply. IsHidden and IsActive decide what the player at the device may see and hear. A walk runs
// from OnHeroStep to OnHeroStop and shares m_walkVoice and m_walkSound. A battle on screen starts
// in StartBattle, lives in m_battle or m_endedBattles, and is released by DeleteEndedBattles or
// AbandonBattle.
constexpr int32_t cVictoryTitleText = 35, cVictoryText = 144;
constexpr int32_t cDefeatTitleText = 36, cDefeatText = 145;
constexpr int32_t cVanquishedText = 146;
constexpr int32_t cTurnText = 166, cUnderAttackText = 167;
constexpr int32_t cColourNameText = 307; // + player
// A picture number, unlike the equal cTurnText, which is a text number. Player 2 gets picture 168
// and colour name 309.
constexpr int32_t cHotSeatPicture = 166; // + player

} // namespace

// With no active player every cell counts as hidden, so effects that ask here are skipped.
bool iGame::IsHidden(const iPoint& cell) const
{
    const iPlayer* active = m_world.GetActivePlayer();
    return !active || active->Fog().IsHidden(cell);
}

bool iGame::IsActive(const iHero& hero) const
{
    // The first test matters when nobody is active: an ownerless hero would otherwise match, null
    // against null.
    return hero.GetOwner() && hero.GetOwner() == m_world.GetActivePlayer();
}

// Turns and the end of the game.

void iGame::OnTurnStart(iPlayer& player, bool isActive)
{
    // The sounds around the last player's hero must not run on into this turn; FocusHero and
    // OnHeroMoved update them again.
    m_ambient.StopAll();
    if (m_mapScreen) {
        m_mapScreen->OnPlayerTurn(&player, isActive);
    }
}

// Hides the current view behind a blank one while the dialog is up, so the player taking over does
// not see the map of the one before.
void iGame::ShowHotSeatScreen(iPlayer& player, bool underAttack)
{
    iView* previous = GetView(m_currentView);
    if (previous) {
        previous->SetVisible(false);
    }
    iBlankView blank(m_viewMgr);
    m_viewMgr->SetMainView(&blank);
    const int32_t id = player.GetId();
    const iString text(GameText(underAttack ? cUnderAttackText : cTurnText), GameText(cColourNameText + id));
    iPictureMsgDlg(m_viewMgr, iString(), text, cHotSeatPicture + id, id).DoModal();
    // The blank view lives on this stack frame, so the manager must let go of it before the
    // function returns, even when there is no previous view to put back.
    m_viewMgr->SetMainView(nullptr);
    if (previous) {
        previous->SetVisible(true);
        previous->Invalidate();
        m_viewMgr->SetMainView(previous);
    }
}

void iGame::OnPlayerVanquished(int32_t playerId)
{
    ShowMessage(iString(), iString(GameText(cVanquishedText), GameText(cColourNameText + playerId)), playerId);
}

void iGame::OnDefeat(bool backToMenu)
{
    // The message is modal, so the menu is requested after the player has closed it.
    ShowMessage(GameText(cDefeatTitleText), GameText(cDefeatText), -1);
    if (backToMenu) {
        RequestMainMenu();
    }
}

void iGame::OnVictory()
{
    ShowMessage(GameText(cVictoryTitleText), GameText(cVictoryText), -1);
    if (m_viewMgr) {
        // The entry is computed from the world as it stands at the victory, before the main menu
        // is requested.
        const iHallOfFameEntry entry = MakeHallOfFameEntry(m_world, SystemWorldClock().minutesSince1601());
        iHallOfFameDlg(m_viewMgr, iHallOfFame::DefaultPath(), entry).DoModal();
    }
    RequestMainMenu();
}

// The hero's walk.

void iGame::UpdateWalkSound(const iPathStep& step)
{
    const iPoint cell = step.GetCell();
    // A step outside the map reads as an empty word instead of indexing past the cells.
    const uint32_t word = m_world.IsValidPos(cell.x, cell.y) ? m_world.At(cell.x, cell.y) : 0;
    const uint16_t decoration = CellDecoration(word);
    // An object on the cell, or a decoration from cPathDecorationBase up other than cNoDecoration,
    // selects the special step sound.
    const bool special = m_world.GetCellObj(cell) || (decoration >= cPathDecorationBase && decoration != cNoDecoration);
    const uint16_t sound = StepSoundId(uint32_t(CellCorner(word, 0)), special);
    if (sound == SoundId::None) {
        StopWalkSound(); // no sound on water
        return;
    }
    // One looping voice serves the whole walk. A step with the same sound leaves it running, so it
    // does not restart at each cell; if Play fails, the voice stays negative and the next step
    // tries again.
    if (m_walkVoice < 0) {
        m_walkSound = int16_t(sound);
        m_walkVoice = m_sfx.Play(sound, true);
    } else if (int16_t(sound) != m_walkSound) {
        m_walkSound = int16_t(sound);
        const int32_t voice = m_sfx.PlayOnVoice(m_walkVoice, sound);
        // The voice could not take the new sound: resetting both fields makes the next step start
        // afresh with Play.
        if (voice < 0) {
            StopWalkSound();
        } else {
            m_walkVoice = voice;
        }
    }
}

// Does no harm when no walk sounds. Both fields go back to -1 together, since UpdateWalkSound
// compares the sound just when a voice is held.
void iGame::StopWalkSound()
{
    if (m_walkVoice >= 0) {
        m_app.GetMixer().FadeOutVoice(m_walkVoice);
    }
    m_walkVoice = -1;
    m_walkSound = -1;
}

void iGame::OnHeroStep(iHero& hero, const iPathStep& step)
{
    const bool moves = step.action == PA_MOVE || step.action == PA_ENTER;
    if (moves && IsActive(hero)) {
        UpdateWalkSound(step);
        if (m_currentView == GV_ADVENTURE && m_mapScreen) {
            m_mapScreen->EnableBottomBar(false);
        }
    }
    // Nothing to animate, or one end of the step is in the fog: the step is taken at once. Both
    // cells must be visible for the animation, so a hero coming out of the fog jumps to the first
    // visible cell.
    if (!moves || !m_mapScreen || IsHidden(hero.GetPos()) || IsHidden(step.GetCell())) {
        hero.Step();
        return;
    }
    iMapView& view = m_mapScreen->MapView();
    // A detached animation belongs to the caller, so the one before is deleted here; deleting null
    // is harmless.
    delete view.DetachAnimation();
    view.SetAnimation(new iHeroMoveEffect(&view, hero)); // its end takes the step
}

// Ends what OnHeroStep began. StartBattle calls it too, so it must also work when no walk is under
// way.
void iGame::OnHeroStop(iHero& hero)
{
    if (IsActive(hero)) {
        StopWalkSound();
        if (m_currentView == GV_ADVENTURE && m_mapScreen) {
            m_mapScreen->EnableBottomBar(true);
        }
    }
}

void iGame::OnHeroMoved(iHero& hero)
{
    if (hero.GetOwner() && hero.GetOwner()->GetType() == PT_HUMAN) {
        m_ambient.Update(hero.GetPos());
    }
}

void iGame::OnHeroTeleport(iHero& hero, const iPoint& from, const iPoint& to)
{
    const bool human = hero.GetOwner() && hero.GetOwner()->GetType() == PT_HUMAN;
    // A human player's hero is shown even when an end lies in the fog; for others both ends must
    // be visible.
    if ((!human && (IsHidden(from) || IsHidden(to))) || !m_mapScreen) {
        return;
    }
    iMapView& view = m_mapScreen->MapView();
    delete view.DetachAnimation();
    view.SetAnimation(new iCrossFadeEffect(&view, m_viewMgr->GetSurface()));
    if (IsActive(hero)) {
        m_sfx.Play(SoundId::Teleport, false);
    }
}

// The players' lists.

void iGame::OnHeroAdded(iHero&)
{
    if (m_mapScreen) {
        m_mapScreen->UpdateHeroBar();
    }
}

void iGame::OnHeroChanged(iHero&)
{
    if (m_mapScreen) {
        m_mapScreen->UpdateHeroBar();
    }
}

void iGame::OnHeroRemoved(iHero& hero)
{
    // The hero screen moves on to the active player's selected hero; if there is none it closes,
    // so it does not stay on the removed one.
    if (m_currentView == GV_HERO && !ShowSelectedHeroScreen()) {
        ReturnFromView(GV_HERO);
    }
    if (m_mapScreen) {
        m_mapScreen->UpdateHeroBar();
    }
    iPlayer* current = m_world.GetCurPlayer();
    if (m_mapScreen && m_currentView == GV_ADVENTURE && !IsHidden(hero.GetPos())) {
        iMapView& view = m_mapScreen->MapView();
        // Sprite and cell are read from the hero here, so it must still exist when this is called.
        view.SetAnimation(new iFadeOutEffect(&view, HeroSprite(hero), hero.GetPos().x, hero.GetPos().y));
        if (current && current->GetType() == PT_HUMAN) {
            const iPlayer* active = m_world.GetActivePlayer();
            // The current player has the turn, the active one sits at the device; the ambient
            // sounds stop when the latter has no selected hero left.
            if (!active || !active->GetCurHero()) {
                m_ambient.StopAll();
            }
            m_sfx.Play(SoundId::Encounter, false);
        }
    }
    // The type test is what makes the cast valid. The computer player on turn hears of any removed
    // hero, not just its own.
    if (current && current->GetType() == PT_COMPUTER) {
        static_cast<iAIPlayer*>(current)->OnHeroRemoved(hero);
    }
}

void iGame::OnCastleAdded(iCastle&)
{
    if (m_mapScreen) {
        m_mapScreen->UpdateCastleBar();
    }
}

void iGame::OnCastleRemoved(iCastle&)
{
    if (m_mapScreen) {
        m_mapScreen->UpdateCastleBar();
    }
}

// The map view.

void iGame::FocusHero(iHero& hero)
{
    // The map follows a visible hero of the player on turn, even a computer's, while the ambient
    // sounds below follow the active player's heroes.
    if (m_mapScreen && !IsHidden(hero.GetPos()) && hero.GetOwner() == m_world.GetCurPlayer()) {
        m_mapScreen->MapView().CenterOnCell(hero.GetPos());
    }
    if (IsActive(hero)) {
        m_ambient.Update(hero.GetPos());
    }
    if (m_currentView == GV_HERO) {
        ShowSelectedHeroScreen();
    }
}

void iGame::FocusCastle(iCastle& castle)
{
    if (m_mapScreen && !IsHidden(castle.GetPos())) {
        m_mapScreen->MapView().CenterOnCell(castle.GetPos());
    }
    ShowOnCastleScreen(castle);
}

void iGame::OpenCastle(iCastle& castle)
{
    // The switch comes first, as ShowOnCastleScreen does nothing while another view is current.
    SwitchView(GV_CASTLE);
    ShowOnCastleScreen(castle);
}

void iGame::ShowOnCastleScreen(iCastle& castle)
{
    if (m_currentView != GV_CASTLE) {
        return;
    }
    // A castle already on the screen is not set again.
    if (auto* screen = dynamic_cast<iCastleView*>(GetView(GV_CASTLE)); screen && screen->GetCastle() != &castle) {
        screen->SetCastle(&castle);
    }
}

void iGame::AddStatusText(const iString& text)
{
    if (m_mapScreen) {
        m_mapScreen->AddMessage(text);
    }
}

void iGame::AddFloatText(const iString& text, const iPoint& cell)
{
    if (m_mapScreen) {
        m_mapScreen->AddFloatText(text, cell);
    }
}

void iGame::ShowVanish(int32_t sprite, const iPoint& cell)
{
    if (m_mapScreen && !IsHidden(cell)) {
        iMapView& view = m_mapScreen->MapView();
        view.SetAnimation(new iFadeOutEffect(&view, uint32_t(sprite), cell.x, cell.y));
    }
}

void iGame::PlaySound(int32_t sound)
{
    m_sfx.Play(uint32_t(sound), false);
}

// The battle launcher.

void iGame::StartBattle(iBattleInfo& info)
{
    iPlayer* attacker = m_world.FindPlayer(info.attacker->OwnerId());
    const int32_t defenderId = info.defender->OwnerId();
    // An owner of -1 means nobody: the defender stays null and counts as not human.
    iPlayer* defender = defenderId != -1 ? m_world.FindPlayer(defenderId) : nullptr;
    const auto human = [](const iPlayer* player) { return player && player->GetType() == PT_HUMAN; };
    if (human(attacker)) {
        m_ambient.StopAll();
    }
    if (human(attacker) || human(defender)) {
        if (human(defender) && !human(attacker) && defender != m_world.GetActivePlayer()) {
            m_world.SetActiveHuman(defender, true); // hot seat: the attacked player takes the device
        }
        const iPlayer* current = m_world.GetCurPlayer();
        // The fight interrupts the walk, so its sound must end and the bottom bar come back.
        if (iHero* walking = current ? current->GetCurHero() : nullptr) {
            OnHeroStop(*walking);
        }
    }
    const bool watched = human(attacker) || human(defender);
    // Moving the ended battle out also empties m_battle, which the test below needs to put the new
    // fight on the screen.
    if (m_battle && m_battle->HasEnded()) {
        // The battle before ended in this pass (the world went on at once): it goes with the next pass.
        m_endedBattles.push_back(std::move(m_battle));
    }
    // If another battle is still running on the screen, a watched fight is settled automatically
    // instead.
    if (watched && !gSettings.Get(iSettings::QuickCombat) && m_viewMgr && !m_battle) {
        // Fought on the combat screen: the controller takes the sides, which its end deletes, and the screen's
        // timer drives it from here. The game deletes it once it has ended (Process).
        auto battle = std::make_unique<iInteractiveBattle>(*m_viewMgr);
        iInteractiveBattle& fought = *battle;
        // Ownership is stored before Start, so code reached from it already finds the battle in
        // m_battle; the reference stays valid because the object itself does not move.
        m_battle = std::move(battle);
        const iBattleInfo sides = info;
        // Clears the caller's own struct, so the sides have one owner from here on.
        info = iBattleInfo();
        fought.Start(sides);
        return;
    }
    // Stays empty when nobody watches, and then no result is shown.
    iAutoBattle::iResultDialog resultDialog;
    if (watched && m_viewMgr) {
        resultDialog = [this](const iBattle& battle, const iBattleResult& result) {
            iBattleResultDlg(m_viewMgr, battle, result).DoModal();
        };
    }
    FightAutoBattle(info, std::move(resultDialog));
}

// Destroys battle objects, so it must not run from inside a battle's own code.
void iGame::DeleteEndedBattles()
{
    m_endedBattles.clear();
    if (m_battle && m_battle->HasEnded()) {
        m_battle.reset();
    }
}

void iGame::AbandonBattle()
{
    m_endedBattles.clear();
    if (!m_battle) {
        return;
    }
    // A battle still running when its game ends: nothing of it reaches the world, and its sides go with it.
    const bool ended = m_battle->HasEnded();
    // Copied out before the reset destroys the battle that holds them.
    const iBattleInfo sides = m_battle->Battle().Sides();
    m_battle.reset();
    // An ended battle has already deleted its sides; deleting them again would free them twice.
    if (!ended) {
        iBattleInfo(sides).DeleteSides();
    }
}

// Dialogs.

void iGame::ShowMessage(const iString& title, const iString& text, int32_t frameColour)
{
    if (m_viewMgr) {
        iMessageDlg(m_viewMgr, title, text, frameColour, style::Title, style::Text).DoModal();
    }
}

void iGame::ShowPictureMessage(const iString& title, const iString& text, int32_t sprite, int32_t frameColour)
{
    if (m_viewMgr) {
        iPictureMsgDlg(m_viewMgr, title, text, sprite, frameColour).DoModal();
    }
}

bool iGame::AskQuestion(const iString& title, const iString& text, int32_t frameColour)
{
    // A closed window answers No.
    return m_viewMgr && iQuestionDlg(m_viewMgr, title, text, frameColour).DoModal() == DRC_YES;
}

bool iGame::AskFightGuards(const iString& name, const iArmy& guards, int32_t frameColour, int32_t listingMode)
{
    return m_viewMgr && iGuardedObjDlg(m_viewMgr, name, &guards, frameColour, listingMode).DoModal() == DRC_YES;
}

ChestChoice iGame::ChooseTreasure(iHero& hero, const iMapItemChest& chest)
{
    if (!m_viewMgr) {
        return iGameSink::ChooseTreasure(hero, chest);
    }
    iTreasureChestDlg dialog(m_viewMgr, hero, chest);
    // Whatever else closes the dialog counts as gold.
    return dialog.DoModal() == int32_t(iTreasureChestDlg::cExperience) ? ChestChoice::Experience : ChestChoice::Gold;
}

void iGame::ShowArtifactFound(uint16_t artifact, iHero& hero)
{
    if (m_viewMgr) {
        iArtifactInfoDlg(m_viewMgr, m_data.GetArtifacts(), artifact, &hero).DoModal();
    }
}

void iGame::ShowNecromancy(int32_t playerId, int32_t creature, int32_t count)
{
    if (m_viewMgr) {
        iNecromancyDlg(m_viewMgr, playerId, creature, count).DoModal();
    }
}

void iGame::ShowPuzzleMap(iPlayer& player, int32_t newPieces)
{
    if (m_viewMgr) {
        // Clamped before the narrowing: -1 gives 0 here, but would become 65535 as a uint16_t.
        iPuzzleMapDlg(m_viewMgr, player, uint16_t(std::clamp(newPieces, 0, int32_t(PUZZLE_PIECES)))).DoModal();
    }
}

void iGame::ShowNewWeek(int32_t playerId, const iWeekInfo& week)
{
    if (m_viewMgr) {
        iNewWeekDlg(m_viewMgr, playerId, week).DoModal();
    }
}

void iGame::ShowTimedEvent(int32_t playerId, const iTimedEvent& event)
{
    if (m_viewMgr) {
        iEventMsgDlg(m_viewMgr, playerId, event).DoModal();
    }
}

void iGame::ShowCapturedArtifacts(iHero& hero, const iDynArray<uint16_t>& artifacts)
{
    if (m_viewMgr && !artifacts.IsEmpty()) {
        iCapturedArtsDlg(m_viewMgr, m_data.GetArtifacts(), hero, artifacts).DoModal();
    }
}

bool iGame::Recruit(iArmyStack& offer, iArmy& army, int32_t playerId)
{
    iPlayer* player = m_world.FindPlayer(playerId);
    // The dialog needs a real player, so an unknown id also takes the iGameSink answer.
    if (!m_viewMgr || !player) {
        return iGameSink::Recruit(offer, army, playerId);
    }
    // The dialog gets the caller's offer and army by pointer, not copies; the return value tells
    // just whether it closed with OK.
    iRecruitDlg dialog(m_viewMgr, &offer, &army, *player);
    return dialog.DoModal() == DRC_OK;
}

iCastle* iGame::ChooseCastle(iPlayer& player, int32_t titleText, int32_t confirmText)
{
    if (!m_viewMgr) {
        return iGameSink::ChooseCastle(player, titleText, confirmText);
    }
    iCastleChoiceDlg dialog(m_viewMgr, player, GameText(titleText), confirmText);
    // Null means that no castle was chosen, so callers must check for it.
    return dialog.DoModal() == DRC_OK ? dialog.GetChosen() : nullptr;
}
