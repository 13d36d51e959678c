// SPDX-License-Identifier: GPL-3.0-or-later
// The hero's header line and frame colour.
#include "dialogs/HeroLabels.h"

#include "shell/iTextMgr.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

constexpr int32_t cLevelText = 53; // "Level"

} // namespace

iString HeroTitleText(const iHero& hero)
{
    return iString(u"#S0#FEEE%s#S2#FAFF %s #S0#FEEE%s %d", GameText(HeroClassText(hero.GetClass())), hero.GetName(),
                   GameText(cLevelText), hero.GetLevel());
}

int32_t HeroFrameColour(const iHero& hero)
{
    return hero.GetOwner() ? hero.GetOwner()->GetId() : -1;
}
