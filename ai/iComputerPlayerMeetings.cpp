// SPDX-License-Identifier: GPL-3.0-or-later
// iComputerPlayer: meetings of two own heroes, in which the main hero takes the best troops and artifacts.
#include "ai/iComputerPlayer.h"

#include "world/RedistributeArmies.h"
#include "world/iGameData.h"
#include "world/iHero.h"

namespace {

constexpr uint32_t cMeetingFlags = RF_VALUE | RF_SPEED | RF_KEEP_ONE;

// Four fifths of the two armies' strength, rounded up: what the main hero takes.
int64_t MainHeroShare(const iArmy& main, const iArmy& other)
{
    const int64_t sum = main.Strength() + other.Strength();
    return sum - sum / 5;
}

} // namespace

bool iComputerPlayer::WantsMeeting(const iHero& hero, const iHero& other) const
{
    const iHero* main = m_mainHero;
    if (!main || (&hero != main && &other != main)) {
        return false;
    }
    const iHero& rest = &hero == main ? other : hero;
    iArmy mainArmy = main->Army();
    iArmy restArmy = rest.Army();
    RedistributeArmies(mainArmy, restArmy, cMeetingFlags, MainHeroShare(mainArmy, restArmy));
    if (mainArmy.Strength() > main->Army().Strength()) {
        return true;
    }
    const iArtifactMgr& artifacts = World().GetData().GetArtifacts();
    iDynArray<uint16_t> offered;
    rest.Artifacts().ListAll(offered);
    for (uint16_t artifact : offered) {
        if (main->Artifacts().CanImproveWith(artifacts, artifact)) {
            return true;
        }
    }
    return false;
}

void iComputerPlayer::MeetHeroes(iHero& hero, iHero& other)
{
    iHero* main = m_mainHero;
    if (!main || (&hero != main && &other != main)) {
        return;
    }
    iHero& rest = &hero == main ? other : hero;
    RedistributeArmies(main->Army(), rest.Army(), cMeetingFlags, MainHeroShare(main->Army(), rest.Army()));
    const iArtifactMgr& artifacts = World().GetData().GetArtifacts();
    main->DumpArtifacts(artifacts);
    rest.DumpArtifacts(artifacts);
    // The main hero wears the best of both heroes' artifacts, the other the best of what the main hero has no
    // use for, and the main hero carries the rest.
    iDynArray<uint16_t> pile;
    main->Artifacts().TakeAll(artifacts, pile);
    rest.Artifacts().TakeAll(artifacts, pile);
    for (uint16_t artifact : pile) {
        main->Artifacts().EquipBest(artifacts, artifact);
    }
    pile.Clear();
    main->Artifacts().TakeBackpack(pile);
    for (uint16_t artifact : pile) {
        rest.Artifacts().EquipBest(artifacts, artifact);
    }
    pile.Clear();
    rest.Artifacts().TakeBackpack(pile);
    for (uint16_t artifact : pile) {
        main->Artifacts().AddToBackpack(artifact);
    }
    main->DumpArtifacts(artifacts);
    rest.DumpArtifacts(artifacts);
}
