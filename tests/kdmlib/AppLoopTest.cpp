// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main loop on the headless platform, driven by its hand-moved clock.
#include "AppFakes.h"
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iGXApp.h"
#include "platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace {

class AppLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.Init(platform, "Tarnwick", &sink, 30, kAppLandscape));
        app.SetViewSink(&views);
    }

    // One pass that takes `milliseconds` in all, counting the 1 ms the pass sleeps.
    bool Pass(uint32_t milliseconds)
    {
        // Cycle itself adds the last millisecond. The argument must be at least 1, since 0 would
        // wrap round to a huge step.
        platform.Time().Advance(milliseconds - 1);
        return app.Cycle();
    }
    void Post(WindowMessageType type)
    {
        WindowMessage message;
        message.type = type;
        platform.MainWindow()->Post(message);
    }
    MemoryScreen& Screen() { return *platform.MainWindow()->OpenedScreen(); }

    // The application is declared last and so destroyed first, while the platform, sink and views
    // it was given still exist.
    HeadlessPlatform platform;
    RecordingSink sink;
    RecordingViews views;
    iGXApp app;
};

} // namespace

TEST(AppElapsed, ConvertsMillisecondsTo1616Seconds)
{
    const struct
    {
        uint32_t ms;
        // Milliseconds times 65536, divided by 1000 and rounded down: 10 gives 655.36 and so 655.
        // 32767 is the largest input whose product still fits in 31 bits; 32768 times 65536 is
        // 2^31, so from there on the result is one second.
        int32_t fixed;
    } cases[] = {{0, 0},
                 {1, 65},
                 {10, 655},
                 {31, 2031},
                 {1000, 65536},
                 {32767, 2147418},
                 {32768, 65536} /* would overflow: one second */,
                 {0xFFFFFFFFu, 65536}};
    for (const auto& c : cases) {
        EXPECT_EQ(iGXApp::ElapsedToFixed(c.ms), c.fixed) << c.ms;
    }
}

TEST_F(AppLoop, ElapsedTimeAcrossATickWrap)
{
    platform.Time().Set(0xFFFFFFF0u);
    ASSERT_TRUE(app.Cycle()); // the first pass only starts the measure
    // The 32-bit clock passes zero between the two passes. A small elapsed time, and not a huge or
    // negative one, shows that the difference is taken modulo 2^32.
    platform.Time().Set(0x10);
    ASSERT_TRUE(app.Cycle());
    ASSERT_EQ(sink.processed.size(), 2u);
    EXPECT_EQ(sink.processed[0], 0);
    EXPECT_EQ(sink.processed[1], iGXApp::ElapsedToFixed(31));
    EXPECT_EQ(views.timers, (std::vector<uint32_t>{0, 31}));
}

TEST_F(AppLoop, TheFirstPassComposesAtOnce)
{
    ASSERT_TRUE(app.Cycle()); // elapsed 0: no frame period has passed, but nothing is on the screen yet
    EXPECT_EQ(views.composes, 1);
    EXPECT_EQ(Screen().FrameCount(), 1u);
    ASSERT_TRUE(Pass(10));
    EXPECT_EQ(views.composes, 1); // from then on the period counts
}

TEST_F(AppLoop, TheFirstFrameWaitsForTheEndOfASuspension)
{
    // The focus is lost before the first pass, so the frame that would be due at once is held
    // back.
    Post(WindowMessageType::FocusLost);
    ASSERT_TRUE(app.Cycle());
    ASSERT_TRUE(Pass(5));
    EXPECT_EQ(views.composes, 0);
    Post(WindowMessageType::FocusGained);
    ASSERT_TRUE(Pass(5));
    // Only 5 ms have gone by since the last pass, less than the period, so this is the first frame
    // still being owed and not a timed one.
    EXPECT_EQ(views.composes, 1);
}

TEST_F(AppLoop, ComposesOnEveryFourthTenMillisecondPass)
{
    ASSERT_TRUE(app.Cycle()); // elapsed 0; the first frame
    std::vector<int> composedOn;
    for (int pass = 1; pass <= 12; ++pass) {
        const int before = views.composes;
        ASSERT_TRUE(Pass(10));
        if (views.composes != before) {
            composedOn.push_back(pass);
        }
    }
    // 10 + 10 + 10 = 30 is not more than the 30 ms period; the fourth pass makes 40.
    EXPECT_EQ(composedOn, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(Screen().FrameCount(), 1u + 3u);
    EXPECT_EQ(sink.processed.size(), 13u); // Process runs on every pass
    EXPECT_EQ(sink.processed.back(), 655);
}

TEST_F(AppLoop, FlipsOnlyWhenTheCompositionRepaintedSomething)
{
    views.dirty = false;
    ASSERT_TRUE(app.Cycle());
    for (int pass = 0; pass < 8; ++pass) {
        ASSERT_TRUE(Pass(10));
    }
    // The period starts again after a composition that repainted nothing; otherwise every pass
    // after the fourth would compose.
    EXPECT_EQ(views.composes, 1 + 2); // the first pass, then the fourth and eighth
    EXPECT_EQ(Screen().FrameCount(), 0u);
}

TEST_F(AppLoop, SuspendedPassesNeitherProcessNorComposeButStillRouteInput)
{
    ASSERT_TRUE(app.Cycle()); // the first frame
    // Cleared after the first frame, so that the counts below belong to the suspension and the
    // return from it.
    views.composes = 0;
    const uint32_t frames = Screen().FrameCount();
    Post(WindowMessageType::FocusLost);
    Post(WindowMessageType::FocusLost);
    WindowMessage tap;
    tap.type = WindowMessageType::LeftButtonDown;
    tap.x = 3;
    tap.y = 4;
    platform.MainWindow()->Post(tap);
    ASSERT_TRUE(Pass(50));
    EXPECT_TRUE(app.IsSuspended());
    // The second loss of focus, while already suspended, is not passed on to the game or the
    // screen.
    EXPECT_EQ(sink.suspends, 1);
    EXPECT_EQ(Screen().SuspendCount(), 1u);
    for (int pass = 0; pass < 10; ++pass) {
        ASSERT_TRUE(Pass(50));
    }
    // The one entry is from the pass before the suspension. The eleven suspended passes added
    // none.
    EXPECT_EQ(sink.processed.size(), 1u);
    EXPECT_EQ(views.timers.size(), 1u);
    EXPECT_EQ(views.composes, 0);
    ASSERT_EQ(views.events.size(), 1u);
    EXPECT_EQ(views.events[0].type, EVT_PEN_DOWN);

    Post(WindowMessageType::Paint); // answered without painting while suspended
    ASSERT_TRUE(Pass(10));
    EXPECT_EQ(Screen().FrameCount(), frames);

    Post(WindowMessageType::FocusGained);
    ASSERT_TRUE(Pass(50));
    EXPECT_FALSE(app.IsSuspended());
    EXPECT_EQ(sink.resumes, 1);
    EXPECT_EQ(Screen().ResumeCount(), 1u);
    EXPECT_EQ(sink.processed.size(), 2u);
    // The 50 ms of this pass are more than the period, so the picture is back on the first pass
    // after the return.
    EXPECT_EQ(views.composes, 1);
}

TEST_F(AppLoop, PaintShowsTheBackBufferAgain)
{
    ASSERT_TRUE(app.Cycle()); // the first frame
    Post(WindowMessageType::Paint);
    ASSERT_TRUE(Pass(2)); // too early for a frame of its own
    // One frame from the first pass and one from the paint message. At 2 ms the period cannot have
    // brought a second one.
    EXPECT_EQ(Screen().FrameCount(), 2u);
}

TEST_F(AppLoop, ExitEndsRunAfterTheCurrentPass)
{
    int passes = 0;
    sink.onProcess = [&] {
        if (++passes == 3) {
            app.Exit();
        }
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(passes, 3);
    // Exit ends this one Run and leaves nothing behind, unlike a closed window, whose quit stays
    // pending.
    EXPECT_FALSE(app.IsQuitPending());
}

TEST_F(AppLoop, ClosingTheWindowUnwindsEveryLoopAndEndsRunWithZero)
{
    // A modal loop opened from the game's Process, as a dialog would run one.
    int innerLoops = 0;
    bool innerEnded = false;
    sink.onProcess = [&] {
        // Only the first call opens the inner loop; the counter keeps a further Process call from
        // nesting another one inside it.
        if (innerLoops++ == 0) {
            Post(WindowMessageType::Close);
            while (app.Cycle()) {
            }
            innerEnded = true;
        }
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(innerEnded);
    EXPECT_TRUE(app.IsQuitPending());
    EXPECT_FALSE(app.Cycle()); // the quit stays pending for every later loop
    // The inner loop ended before it got to Process, and the outer one did not start another pass,
    // so only the first call is recorded.
    EXPECT_EQ(sink.processed.size(), 1u);
}

TEST_F(AppLoop, CloseStopsThePlatform)
{
    EXPECT_TRUE(platform.IsStarted());
    app.Close();
    EXPECT_FALSE(platform.IsStarted());
    EXPECT_FALSE(app.IsInitialised());
    EXPECT_FALSE(app.Cycle());
}

TEST(AppInit, FailsCleanlyWhenThePlatformCannotStart)
{
    HeadlessPlatform platform;
    // The failure applies to the next start only, so it has to be ordered before Init.
    platform.FailNextStart();
    RecordingSink sink;
    iGXApp app;
    EXPECT_FALSE(app.Init(platform, "Tarnwick", &sink, 30, kAppLandscape));
    EXPECT_FALSE(app.IsInitialised());
    EXPECT_EQ(app.GetSink(), nullptr);
    EXPECT_FALSE(app.Cycle());
}

TEST(AppInit, UndoesWhatItOpenedWhenTheWindowCannotBeMade)
{
    HeadlessPlatform platform;
    // Here the platform does start and the window fails after it, so Init has to take back a step
    // that already succeeded.
    platform.FailNextWindow();
    RecordingSink sink;
    iGXApp app;
    EXPECT_FALSE(app.Init(platform, "Tarnwick", &sink, 30, kAppLandscape));
    EXPECT_FALSE(app.IsInitialised());
    EXPECT_FALSE(platform.IsStarted());
    EXPECT_EQ(app.GetSink(), nullptr);
    EXPECT_EQ(app.GetMainWnd().GetWindow(), nullptr);
    EXPECT_FALSE(app.Cycle());
    // Nothing is left half open: the next start succeeds.
    EXPECT_TRUE(app.Init(platform, "Tarnwick", &sink, 30, kAppLandscape));
    EXPECT_TRUE(platform.IsStarted());
}

TEST(AppInit, HandsTheWideScreenFlagOnWithoutStoringIt)
{
    HeadlessPlatform platform;
    iGXApp app;
    ASSERT_TRUE(app.Init(platform, "Tarnwick", nullptr, 30, kAppLandscape | kAppFlipped));
    EXPECT_EQ(app.Flags(), kAppLandscape | kAppFlipped);
    // Input and display get the wide screen flag on top of the two passed in, while Flags() keeps
    // exactly what the caller gave.
    EXPECT_EQ(app.GetInput().Flags(), kAppLandscape | kAppFlipped | kAppWideScreen);
    EXPECT_EQ(app.GetDisplay().Flags(), kAppLandscape | kAppFlipped | kAppWideScreen);
    EXPECT_EQ(app.GetDisplay().GetSurface().GetSize(), iSize(320, 240));
}

TEST(AppSound, TheMixerRunsOnlyWithItsFlagAndStopsBeforeThePlatform)
{
    {
        HeadlessPlatform platform;
        auto device = std::make_unique<FakeAudioDevice>();
        // The application takes over the device, so a plain pointer is kept for reading its
        // counters. It is good only as long as the application lives.
        FakeAudioDevice* audio = device.get();
        iGXApp app(std::move(device));
        ASSERT_TRUE(app.Init(platform, "Tarnwick", nullptr, 30, kAppLandscape));
        EXPECT_FALSE(app.GetMixer().IsRunning());
        // Without the sound flag the device is not even opened.
        EXPECT_EQ(audio->opens, 0);
    }
    HeadlessPlatform platform;
    auto device = std::make_unique<FakeAudioDevice>();
    FakeAudioDevice* audio = device.get();
    iGXApp app(std::move(device));
    ASSERT_TRUE(app.Init(platform, "Tarnwick", nullptr, 30, kAppLandscape | kAppSound));
    EXPECT_TRUE(app.GetMixer().IsRunning());
    app.Suspend();
    app.Resume(); // the mixer is started afresh
    // One opening from Init and one from Resume.
    EXPECT_EQ(audio->opens, 2);
    EXPECT_TRUE(app.GetMixer().IsRunning());
    app.Close();
    EXPECT_FALSE(app.GetMixer().IsRunning());
    EXPECT_FALSE(platform.IsStarted());
}

TEST(AppSound, NoAudioDeviceMeansSilenceNotAFailedStart)
{
    HeadlessPlatform platform;
    auto device = std::make_unique<FakeAudioDevice>();
    // Has to be set before the device is moved into the application.
    device->available = false;
    iGXApp app(std::move(device));
    // A missing device does not fail the start. The mixer just stays stopped, even though its flag
    // is set.
    EXPECT_TRUE(app.Init(platform, "Tarnwick", nullptr, 30, kAppLandscape | kAppSound));
    EXPECT_FALSE(app.GetMixer().IsRunning());
}
