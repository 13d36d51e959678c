// SPDX-License-Identifier: GPL-3.0-or-later
// Input pushed into the real SDL event queue, in window coordinates, reaches the views in order.
#include "AppFakes.h"
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iGXApp.h"
#include "platform/SdlPlatform.h"
#include "platform/SdlWindow.h"
#include "support/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class AppSdlInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.Init(platform, "Tarnwick", &sink, 30, kAppLandscape));
        app.SetViewSink(&views);
        windowId = static_cast<SdlWindow*>(app.GetMainWnd().GetWindow())->Id();
        ASSERT_TRUE(app.Cycle()); // takes what the window's creation queued
        views.events.clear();
    }
    void TearDown() override { app.Close(); }

    void PushButton(uint32_t type, uint8_t button, int x, int y)
    {
        ASSERT_TRUE(PushSdlButton(windowId, type, button, x, y));
    }
    void PushMotion(int x, int y) { ASSERT_TRUE(PushSdlMotion(windowId, x, y, SDL_BUTTON_LMASK)); }
    void PushKey(uint32_t type, SDL_Keycode key, uint8_t repeat = 0)
    {
        ASSERT_TRUE(PushSdlKey(windowId, type, key, repeat));
    }

    SdlPlatform platform;
    RecordingSink sink;
    RecordingViews views;
    iGXApp app;
    uint32_t windowId = 0;
};

} // namespace

TEST_F(AppSdlInput, EventsReachTheViewsInOrderInGamePixels)
{
    // The window is 960 x 720: window point (3x + 1, 3y + 1) is game pixel (x, y).
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 31, 61);
    PushMotion(301, 601);
    PushMotion(304, 604); // moves queued between two passes merge into the latest: (101, 201)
    PushKey(SDL_KEYDOWN, SDLK_z);
    PushKey(SDL_KEYDOWN, SDLK_z, 1); // auto-repeat
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 958, 718);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5); // key 12: not one of the default keys
    PushKey(SDL_KEYUP, SDLK_z);
    PushKey(SDL_KEYDOWN, SDLK_UP);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    ASSERT_TRUE(app.Cycle());

    const struct
    {
        int32_t type, x, y;
    } expected[] = {
        {EVT_PEN_DOWN, 10, 20},       {EVT_PEN_MOVE, 101, 201},  {EVT_KEY_DOWN, KEY_BUTTON1, 0}, {EVT_PEN_UP, 319, 239},
        {EVT_KEY_UP, KEY_BUTTON1, 0}, {EVT_KEY_DOWN, KEY_UP, 0}, {EVT_KEY_DOWN, KEY_START, 0},
    };
    ASSERT_EQ(views.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const iInputEvent& event = views.events[i];
        EXPECT_EQ(event.type, expected[i].type) << i;
        if (event.type <= EVT_PEN_UP) {
            EXPECT_EQ(PenX(event.value), expected[i].x) << i;
            EXPECT_EQ(PenY(event.value), expected[i].y) << i;
        } else {
            EXPECT_EQ(event.value, expected[i].x) << i;
        }
    }
}

TEST_F(AppSdlInput, AQuitEventEndsTheLoop)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.IsQuitPending());
}
