// SPDX-License-Identifier: GPL-3.0-or-later
// Reward pictures, captions and help dialogs, by reward type.
#include "dialogs/RewardHelp.h"

#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/iArtifactInfoDlg.h"
#include "dialogs/iCreatureInfoDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iMoraleLuckDlg.h"
#include "shell/iTextMgr.h"
#include "world/SpellTable.h"
#include "world/iArmy.h"
#include "world/iArtifactMgr.h"
#include "world/iArtifactTemplate.h"
#include "world/iResourceSet.h"
#include "world/iReward.h"
#include "world/iStatSet.h"

#include <algorithm>

namespace {

// The four help ids are the message bodies given to ShowPicture; the three after them are titles.
constexpr int32_t cResourcesHelpText = 173;
constexpr int32_t cExperienceHelpText = 174;
constexpr int32_t cManaHelpText = 175;
constexpr int32_t cTravelHelpText = 176;
constexpr int32_t cManaText = 52;       // "Mana"
constexpr int32_t cExperienceText = 54; // "Experience"
constexpr int32_t cTravelText = 55;     // "Travel Points"

bool IsResourceIndex(int32_t resource)
{
    // The index is added to a sprite base, so a value outside the range would select an unrelated
    // picture.
    return resource >= 0 && resource < RES_COUNT;
}

bool IsPrimarySkill(int32_t skill)
{
    return skill >= 0 && skill < 4;
}

// The three icons of a morale or luck value: good, neutral, bad.
int32_t SignedIcon(int32_t good, int32_t amount)
{
    // Relies on the three sprite ids being consecutive in that order: an amount of -2 gives good +
    // 2, the bad icon.
    return amount > 0 ? good : amount == 0 ? good + 1 : good + 2;
}

void ShowPicture(iViewMgr* viewMgr, const iString& title, int32_t text, int32_t sprite, int32_t frameColour)
{
    // Takes the title as finished text but the body as a text id, which is looked up here.
    iPictureMsgDlg(viewMgr, title, GameText(text), sprite, frameColour).DoModal();
}

} // namespace

// Indexed kinds add the parameter to the first sprite of their series, after checking it. A
// parameter that fails its check gets the same close sign as an unknown type, so the caller has a
// sprite to draw in either case.
int32_t RewardSprite(const iReward& reward, const iArtifactMgr& artifacts)
{
    switch (reward.type) {
    case RIT_RESOURCE:
        return IsResourceIndex(reward.parameter) ? spr::ResourceLarge + reward.parameter : spr::Close;
    case RIT_EXPERIENCE:
        return spr::Experience;
    case RIT_SPELL_POINTS:
        return spr::SpellPoints;
    case RIT_TRAVEL_POINTS:
        return spr::TravelPoints;
    case RIT_MORALE:
        return SignedIcon(spr::MoraleGood, reward.amount);
    case RIT_LUCK:
        return SignedIcon(spr::LuckGood, reward.amount);
    case RIT_PRIMARY_SKILL:
        return IsPrimarySkill(reward.parameter) ? spr::PrimarySkill + reward.parameter : spr::Close;
    case RIT_ARTIFACT: {
        // The range is tested before the cast to 16 bits, since 65536 would otherwise wrap to 0
        // and show the picture of artifact 0.
        const iArtifactTemplate* artifact = reward.parameter >= 0 && reward.parameter <= UINT16_MAX
                                                ? artifacts.GetArtifact(static_cast<uint16_t>(reward.parameter))
                                                : nullptr;
        return artifact ? artifact->GetSprite() : spr::Close;
    }
    case RIT_SPELL:
        return IsSpellId(reward.parameter) ? spr::SpellIcon + reward.parameter : spr::Close;
    case RIT_CREATURES:
        return IsCreatureType(reward.parameter) ? spr::CreatureRight + reward.parameter : spr::Close;
    default:
        return spr::Close;
    }
}

// Needs only the type and the amount. The parameter is not checked, so a resource reward with a
// bad index still has its amount as caption, although RewardSprite gives it the close sign.
iString RewardCaption(const iReward& reward)
{
    switch (reward.type) {
    case RIT_ARTIFACT:
    case RIT_SPELL:
        return iString();
    case RIT_CREATURES:
        // Creatures are a count and not a change, so there is no plus sign.
        return FormatNumber(reward.amount);
    default:
        // The remaining known types share the signed form: 500 gives "+500", -2 gives "-2" and 0
        // gives "0". The range test separates them from unknown numbers, so a new type below
        // RIT_COUNT lands here without a case of its own.
        return reward.type >= 0 && reward.type < RIT_COUNT ? FormatNumber(reward.amount, true)
                                                           : iString(u"Invalid Entry");
    }
}

// Repeats the parameter checks of RewardSprite, but a parameter that fails opens no dialog at all.
// Keep the two switches in step when a type is added, or a reward will have a picture without
// help.
void ShowRewardHelp(iViewMgr* viewMgr, const iReward& reward, int32_t frameColour, const iArtifactMgr& artifacts)
{
    switch (reward.type) {
    case RIT_RESOURCE:
        if (IsResourceIndex(reward.parameter)) {
            ShowPicture(viewMgr, GameText(ResourceText(reward.parameter)), cResourcesHelpText,
                        spr::ResourceLarge + reward.parameter, frameColour);
        }
        break;
    case RIT_EXPERIENCE:
        ShowPicture(viewMgr, GameText(cExperienceText), cExperienceHelpText, spr::Experience, frameColour);
        break;
    case RIT_SPELL_POINTS:
        ShowPicture(viewMgr, GameText(cManaText), cManaHelpText, spr::SpellPoints, frameColour);
        break;
    case RIT_TRAVEL_POINTS:
        ShowPicture(viewMgr, GameText(cTravelText), cTravelHelpText, spr::TravelPoints, frameColour);
        break;
    case RIT_MORALE:
    case RIT_LUCK:
        // One dialog serves both kinds and is told which by the flag. The amount is clamped before
        // it is narrowed, because 200 cast straight to int8_t would become -56 and turn a gain
        // into a loss; clamped it is 127.
        iMoraleLuckDlg(viewMgr, reward.type == RIT_LUCK, static_cast<int8_t>(std::clamp(reward.amount, -128, 127)),
                       frameColour)
            .DoModal();
        break;
    case RIT_PRIMARY_SKILL:
        if (IsPrimarySkill(reward.parameter)) {
            ShowPicture(viewMgr, GameText(PrimarySkillText(reward.parameter)), PrimarySkillHelpText(reward.parameter),
                        spr::PrimarySkill + reward.parameter, frameColour);
        }
        break;
    case RIT_ARTIFACT:
        // The range test stands first so that IsValid is asked about the real id and not a wrapped
        // one.
        if (reward.parameter >= 0 && reward.parameter <= UINT16_MAX &&
            artifacts.IsValid(static_cast<uint16_t>(reward.parameter))) {
            iArtifactInfoDlg(viewMgr, artifacts, static_cast<uint16_t>(reward.parameter), nullptr).DoModal();
        }
        break;
    case RIT_SPELL:
        if (IsSpellId(reward.parameter)) {
            ShowPicture(viewMgr, GameText(SpellNameText(reward.parameter)), SpellDescText(reward.parameter, 0),
                        spr::SpellIcon + reward.parameter, frameColour);
        }
        break;
    case RIT_CREATURES:
        if (IsCreatureType(reward.parameter)) {
            // The dialog gets the address of this local stack, which works because DoModal returns
            // before the stack goes out of scope.
            iArmyStack stack{reward.parameter, reward.amount};
            iCreatureInfoDlg(viewMgr, frameColour, &stack, iStatSet(), false, 0).DoModal();
        }
        break;
    default:
        break;
    }
}
