// SPDX-License-Identifier: GPL-3.0-or-later
// The adventure map's frames on the 72 x 72 scenario: a whole frame while a hero walks (target: under 0.3 ms),
// the same with the terrain drawn anew (what a frame costs once the view has moved 32 pixels), and one step
// of scrolling.
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iViewMgr.h"
#include "platform/AudioDevice.h"
#include "platform/HeadlessPlatform.h"
#include "platform/WindowMessage.h"
#include "screens/MapEffects.h"
#include "screens/iAdvScreen.h"
#include "shell/iDynBuffer.h"
#include "shell/iSettings.h"
#include "shell/iSfxBank.h"
#include "shell/main/iGame.h"
#include "world/iHero.h"
#include "world/iMapInfo.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The game on the headless platform, past its main menu, with the scenario of four players started.
class RunningGame
{
public:
    RunningGame()
    {
        gSettings.Set(iSettings::HeroSpeed, 0);
        if (!app.Init(platform, "bench", &game, 30, kAppLandscape)) {
            return;
        }
        app.SetViewSink(&mgr);
        // The menu runs inside Init: its Quit row ends it.
        for (const WindowMessageType type : {WindowMessageType::LeftButtonDown, WindowMessageType::LeftButtonUp}) {
            WindowMessage message;
            message.type = type;
            message.x = 160;
            message.y = 195;
            platform.MainWindow()->Post(message);
        }
        iMapInfo info;
        iDynBuffer image;
        info.path = iString::FromUtf8(TARNWICK_BUILT_MAPS "/four_banners.twm");
        ready = game.Init(mgr) && ReadMapImage(info.path, image) && info.Read(image) == MapError::None;
        info.ArrangePlayers();
        ready = ready && game.StartGame(info, true);
    }
    ~RunningGame()
    {
        game.Shutdown();
        app.Close();
    }

    // The current player's hero set out on a long walk along its row.
    iHero* Walk()
    {
        iHero* hero = game.World().GetCurPlayer()->GetCurHero();
        hero->SetTravelPoints(100000);
        for (int32_t d = 12; d > 1; --d) {
            const iPoint goal = hero->GetPos() + iPoint(d, 0);
            hero->MoveTo(goal);
            if (hero->Route().EndsAt(goal)) {
                hero->MoveTo(goal);
                break;
            }
        }
        return hero;
    }

    void Frame(iAdvScreen& screen)
    {
        screen.Invalidate();
        iRect repainted;
        mgr.Compose(repainted);
    }

    HeadlessPlatform platform;
    iGXApp app{std::make_unique<FakeAudioDevice>()};
    iSfxBank sfx{app.GetMixer()};
    iGame game{app, sfx};
    iViewMgr mgr{app, platform.Time()};
    bool ready = false;
};

void BM_WalkingHeroFrame(benchmark::State& state)
{
    RunningGame run;
    if (!run.ready) {
        state.SkipWithError("the game did not start");
        return;
    }
    iAdvScreen& screen = *run.game.GetMapScreen();
    const iHero* hero = run.Walk();
    if (!hero->IsWalking()) {
        state.SkipWithError("no walk");
        return;
    }
    iMapEffect* step = screen.MapView().DetachAnimation(); // half way and held there: the view stays put
    step->Step(step->GetDuration() / 2);
    screen.MapView().SetAnimation(step);
    run.Frame(screen);
    for (auto _ : state) {
        run.Frame(screen);
    }
}
BENCHMARK(BM_WalkingHeroFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTerrainDrawnAnew(benchmark::State& state)
{
    RunningGame run;
    if (!run.ready) {
        state.SkipWithError("the game did not start");
        return;
    }
    iAdvScreen& screen = *run.game.GetMapScreen();
    for (auto _ : state) {
        screen.MapView().InvalidateTerrain();
        run.Frame(screen);
    }
}
BENCHMARK(BM_FrameWithTerrainDrawnAnew)->Unit(benchmark::kMicrosecond);

// One frame's scrolling at the fastest speed and its picture, across the map and back.
void BM_ScrollStep(benchmark::State& state)
{
    RunningGame run;
    if (!run.ready) {
        state.SkipWithError("the game did not start");
        return;
    }
    gSettings.Set(iSettings::MapScroll, 4);
    iAdvScreen& screen = *run.game.GetMapScreen();
    int32_t key = KEY_RIGHT;
    screen.KeyDown(key);
    int32_t frames = 0;
    for (auto _ : state) {
        screen.Process(1966); // 30 ms
        run.Frame(screen);
        if (++frames % 60 == 0) {
            screen.KeyUp(key);
            key = key == KEY_RIGHT ? KEY_LEFT : KEY_RIGHT;
            screen.KeyDown(key);
        }
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);

} // namespace
