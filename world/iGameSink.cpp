// SPDX-License-Identifier: GPL-3.0-or-later
// iGameSink: the answers of a game without screens.
#include "world/iGameSink.h"

#include "world/iArmy.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

// Answers the world's rules at once and shows nothing, so a game can run with nobody at the
// device. Notifications and plain displays have no effect, while questions return a fixed choice
// or one worked out from the arguments. A hero's step and a battle need more than silence: the
// walk is carried on, and the battle record's sides are released. The sink keeps no state between
// calls, so one instance can serve several worlds.
void iGameSink::OnTurnStart(iPlayer&, bool) {}
void iGameSink::ShowHotSeatScreen(iPlayer&, bool) {}
void iGameSink::OnPlayerVanquished(int32_t) {}
void iGameSink::OnDefeat(bool) {}
void iGameSink::OnVictory() {}

void iGameSink::OnHeroStep(iHero& hero, const iPathStep&)
{
    // The walk waits for this call; with an empty body the hero would stay in mid-step.
    hero.Step();
}

void iGameSink::OnHeroStop(iHero&) {}
void iGameSink::OnHeroMoved(iHero&) {}
void iGameSink::OnHeroTeleport(iHero&, const iPoint&, const iPoint&) {}
void iGameSink::OnHeroChanged(iHero&) {}
void iGameSink::OnHeroAdded(iHero&) {}
void iGameSink::OnHeroRemoved(iHero&) {}
void iGameSink::OnCastleAdded(iCastle&) {}
void iGameSink::OnCastleRemoved(iCastle&) {}
void iGameSink::FocusHero(iHero&) {}
void iGameSink::FocusCastle(iCastle&) {}
void iGameSink::AddStatusText(const iString&) {}
void iGameSink::AddFloatText(const iString&, const iPoint&) {}
void iGameSink::ShowVanish(int32_t, const iPoint&) {}
void iGameSink::PlaySound(int32_t) {}
void iGameSink::OpenCastle(iCastle&) {}
void iGameSink::OpenMeeting(iHero&, iHero&) {}
void iGameSink::StartBattle(iBattleInfo& info)
{
    // Whoever takes the record must release its sides, even though no battle is fought and no
    // outcome applied.
    info.DeleteSides();
}
void iGameSink::ShowMessage(const iString&, const iString&, int32_t) {}
void iGameSink::ShowPictureMessage(const iString&, const iString&, int32_t, int32_t) {}

bool iGameSink::AskQuestion(const iString&, const iString&, int32_t)
{
    return true;
}

bool iGameSink::AskFightGuards(const iString&, const iArmy&, int32_t, int32_t)
{
    return true;
}

void iGameSink::ShowRewards(const iString&, const iString&, iHero&, const iDynArray<iReward>&) {}

bool iGameSink::Recruit(iArmyStack&, iArmy&, int32_t)
{
    return false;
}

void iGameSink::MakeRoomInArmy(iHero&, const iArmyStack&) {}

ChestChoice iGameSink::ChooseTreasure(iHero&, const iMapItemChest&)
{
    return ChestChoice::Gold;
}

void iGameSink::ShowArtifactFound(uint16_t, iHero&) {}
void iGameSink::ShowCapturedArtifacts(iHero&, const iDynArray<uint16_t>&) {}
void iGameSink::ShowPuzzleMap(iPlayer&, int32_t) {}
void iGameSink::ShowWitchHut(int32_t, int32_t) {}
void iGameSink::LeaveGuards(iHero&, iOwnable&) {}

int32_t iGameSink::ChooseLevelUpSkill(iHero&, const iLevelUpOffer& offer)
{
    // Offers (3, 5) give 3, (-1, 5) give 5 and (-1, -1) give -1, meaning no skill.
    return offer.first != -1 ? offer.first : offer.second;
}

void iGameSink::ShowNecromancy(int32_t, int32_t, int32_t) {}
void iGameSink::ShowNewWeek(int32_t, const iWeekInfo&) {}
void iGameSink::ShowTimedEvent(int32_t, const iTimedEvent&) {}

iCastle* iGameSink::ChooseCastle(iPlayer& player, int32_t, int32_t)
{
    for (iCastle& castle : player.Castles()) {
        // A hero in a castle replaces it on the object layer, so the cell's object tells whether
        // the castle is occupied. If every castle is, the result is null, as for a cancelled
        // dialog.
        if (!DynamicCast<iHero>(player.World().GetCellObj(castle.GetPos()))) {
            return &castle;
        }
    }
    return nullptr;
}
