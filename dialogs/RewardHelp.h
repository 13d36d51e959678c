// SPDX-License-Identifier: GPL-3.0-or-later
// What one reward of a rewards list is: its picture and caption, and the help dialog that explains it.
#pragma once

#include "kdmlib/iString.h"

#include <cstdint>

class iArtifactMgr;
class iViewMgr;
struct iReward;

// The picture that stands for the reward; the close sign for a type the game does not know.
int32_t RewardSprite(const iReward& reward, const iArtifactMgr& artifacts);
// The amount under the picture (with its sign where a reward can be a loss); empty for artifacts and spells,
// "Invalid Entry" for a type the game does not know.
iString RewardCaption(const iReward& reward);
// Shows the help of the reward's kind as a modal dialog in the frame colour and returns when it is closed;
// nothing for a type the game does not know.
void ShowRewardHelp(iViewMgr* viewMgr, const iReward& reward, int32_t frameColour, const iArtifactMgr& artifacts);
