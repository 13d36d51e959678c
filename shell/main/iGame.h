// SPDX-License-Identifier: GPL-3.0-or-later
// iGame: the game object. It holds the game data, the world and its ambient sounds, owns the seven game views
// of which one is on screen, starts and ends games, and turns what the world reports (a hero steps, a turn
// begins, a battle starts, the game is won or lost) into view changes, animations, sounds and dialogs.
#pragma once

#include "dialogs/iGameHost.h"
#include "dialogs/iSettingsDlg.h"
#include "kdmlib/iAppSink.h"
#include "kdmlib/iDynArray.h"
#include "shell/main/iAmbientSound.h"
#include "world/iGameData.h"
#include "world/iGameSink.h"
#include "world/iGameWorld.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class iAdvScreen;
class iInteractiveBattle;
class iGXApp;
class iSfxBank;
class iView;
class iViewMgr;

class iGame final : public iAppSink, public iGameSink, public iGameHost, public iSettingsEffects
{
public:
    iGame(iGXApp& app, iSfxBank& sfx);
    ~iGame() override;
    iGame(const iGame&) = delete;
    iGame& operator=(const iGame&) = delete;

    // Loads the game data (false on failure, after its loader's message), then resumes the game left by the
    // last exit or runs the main menu, inside this call, until a game starts or the user quits.
    bool Init(iViewMgr& viewMgr);
    // The game running at the end of the program is kept in the resume file; false when it could not be
    // written (true when there was no game).
    bool WriteResumeFile() override;
    // Ends a running game and deletes every view, while the view manager still exists.
    void Shutdown();
    // "lastses.tws" in the Save folder.
    static iString ResumeFilePath();

    // The application's callbacks.
    void Process(int32_t elapsed) override;
    void KeyDown(int32_t key) override;
    void KeyUp(int32_t key) override;
    void OnSuspend() override;
    void OnResume() override;

    // The views and games, as the views and dialogs reach them.
    iGameWorld& World() override { return m_world; }
    void SwitchView(int32_t view) override;
    void ReturnFromView(int32_t view) override;
    int32_t GetCurrentView() const override { return m_currentView; }
    bool StartGame(const iMapInfo& info, bool newGame) override;
    void EndGame(bool showMenu) override;
    void RequestMainMenu() override { m_mainMenuRequest = 1; }
    void RequestQuit() override;
    iSettingsEffects* SettingsEffects() override { return this; }

    // What the settings change in the running game.
    void ReloadSounds() override;
    void RestartAmbientSounds() override;
    void StopAmbientSounds() override;
    void OnMapGridChanged() override;

    // Makes a game view when it is switched to from `previous`; the screens of the combat, castle, hero,
    // meeting and overview plug in here (the hero and meeting screens from the start). Without a maker a view
    // stays unavailable (the current one stays).
    using iViewMaker = std::function<iView*(iViewMgr& viewMgr, int32_t previous)>;
    void SetViewMaker(int32_t view, iViewMaker maker);

    iGameData& Data() { return m_data; }
    iAmbientSound& Ambient() { return m_ambient; }
    iView* GetView(int32_t view) const;
    // The adventure screen while it exists.
    iAdvScreen* GetMapScreen() const { return m_mapScreen; }
    bool IsInitialised() const { return m_initialised != 0; }
    int32_t GetWalkVoice() const { return m_walkVoice; }
    // Deletes every view; unloads the game data once Init had loaded it.
    void DeleteViews();

    // What the world reports and asks.
    void OnTurnStart(iPlayer& player, bool isActive) override;
    void ShowHotSeatScreen(iPlayer& player, bool underAttack) override;
    void OnPlayerVanquished(int32_t playerId) override;
    void OnDefeat(bool backToMenu) override;
    void OnVictory() override;
    void OnHeroStep(iHero& hero, const iPathStep& step) override;
    void OnHeroStop(iHero& hero) override;
    void OnHeroMoved(iHero& hero) override;
    void OnHeroTeleport(iHero& hero, const iPoint& from, const iPoint& to) override;
    // After a battle the adventure screen's bars show the hero as the battle left it.
    void OnHeroChanged(iHero& hero) override;
    void OnHeroAdded(iHero& hero) override;
    void OnHeroRemoved(iHero& hero) override;
    void OnCastleAdded(iCastle& castle) override;
    void OnCastleRemoved(iCastle& castle) override;
    void FocusHero(iHero& hero) override;
    // Also shows the castle on the castle screen while that is current.
    void FocusCastle(iCastle& castle) override;
    // A hero entered one of its owner's castles: the castle screen, on the castle the owner now has current.
    void OpenCastle(iCastle& castle) override;
    void AddStatusText(const iString& text) override;
    void AddFloatText(const iString& text, const iPoint& cell) override;
    void ShowVanish(int32_t sprite, const iPoint& cell) override;
    void PlaySound(int32_t sound) override;
    // Readies both sides' owners and starts the battle: on the combat screen when a human takes part and
    // Quick Combat is off, else fought automatically at once (with the result dialog when a human watches).
    void StartBattle(iBattleInfo& info) override;
    // The interactive battle being fought, or null.
    iInteractiveBattle* GetBattle() const { return m_battle.get(); }
    void ShowMessage(const iString& title, const iString& text, int32_t frameColour) override;
    void ShowPictureMessage(const iString& title, const iString& text, int32_t sprite, int32_t frameColour) override;
    bool AskQuestion(const iString& title, const iString& text, int32_t frameColour) override;
    bool AskFightGuards(const iString& name, const iArmy& guards, int32_t frameColour, int32_t listingMode) override;
    ChestChoice ChooseTreasure(iHero& hero, const iMapItemChest& chest) override;
    void ShowArtifactFound(uint16_t artifact, iHero& hero) override;
    void ShowNecromancy(int32_t playerId, int32_t creature, int32_t count) override;
    void ShowCapturedArtifacts(iHero& hero, const iDynArray<uint16_t>& artifacts) override;
    void ShowPuzzleMap(iPlayer& player, int32_t newPieces) override;
    void ShowNewWeek(int32_t playerId, const iWeekInfo& week) override;
    void ShowTimedEvent(int32_t playerId, const iTimedEvent& event) override;
    iCastle* ChooseCastle(iPlayer& player, int32_t titleText, int32_t confirmText) override;
    bool Recruit(iArmyStack& offer, iArmy& army, int32_t playerId) override;
    // The hero screens and dialogs (iGameHeroes.cpp).
    void OpenMeeting(iHero& hero, iHero& other) override;
    int32_t ChooseLevelUpSkill(iHero& hero, const iLevelUpOffer& offer) override;
    void ShowRewards(const iString& title, const iString& text, iHero& hero,
                     const iDynArray<iReward>& rewards) override;
    void MakeRoomInArmy(iHero& hero, const iArmyStack& offered) override;
    void ShowWitchHut(int32_t skill, int32_t frameColour) override;
    void LeaveGuards(iHero& hero, iOwnable& construction) override;

private:
    // The castle screen, while it is current, shows the castle.
    void ShowOnCastleScreen(iCastle& castle);
    // The hero screen and the meeting screen, as the views they are made as.
    void AddHeroScreenMakers();
    // While the hero screen is current it shows the active player's selected hero; false when there is none.
    bool ShowSelectedHeroScreen();
    // The view the id names (the adventure screen that exists, any other made anew); null for a view this
    // game cannot show yet.
    iView* MakeView(int32_t view, int32_t previous);
    // Views that were switched away from are deleted at the start of a later pass without a dialog, so a view
    // may switch away from inside its own code.
    void DeleteRetired();
    void SetCurrent(int32_t view, iView* shown);
    // Hidden from the active player: a cell no corner of which it sees now.
    bool IsHidden(const iPoint& cell) const;
    bool IsActive(const iHero& hero) const;
    void UpdateWalkSound(const iPathStep& step);
    void StopWalkSound();
    // Shows which file failed to load and why.
    void ReportLoadError(const iString& path, MapError error);
    void ResumeLastGame();
    // Interactive battles that have ended go once no code of theirs runs any more.
    void DeleteEndedBattles();
    // The game ends under a running battle: the battle goes without touching the world.
    void AbandonBattle();

    iGXApp& m_app;
    iSfxBank& m_sfx;
    iViewMgr* m_viewMgr = nullptr;
    uint8_t m_mainMenuRequest = 0;
    iGameData m_data;
    iGameWorld m_world{m_data};
    iAmbientSound m_ambient;
    uint8_t m_initialised = 0;
    int32_t m_walkVoice = -1;
    int16_t m_walkSound = -1;
    iAdvScreen* m_mapScreen = nullptr;
    std::array<iView*, GV_COUNT> m_views{};
    std::array<iViewMaker, GV_COUNT> m_makers;
    int32_t m_currentView = GV_NONE;
    iDynArray<iView*> m_retired; // off the screen, deleted by the next pass without a dialog
    std::unique_ptr<iInteractiveBattle> m_battle;
    std::vector<std::unique_ptr<iInteractiveBattle>> m_endedBattles; // deleted by the next pass without a dialog
};
