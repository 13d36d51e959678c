// SPDX-License-Identifier: GPL-3.0-or-later
// iGameSink: everything the world's rules ask of the game object, its views and its dialogs, in one interface.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"

#include <cstdint>

struct iBattleInfo;
class iCastle;
class iHero;
class iMapItemChest;
class iOwnable;
class iPlayer;
class iArmy;
struct iArmyStack;
struct iPathStep;
struct iReward;
struct iTimedEvent;
struct iWeekInfo;

// A level-up offer: the primary skill raised (0 to 3) and up to two secondary skills offered (-1 none).
struct iLevelUpOffer
{
    int32_t primary = -1;
    int32_t first = -1;
    int32_t second = -1;
};

// What the treasure chest dialog lets the player take.
enum class ChestChoice
{
    Gold,
    Experience,
};

// The world calls up the game object (view switches, animations, sounds, the battle launcher) and the dialogs
// its rules open only through this interface; the game object implements it. Every operation has the answer
// a game without screens gives: a message is shown nowhere, a step is taken at once, a question is answered
// by a fixed rule stated at the operation. Tests and the headless driver override what they watch.
//
// One sink is installed in the world (iGameWorld::SetSink); the rules reach it through the world.
class iGameSink
{
public:
    virtual ~iGameSink() = default;

    // Turns and the end of the game.
    // The player's turn begins; isActive: it is the human at the device.
    virtual void OnTurnStart(iPlayer& player, bool isActive);
    // Hot seat: another human takes the device, because its turn begins or because it is attacked.
    virtual void ShowHotSeatScreen(iPlayer& player, bool underAttack);
    virtual void OnPlayerVanquished(int32_t playerId);
    // The active human lost; backToMenu: no other human is left, so the game ends.
    virtual void OnDefeat(bool backToMenu);
    // One player is left.
    virtual void OnVictory();

    // The hero's walk.
    // The hero starts walking the step; the game object shows it and then calls iHero::Step again. Taken at
    // once here.
    virtual void OnHeroStep(iHero& hero, const iPathStep& step);
    virtual void OnHeroStop(iHero& hero);
    // The hero arrived at a new cell.
    virtual void OnHeroMoved(iHero& hero);
    // The hero travelled through a gate or by a spell.
    virtual void OnHeroTeleport(iHero& hero, const iPoint& from, const iPoint& to);
    // Something about the hero changed that its views show (after a battle).
    virtual void OnHeroChanged(iHero& hero);

    // The player's lists changed.
    virtual void OnHeroAdded(iHero& hero);
    virtual void OnHeroRemoved(iHero& hero);
    virtual void OnCastleAdded(iCastle& castle);
    virtual void OnCastleRemoved(iCastle& castle);

    // The map view.
    virtual void FocusHero(iHero& hero);
    virtual void FocusCastle(iCastle& castle);
    // A status line that fades out.
    virtual void AddStatusText(const iString& text);
    // A text that rises from a map cell.
    virtual void AddFloatText(const iString& text, const iPoint& cell);
    // The sprite fades out at the cell (an object leaves the map).
    virtual void ShowVanish(int32_t sprite, const iPoint& cell);
    // Plays a sound effect once.
    virtual void PlaySound(int32_t sound);

    // Other views.
    // The castle screen for the castle the hero entered.
    virtual void OpenCastle(iCastle& castle);
    // The meeting screen of two heroes of one owner.
    virtual void OpenMeeting(iHero& hero, iHero& other);

    // The battle launcher. The record names both sides, which the launcher deletes once the outcome has been
    // applied (iBattleInfo::DeleteSides). Here no battle is fought and nothing changes.
    virtual void StartBattle(iBattleInfo& info);

    // Dialogs. A frame colour is a player id, or -1 for the neutral frame.
    virtual void ShowMessage(const iString& title, const iString& text, int32_t frameColour);
    virtual void ShowPictureMessage(const iString& title, const iString& text, int32_t sprite, int32_t frameColour);
    // Yes or No; answered Yes here.
    virtual bool AskQuestion(const iString& title, const iString& text, int32_t frameColour);
    // "Do you wish to fight the guards?" (listing mode 1: counts as words, 2: exact counts); answered Yes here.
    virtual bool AskFightGuards(const iString& name, const iArmy& guards, int32_t frameColour, int32_t listingMode);
    // Shows the rewards (it does not apply them).
    virtual void ShowRewards(const iString& title, const iString& text, iHero& hero, const iDynArray<iReward>& rewards);
    // The player buys creatures of the offer into the army and pays; the offer's count is then what is left.
    // False when the dialog was cancelled. Buys nothing and cancels here.
    virtual bool Recruit(iArmyStack& offer, iArmy& army, int32_t playerId);
    // The army has no room for the offered stack: the player may make room. Nothing moves here.
    virtual void MakeRoomInArmy(iHero& hero, const iArmyStack& offered);
    // Gold or experience from a chest; gold here.
    virtual ChestChoice ChooseTreasure(iHero& hero, const iMapItemChest& chest);
    virtual void ShowArtifactFound(uint16_t artifact, iHero& hero);
    // The artifacts the hero won in a battle.
    virtual void ShowCapturedArtifacts(iHero& hero, const iDynArray<uint16_t>& artifacts);
    virtual void ShowPuzzleMap(iPlayer& player, int32_t newPieces);
    virtual void ShowWitchHut(int32_t skill, int32_t frameColour);
    // The player moves creatures between the hero's army and the construction's guards. Nothing moves here.
    virtual void LeaveGuards(iHero& hero, iOwnable& construction);
    // The secondary skill the player picks, -1 when none was offered; the first one offered here.
    virtual int32_t ChooseLevelUpSkill(iHero& hero, const iLevelUpOffer& offer);
    virtual void ShowNecromancy(int32_t playerId, int32_t creature, int32_t count);
    virtual void ShowNewWeek(int32_t playerId, const iWeekInfo& week);
    virtual void ShowTimedEvent(int32_t playerId, const iTimedEvent& event);
    // One of the player's castles on whose cell no hero stands, or null when cancelled; the first such
    // castle here.
    virtual iCastle* ChooseCastle(iPlayer& player, int32_t titleText, int32_t confirmText);
};
