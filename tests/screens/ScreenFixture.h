// SPDX-License-Identifier: GPL-3.0-or-later
// The screen tests' common ground: the dialog tests' headless application and media, and a game host whose
// world is a small map the test builds or a scenario of the game.
#pragma once

#include "dialogs/DialogFixture.h"
#include "dialogs/iGameHost.h"
#include "shell/iDynBuffer.h"
#include "shell/iSettings.h"
#include "world/PlayWorld.h"
#include "world/iMapInfo.h"

#include <string>
#include <vector>

// Records what the views ask of the game object.
class TestHost final : public iGameHost
{
public:
    explicit TestHost(iGameWorld& world) : m_world(world) {}

    iGameWorld& World() override { return m_world; }
    void SwitchView(int32_t view) override { switches.push_back(view); }
    void ReturnFromView(int32_t view) override { returns.push_back(view); }
    int32_t GetCurrentView() const override { return current; }
    bool StartGame(const iMapInfo& info, bool newGame) override
    {
        started.push_back(info.name.ToUtf8() + (newGame ? " new" : " loaded"));
        return startResult;
    }
    void EndGame(bool) override { ++ended; }
    void RequestMainMenu() override { ++menuRequests; }
    void RequestQuit() override { ++quits; }

    std::vector<int32_t> switches;
    std::vector<int32_t> returns;
    std::vector<std::string> started;
    int32_t current = GV_ADVENTURE;
    bool startResult = true;
    int32_t ended = 0, menuRequests = 0, quits = 0;

private:
    iGameWorld& m_world;
};

class ScreenTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        SetGameHost(&host);
        // The key functions as a new player has them.
        gSettings.SetKey(iSettings::HelpMode, KEY_START);
        gSettings.SetKey(iSettings::HandMode, KEY_BUTTON1);
        gSettings.SetKey(iSettings::SurveyMap, KEY_BUTTON2);
        gSettings.SetKey(iSettings::Minimize, KEY_BUTTON3);
        gSettings.SetKey(iSettings::MakeScreenshot, iSettings::cNoKey);
    }
    void TearDown() override
    {
        SetGameHost(nullptr);
        DialogTest::TearDown();
    }

    // Composes the main view (and anything over it) into the back buffer.
    void Compose()
    {
        iRect repainted;
        mgr.Compose(repainted);
    }

    playworld::PlayWorld play{40, 40};
    TestHost host{play.world};
};

// A scenario of the game read as the game object reads it, into the world of the built game data.
class ScenarioWorld
{
public:
    explicit ScenarioWorld(const char* file)
    {
        iDynBuffer image;
        const iString path = iString::FromUtf8(std::string(TARNWICK_BUILT_MAPS "/") + file);
        EXPECT_TRUE(ReadMapImage(path, image));
        EXPECT_EQ(info.Read(image), MapError::None);
        info.path = path;
        info.ArrangePlayers();
        world.SetClock({[] { return 1u; }, [] { return 220'000'000u; }});
        EXPECT_TRUE(world.Load(info, image));
        world.BuildPassMap();
        world.StartFirstTurn(info.currentPlayer, false);
    }
    ~ScenarioWorld()
    {
        world.Clear();
        BuiltGameData().ReleaseHeroPool();
    }

    iMapInfo info;
    iGameWorld world{BuiltGameData()};
};
