// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs that answer the world's questions about a hero (world/iGameSink.h): the level-up choice, the
// rewards, the witch hut, an army without room for joining creatures and the guards left at a construction.
// The game object's sink calls these, so the rules reach the same dialogs in the game and in tests.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"

#include <cstdint>

class iArtifactMgr;
class iHero;
class iOwnable;
class iViewMgr;
struct iArmyStack;
struct iLevelUpOffer;
struct iReward;

// The secondary skill the player chose, -1 when none was offered; the first one offered when the window's
// close ended the dialog.
int32_t ChooseLevelUpSkillDlg(iViewMgr* viewMgr, iHero& hero, const iLevelUpOffer& offer);
// Shows at most the first eight rewards; the caller gives them all.
void ShowRewardsDlg(iViewMgr* viewMgr, const iString& title, const iString& text, iHero& hero,
                    const iDynArray<iReward>& rewards, const iArtifactMgr& artifacts);
void ShowWitchHutDlg(iViewMgr* viewMgr, int32_t skill, int32_t frameColour);
// The creatures left outside the hero's army when the player closes the dialog are lost.
void MakeRoomInArmyDlg(iViewMgr* viewMgr, iHero& hero, const iArmyStack& offered);
void LeaveGuardsDlg(iViewMgr* viewMgr, iHero& hero, iOwnable& construction);
