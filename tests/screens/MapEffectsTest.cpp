// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the map effects' timing on the manual clock of 16.16 seconds: a hero's steps, fading sprites, the
// cross-fade, and the map view running them one after another.
#include "ScreenFixture.h"

#include "screens/MapEffects.h"
#include "screens/iMapView.h"
#include "shell/iSettings.h"

namespace {

struct CountingListener : iAnimListener
{
    int ends = 0;
    void OnAnimationEnd() override { ++ends; }
};

class MapEffectsTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        player = &play.Player(0);
        hero = &play.Hero(*player, {10, 10});
        play.Start();
        play.world.StartFirstTurn(0, true);
    }

    // A route to the cell, planned and stored in the hero.
    void RouteTo(const iPoint& cell)
    {
        hero->MoveTo(cell);
        ASSERT_FALSE(hero->Route().IsEmpty());
        hero->SetFacing(uint8_t(FacingToward(hero->Route())));
    }

    iPlayer* player = nullptr;
    iHero* hero = nullptr;
    CountingListener listener;
};

TEST_F(MapEffectsTest, StepTimesFollowTheHeroSpeedAndTheStepsDirection)
{
    struct Case
    {
        int32_t speed;
        int32_t straight;
        int32_t diagonal;
    };
    const Case cases[] = {{0, 13107, 19660}, {1, 10922, 16384}, {2, 9362, 14043}, {3, 7281, 10922}, {4, 5957, 8936}};
    for (const Case& c : cases) {
        gSettings.Set(iSettings::HeroSpeed, c.speed);
        RouteTo({11, 10}); // right neighbour: the same row
        EXPECT_EQ(iHeroMoveEffect(&listener, *hero).GetDuration(), c.straight) << c.speed;
        RouteTo({11, 11}); // straight down the screen: column and row change
        EXPECT_EQ(iHeroMoveEffect(&listener, *hero).GetDuration(), c.diagonal) << c.speed;
    }
    gSettings.Set(iSettings::HeroSpeed, 2);
}

TEST_F(MapEffectsTest, AStepGoesFromTheCellToItsNeighbourWithoutAJump)
{
    gSettings.Set(iSettings::HeroSpeed, 2);
    RouteTo({11, 11});
    iHeroMoveEffect step(&listener, *hero);
    int32_t frame = 0;
    iPoint offset;
    step.GetFrameAndOffset(frame, offset);
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(offset, iPoint(0, 0));
    step.Step(step.GetDuration() / 2);
    EXPECT_EQ(step.GetOffset(), iPoint(0, 10));
    EXPECT_EQ(listener.ends, 0);
    step.Step(step.GetDuration() - step.GetProgress());
    EXPECT_EQ(step.GetOffset(), StepOffset(hero->GetFacing()));
    EXPECT_EQ(step.GetOffset(), iPoint(0, 20));
    EXPECT_EQ(listener.ends, 1);
}

TEST_F(MapEffectsTest, WalkFramesCycleFromOneToEight)
{
    RouteTo({11, 10});
    iHeroMoveEffect step(&listener, *hero);
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < 12; ++i) {
        int32_t frame = 0;
        iPoint offset;
        step.GetFrameAndOffset(frame, offset);
        frames.push_back(frame);
        ASSERT_GE(frame, 1);
        ASSERT_LE(frame, 8);
        step.Step(1000);
    }
    EXPECT_EQ(frames.front(), 1);
    EXPECT_NE(frames.back(), 1);
}

TEST(MapEffects, AFadeOutGoesFrom63To0)
{
    CountingListener listener;
    iFadeOutEffect fade(&listener, 1361, 3, 4);
    EXPECT_EQ(fade.GetDuration(), 14563);
    EXPECT_EQ(fade.GetCell(), iPoint(3, 4));
    uint32_t sprite = 0;
    uint8_t alpha = 0;
    fade.GetSpriteAndAlpha(sprite, alpha);
    EXPECT_EQ(sprite, 1361u);
    EXPECT_EQ(alpha, 63);
    fade.Step(14563 / 2);
    fade.GetSpriteAndAlpha(sprite, alpha);
    EXPECT_EQ(alpha, 33); // 64 x 7282 / 14563, rounded up
    fade.Step(14563 - fade.GetProgress());
    fade.GetSpriteAndAlpha(sprite, alpha);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(listener.ends, 1);
}

TEST(MapEffects, ACrossFadeShowsTheOldPictureFirstAndLetsTheNewOneThrough)
{
    CountingListener listener;
    iDib old(iSize(4, 4), iPixelFormat::RGB565);
    old.Fill(0xFFFF);
    iCrossFadeEffect fade(&listener, old);
    EXPECT_TRUE(fade.IsScreenWide());
    EXPECT_EQ(fade.GetCell(), cInvalidPoint);
    iDib target(iSize(4, 4), iPixelFormat::RGB565);
    target.Fill(0x0000);
    fade.Draw(target);
    EXPECT_EQ(*target.GetPtr(), 0xFFFF);
    fade.Step(0x4000);
    EXPECT_EQ(fade.GetAlpha(), 128);
    fade.Step(0x4000);
    EXPECT_EQ(fade.GetAlpha(), 0);
    EXPECT_EQ(listener.ends, 1);
}

TEST(MapEffects, AnEffectWithoutDurationEndsAtItsFirstUpdate)
{
    CountingListener listener;
    iMapEffect effect(&listener, 0, iPoint(1, 1));
    effect.Step(0);
    EXPECT_EQ(listener.ends, 1);
}

// Shows every step of a walk in the map view, as the game object does.
struct AnimatingSink : playworld::RecordingSink
{
    iMapView* view = nullptr;
    void OnHeroStep(iHero& hero, const iPathStep&) override
    {
        ++steps;
        delete view->DetachAnimation();
        view->SetAnimation(new iHeroMoveEffect(view, hero));
    }
};

class MapViewEffectsTest : public MapEffectsTest
{
protected:
    void SetUp() override
    {
        MapEffectsTest::SetUp();
        sink.view = &view;
        play.world.SetSink(&sink);
    }
    void TearDown() override
    {
        play.world.SetSink(&play.sink);
        MapEffectsTest::TearDown();
    }

    iWidget owner{&mgr, iRect(0, 0, 320, 240), WID_VIEW, 0, WIDF_DEFAULT};
    iMapView view{iRect(0, 15, 320, 204), owner};
    AnimatingSink sink;
};

TEST_F(MapViewEffectsTest, AWalkIsAChainOfStepsThatTheViewFollows)
{
    gSettings.Set(iSettings::HeroSpeed, 2);
    RouteTo({13, 10});
    hero->MoveTo({13, 10}); // the second tap on the route's end starts the walk
    ASSERT_NE(DynamicCast<iHeroMoveEffect>(view.GetAnimation()), nullptr);
    EXPECT_TRUE(hero->IsWalking());
    for (int32_t step = 1; step <= 3; ++step) {
        EXPECT_TRUE(view.Update(9362 / 2));
        EXPECT_EQ(hero->GetPos(), iPoint(10 + step - 1, 10)) << "half way through step " << step;
        EXPECT_TRUE(view.Update(9362 - 9362 / 2));
        EXPECT_EQ(hero->GetPos(), iPoint(10 + step, 10));
        if (step < 3) {
            EXPECT_EQ(view.GetCenterCell(), hero->GetPos()); // the walking hero stays in the middle
        }
    }
    EXPECT_EQ(view.GetAnimation(), nullptr);
    EXPECT_FALSE(hero->IsWalking());
    EXPECT_FALSE(view.Update(0x1000)); // nothing moves any more: the world may step again
}

TEST_F(MapViewEffectsTest, AFadeOutThatIsReplacedIsDeletedNotDrawnFurther)
{
    view.SetAnimation(new iFadeOutEffect(&view, 1361, 3, 3));
    RouteTo({11, 10});
    delete view.DetachAnimation();
    view.SetAnimation(new iHeroMoveEffect(&view, *hero));
    EXPECT_NE(DynamicCast<iHeroMoveEffect>(view.GetAnimation()), nullptr);
    // Installing over a running effect without detaching it does not leak it either (checked under ASan).
    view.SetAnimation(new iFadeOutEffect(&view, 1361, 3, 3));
    EXPECT_NE(DynamicCast<iFadeOutEffect>(view.GetAnimation()), nullptr);
}

TEST_F(MapViewEffectsTest, FloatingTextsRiseForTwoSecondsAndKeepTheWorldWaiting)
{
    view.AddFloatText(u"+500", {4, 4});
    iFloatText& text = *view.FloatTexts().First();
    EXPECT_EQ(text.fade, 0); // a new text starts invisible and shows fully from its first update
    EXPECT_TRUE(view.Update(0));
    EXPECT_EQ(text.fade, 255);
    EXPECT_TRUE(view.Update(0x10000));
    EXPECT_EQ(text.fade, 128);
    EXPECT_TRUE(view.Update(0x10000));
    EXPECT_EQ(text.fade, 0);
    EXPECT_FALSE(view.Update(1)); // past two seconds: gone
    EXPECT_TRUE(view.FloatTexts().IsEmpty());
}

} // namespace
