// SPDX-License-Identifier: GPL-3.0-or-later
// iAIPlayer: a player the computer controls. The computer player's rules derive from it and plug in through
// the world's computer player maker; on its own it plays the plainest turn.
#pragma once

#include "world/iPlayer.h"

class iArmy;
class iHero;
class iMapItemChest;
struct iArmyStack;

class iAIPlayer : public iPlayer
{
public:
    using iPlayer::iPlayer;

    int32_t GetType() const final { return PT_COMPUTER; }

    // The plain computer player moves nobody: its first tick ends its turn.
    void Process(int32_t elapsed) override;
    // The first hero becomes current with a fresh route, the fog is updated, and the timed events are applied
    // unless skipped (as for the first turn of a loaded game). No dialog, no date line.
    void OnStartTurn(bool newWeek, bool skipTimedEvents) override;
    // A capture changes no selection of a computer player.
    void SetCurCastle(iCastle& castle) override;
    // Only objects that came into view count.
    bool HasNewlySeen() const override;

    // Two heroes of the player meet.
    virtual void MeetHeroes(iHero& hero, iHero& other);
    // Any hero left the map during this player's turn (the game object tells it).
    virtual void OnHeroRemoved(iHero& hero);

    // Puts the stack into the army: into the slot of its type or an empty one, else into a slot that merging
    // equal types frees, else in place of the weakest stack when that is worth strictly less. False, with the
    // army unchanged, when the stack stays out.
    static bool AddStack(iArmy& army, const iArmyStack& stack);

    // What a computer hero decides where a human is asked.
    // Buys what the player can pay of the offer into the army; the offer's count becomes the number bought.
    // False, paying nothing, when it buys none. The plain player spends its whole stock.
    virtual bool RecruitStack(iArmy& army, iArmyStack& offer);
    // A hero of level 15 or more takes the chest's gold, a lower one its experience.
    virtual void ChooseChestReward(iHero& hero, const iMapItemChest& chest);
    // The player's goal may have changed (an obelisk uncovered more of the puzzle). The plain player has none.
    virtual void ChooseGoal() {}
    // The player's castle the hero flees to from a lost battle, or null when it has none to go to. The plain
    // computer player takes its first castle that no hero stands in.
    virtual iCastle* FindBestCastle(const iHero& hero);

protected:
    // Buys what the resources given allow of the offer (at most its count) into the army and pays for it from
    // the player's stock; the offer's count becomes the number bought. False, paying nothing, when it buys none.
    bool BuyStack(iArmy& army, iArmyStack& offer, const iResourceSet& available);
};
