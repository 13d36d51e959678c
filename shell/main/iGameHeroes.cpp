// SPDX-License-Identifier: GPL-3.0-or-later
// The game object's hero screens and the dialogs it answers the world's questions about heroes with.
#include "shell/main/iGame.h"

#include "dialogs/HeroEventDialogs.h"
#include "screens/iHeroView.h"
#include "screens/iMeetView.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

// Registers the makers of the hero and meeting views, hands those views their heroes and opens the
// dialogs about heroes. The makers must be set before either view is first opened. Without a view
// manager the dialogs are skipped, and the level-up choice falls to iGameSink.
void iGame::AddHeroScreenMakers()
{
    SetViewMaker(GV_HERO, [](iViewMgr& viewMgr, int32_t previous) { return new iHeroView(&viewMgr, previous); });
    SetViewMaker(GV_MEETING, [](iViewMgr& viewMgr, int32_t) { return new iMeetView(&viewMgr); });
}

// False means the active player has no selected hero, which OnHeroRemoved takes as the sign to
// leave the screen. True does not promise that a hero view exists.
bool iGame::ShowSelectedHeroScreen()
{
    const iPlayer* active = m_world.GetActivePlayer();
    iHero* hero = active ? active->GetCurHero() : nullptr;
    if (!hero) {
        return false;
    }
    if (auto* screen = dynamic_cast<iHeroView*>(GetView(GV_HERO))) {
        screen->SetHero(hero);
    }
    return true;
}

void iGame::OpenMeeting(iHero& hero, iHero& other)
{
    // Switching first makes the meeting view available to GetView below.
    SwitchView(GV_MEETING);
    if (auto* meeting = dynamic_cast<iMeetView*>(GetView(GV_MEETING))) {
        meeting->SetHeroes(&hero, &other);
    }
}

int32_t iGame::ChooseLevelUpSkill(iHero& hero, const iLevelUpOffer& offer)
{
    return m_viewMgr ? ChooseLevelUpSkillDlg(m_viewMgr, hero, offer) : iGameSink::ChooseLevelUpSkill(hero, offer);
}

void iGame::ShowRewards(const iString& title, const iString& text, iHero& hero, const iDynArray<iReward>& rewards)
{
    if (m_viewMgr) {
        ShowRewardsDlg(m_viewMgr, title, text, hero, rewards, m_data.GetArtifacts());
    }
}

void iGame::MakeRoomInArmy(iHero& hero, const iArmyStack& offered)
{
    if (m_viewMgr) {
        MakeRoomInArmyDlg(m_viewMgr, hero, offered);
    }
}

void iGame::ShowWitchHut(int32_t skill, int32_t frameColour)
{
    if (m_viewMgr) {
        ShowWitchHutDlg(m_viewMgr, skill, frameColour);
    }
}

void iGame::LeaveGuards(iHero& hero, iOwnable& construction)
{
    if (m_viewMgr) {
        LeaveGuardsDlg(m_viewMgr, hero, construction);
    }
}
