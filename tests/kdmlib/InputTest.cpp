// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the key mapping, pen turning and the event ring.
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<iInputEvent> Drain(iInput& input)
{
    std::vector<iInputEvent> events;
    iInputEvent event;
    while (input.PopEvent(event)) {
        events.push_back(event);
    }
    return events;
}

} // namespace

TEST(InputMapKey, FollowsTheOrientationTable)
{
    const uint16_t keys[] = {vk::Up, vk::Down, vk::Left, vk::Right};
    const struct
    {
        uint32_t flags;
        int32_t expected[4];
    } cases[] = {
        {0, {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}},                           // portrait
        {kAppLandscape, {KEY_RIGHT, KEY_LEFT, KEY_UP, KEY_DOWN}},               // landscape on a portrait screen
        {kAppLandscape | kAppFlipped, {KEY_LEFT, KEY_RIGHT, KEY_DOWN, KEY_UP}}, // turned the other way
        // A natively wide screen is landscape already: arrows keep their meaning, Left Hand Mode or not.
        {kAppLandscape | kAppWideScreen, {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}},
        {kAppLandscape | kAppWideScreen | kAppFlipped, {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}},
    };
    for (const auto& c : cases) {
        iInput input;
        ASSERT_TRUE(input.Init(320, 240, c.flags));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(input.MapKey(keys[i]), c.expected[i]) << "flags " << c.flags << " key " << i;
        }
        EXPECT_EQ(input.MapKey(vk::Escape), KEY_START);
        EXPECT_EQ(input.MapKey('Z'), KEY_BUTTON1);
        EXPECT_EQ(input.MapKey('X'), KEY_BUTTON2);
        EXPECT_EQ(input.MapKey('C'), KEY_BUTTON3);
        EXPECT_EQ(input.MapKey('A'), -1);
        EXPECT_EQ(input.MapKey(vk::RightButton), -1); // counts only when it is in the key list
    }
}

TEST(InputKeys, AHeldKeyGivesOneDownAndOneUp)
{
    iInput input;
    input.Init(320, 240, kAppLandscape | kAppWideScreen);
    input.KeyDown(vk::Up);
    input.KeyDown(vk::Up);
    input.KeyDown(vk::Up);
    input.KeyDown('Q'); // not in the key list
    input.KeyUp('C');   // never went down
    EXPECT_TRUE(input.IsPressed(KEY_UP));
    input.KeyUp(vk::Up);
    input.KeyUp(vk::Up);
    EXPECT_FALSE(input.IsPressed(KEY_UP));
    const auto events = Drain(input);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EVT_KEY_DOWN);
    EXPECT_EQ(events[0].value, KEY_UP);
    EXPECT_EQ(events[1].type, EVT_KEY_UP);
    EXPECT_EQ(events[1].value, KEY_UP);
}

TEST(InputKeys, AKeyHeldAcrossATurnLosesItsUp)
{
    iInput input;
    input.Init(240, 320, kAppLandscape);
    input.KeyDown(vk::Up); // Right in landscape
    input.SetOrientation(false, false);
    input.KeyUp(vk::Up); // now Up, which is not pressed
    EXPECT_TRUE(input.IsPressed(KEY_RIGHT));
    EXPECT_EQ(Drain(input).size(), 1u);
}

TEST(InputPen, PointsAreTurnedWhereThePictureIs)
{
    const struct
    {
        uint32_t width, height, flags;
        int32_t x, y;
    } cases[] = {
        {240, 320, 0, 10, 20},                              // portrait: unchanged
        {240, 320, kAppLandscape, 299, 10},                 // m = 319: (m - y, x)
        {240, 320, kAppLandscape | kAppFlipped, 20, 229},   // m = 239: (y, m - x)
        {320, 240, kAppLandscape | kAppWideScreen, 10, 20}, // natively wide: unchanged
        {320, 240, kAppLandscape | kAppWideScreen | kAppFlipped, 10, 20},
    };
    for (const auto& c : cases) {
        iInput input;
        input.Init(c.width, c.height, c.flags);
        input.PenDown(10, 20);
        const auto events = Drain(input);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, EVT_PEN_DOWN);
        EXPECT_EQ(PenX(events[0].value), c.x) << "flags " << c.flags;
        EXPECT_EQ(PenY(events[0].value), c.y) << "flags " << c.flags;
    }
}

TEST(InputPen, PointsTravelAsSigned16BitValues)
{
    EXPECT_EQ(PackPenPoint(10, 20), (20 << 16) | 10);
    EXPECT_EQ(PenX(PackPenPoint(-5, 7)), -5);
    EXPECT_EQ(PenY(PackPenPoint(-5, 7)), 7);
    EXPECT_EQ(PenX(PackPenPoint(3, -1)), 3);
    EXPECT_EQ(PenY(PackPenPoint(3, -1)), -1);
    EXPECT_EQ(PenX(PackPenPoint(100000, -100000)), 32767); // far outside the window: clamped, not wrapped
    EXPECT_EQ(PenY(PackPenPoint(100000, -100000)), -32768);
}

TEST(InputRing, ManyEventsBetweenTwoPassesLoseNoDownOrUp)
{
    iInput input;
    input.Init(320, 240, kAppLandscape | kAppWideScreen);
    // 100 taps with a drag each, and key presses in between: far more than 64 events.
    for (int i = 0; i < 100; ++i) {
        input.PenDown(i, 1);
        for (int step = 0; step < 10; ++step) {
            input.PenMove(i, step);
        }
        input.PenUp(i, 2);
        input.KeyDown('Z');
        input.KeyUp('Z');
    }
    const auto events = Drain(input);
    ASSERT_EQ(events.size(), 500u);
    for (int i = 0; i < 100; ++i) {
        const iInputEvent* tap = &events[static_cast<size_t>(i) * 5];
        EXPECT_EQ(tap[0].type, EVT_PEN_DOWN);
        EXPECT_EQ(PenX(tap[0].value), i);
        EXPECT_EQ(tap[1].type, EVT_PEN_MOVE); // the ten moves merged into their last position
        EXPECT_EQ(PenY(tap[1].value), 9);
        EXPECT_EQ(tap[2].type, EVT_PEN_UP);
        EXPECT_EQ(PenY(tap[2].value), 2);
        EXPECT_EQ(tap[3].type, EVT_KEY_DOWN);
        EXPECT_EQ(tap[4].type, EVT_KEY_UP);
    }
    EXPECT_FALSE(input.IsPressed(KEY_BUTTON1));
}

TEST(InputRing, WrapsAroundInOrderAndCloseEmptiesIt)
{
    iInput input;
    input.Init(320, 240, kAppLandscape | kAppWideScreen);
    iInputEvent event;
    for (int round = 0; round < 3; ++round) { // walks the indices past the end of the 64 entries
        for (int i = 0; i < 50; ++i) {
            input.PenDown(i, round);
            input.PenUp(i, round);
        }
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(input.PopEvent(event));
            EXPECT_EQ(event.type, EVT_PEN_DOWN);
            EXPECT_EQ(PenX(event.value), i);
            EXPECT_EQ(PenY(event.value), round);
            ASSERT_TRUE(input.PopEvent(event));
            EXPECT_EQ(event.type, EVT_PEN_UP);
        }
        EXPECT_FALSE(input.PopEvent(event));
    }
    input.PenDown(1, 1);
    input.Close();
    EXPECT_EQ(input.PendingEvents(), 0u);
    EXPECT_FALSE(input.PopEvent(event));
}
