// SPDX-License-Identifier: GPL-3.0-or-later
// The world's questions about a hero, each as its dialog.
#include "dialogs/HeroEventDialogs.h"

#include "dialogs/iArmyFullDlg.h"
#include "dialogs/iLeaveGuardsDlg.h"
#include "dialogs/iLevelUpDlg.h"
#include "dialogs/iRewardsDlg.h"
#include "dialogs/iWitchHutDlg.h"

int32_t ChooseLevelUpSkillDlg(iViewMgr* viewMgr, iHero& hero, const iLevelUpOffer& offer)
{
    iLevelUpDlg dialog(viewMgr, hero, offer);
    // A dialog that the window's close ended chose nothing; the game saved on the way out must not lose the
    // level's skill, so the hero learns the first one offered, as Ok would teach it.
    return dialog.DoModal() == -1 ? offer.first : dialog.GetChosenSkill();
}

void ShowRewardsDlg(iViewMgr* viewMgr, const iString& title, const iString& text, iHero& hero,
                    const iDynArray<iReward>& rewards, const iArtifactMgr& artifacts)
{
    iRewardsDlg(viewMgr, title, text, hero, rewards, artifacts).DoModal();
}

void ShowWitchHutDlg(iViewMgr* viewMgr, int32_t skill, int32_t frameColour)
{
    iWitchHutDlg(viewMgr, skill, frameColour).DoModal();
}

void MakeRoomInArmyDlg(iViewMgr* viewMgr, iHero& hero, const iArmyStack& offered)
{
    iArmyFullDlg(viewMgr, hero, offered).DoModal();
}

void LeaveGuardsDlg(iViewMgr* viewMgr, iHero& hero, iOwnable& construction)
{
    iLeaveGuardsDlg(viewMgr, hero, construction).DoModal();
}
