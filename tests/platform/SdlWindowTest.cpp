// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the SDL window, its messages and its screen on the dummy video driver.
#include "platform/SdlWindow.h"
#include "platform/MessageBox.h"
#include "platform/SdlPlatform.h"
#include "platform/VirtualKeys.h"
#include "support/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Pushes events into SDL's queue with the window's id and reads them back through PollMessage, so
// the tests cover the whole translation from SDL to window messages.
class SdlWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_platform.Start());
        std::unique_ptr<Window> window = m_platform.CreateMainWindow("Test", kLogicalScreen);
        ASSERT_NE(window, nullptr);
        // The platform returns the general Window type, but the tests need SdlWindow's own
        // members. Ownership moves with the release, so the window is still deleted once.
        m_window.reset(static_cast<SdlWindow*>(window.release()));
        // Creating the window can queue events of its own. They are thrown away so that message
        // counts start from zero.
        Drain();
    }
    void TearDown() override
    {
        // The window goes before the platform that made it is stopped.
        m_window.reset();
        m_platform.Stop();
    }

    void Drain()
    {
        WindowMessage message;
        while (m_window->PollMessage(message)) {
        }
    }
    // Empties the queue while collecting, so a second call returns only what was pushed in
    // between.
    std::vector<WindowMessage> Messages()
    {
        std::vector<WindowMessage> messages;
        WindowMessage message;
        while (m_window->PollMessage(message)) {
            messages.push_back(message);
        }
        return messages;
    }
    void PushKey(uint32_t type, SDL_Keycode key, uint8_t repeat = 0)
    {
        // A fatal assertion in a helper leaves only the helper. The test goes on and then usually
        // fails on its message count.
        ASSERT_TRUE(PushSdlKey(m_window->Id(), type, key, repeat));
    }
    void PushButton(uint32_t type, uint8_t button, int x, int y)
    {
        ASSERT_TRUE(PushSdlButton(m_window->Id(), type, button, x, y));
    }
    void PushMotion(int x, int y, uint32_t state) { ASSERT_TRUE(PushSdlMotion(m_window->Id(), x, y, state)); }
    void PushWindowEvent(uint8_t what) { ASSERT_TRUE(PushSdlWindowEvent(m_window->Id(), what)); }

    SdlPlatform m_platform;
    std::unique_ptr<SdlWindow> m_window;
};

} // namespace

TEST_F(SdlWindowTest, KeysArriveAsVirtualKeysWithTheRepeatBit)
{
    PushKey(SDL_KEYDOWN, SDLK_UP);
    PushKey(SDL_KEYDOWN, SDLK_UP, 1);
    PushKey(SDL_KEYDOWN, SDLK_CAPSLOCK); // no code: never reported
    PushKey(SDL_KEYUP, SDLK_UP);
    PushKey(SDL_KEYDOWN, SDLK_z);
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    const auto messages = Messages();
    // Six events were pushed and five arrive, because a key without a code is dropped, not
    // reported as zero.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].type, WindowMessageType::KeyDown);
    EXPECT_EQ(messages[0].virtualKey, vk::Up);
    EXPECT_FALSE(messages[0].repeat);
    EXPECT_EQ(messages[1].type, WindowMessageType::KeyDown);
    EXPECT_TRUE(messages[1].repeat);
    EXPECT_EQ(messages[2].type, WindowMessageType::KeyUp);
    EXPECT_EQ(messages[2].virtualKey, vk::Up);
    // Letters are reported by their upper-case character, although SDL names the key with the
    // lower-case one.
    EXPECT_EQ(messages[3].virtualKey, 'Z');
    EXPECT_EQ(messages[4].type, WindowMessageType::KeyUp);
    EXPECT_EQ(messages[4].virtualKey, vk::Escape);
}

// Letters and digits map to their upper-case ASCII codes, function keys and keypad digits count up
// from the first of their row, and a key without a code gives 0.
TEST(VirtualKeyFromSdl, MapsTheKeysTheGameKnows)
{
    const struct
    {
        SDL_Keycode sdl;
        uint16_t expected;
    } cases[] = {{SDLK_a, 'A'},
                 {SDLK_c, 'C'},
                 {SDLK_x, 'X'},
                 {SDLK_0, '0'},
                 {SDLK_9, '9'},
                 {SDLK_F1, vk::F1},
                 {SDLK_F12, vk::F1 + 11},
                 {SDLK_LEFT, vk::Left},
                 {SDLK_RIGHT, vk::Right},
                 {SDLK_DOWN, vk::Down},
                 {SDLK_RETURN, vk::Return},
                 {SDLK_KP_0, vk::Numpad0},
                 {SDLK_KP_9, vk::Numpad0 + 9},
                 {SDLK_CAPSLOCK, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeyFromSdl(c.sdl), c.expected) << SDL_GetKeyName(c.sdl);
    }
}

TEST_F(SdlWindowTest, PointerMessagesCarryLogicalPixelsInOrder)
{
    // The window is 3x: window point (31, 62) is logical pixel (10, 20).
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 31, 62);
    // Dividing by 3 gives (100, 200). The button mask in the motion event is what sets leftButton,
    // not the press before it.
    PushMotion(300, 600, SDL_BUTTON_LMASK);
    // The last window point: 959 / 3 rounds down to 319 and 719 / 3 to 239, so the far corner
    // stays inside the 320 by 240 screen.
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 959, 719);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0); // not reported
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 3);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 3);
    PushMotion(6, 9, 0);
    const auto messages = Messages();
    // Seven events less the middle button. The motion between press and release keeps its place,
    // which a drag depends on.
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0].type, WindowMessageType::LeftButtonDown);
    EXPECT_EQ(messages[0].x, 10);
    EXPECT_EQ(messages[0].y, 20);
    EXPECT_EQ(messages[1].type, WindowMessageType::PointerMove);
    EXPECT_EQ(messages[1].x, 100);
    EXPECT_EQ(messages[1].y, 200);
    EXPECT_TRUE(messages[1].leftButton);
    EXPECT_EQ(messages[2].type, WindowMessageType::LeftButtonUp);
    EXPECT_EQ(messages[2].x, 319);
    EXPECT_EQ(messages[2].y, 239);
    EXPECT_EQ(messages[3].type, WindowMessageType::RightButtonDown);
    EXPECT_EQ(messages[4].type, WindowMessageType::RightButtonUp);
    EXPECT_EQ(messages[5].type, WindowMessageType::PointerMove);
    EXPECT_EQ(messages[5].x, 2);
    EXPECT_EQ(messages[5].y, 3);
    EXPECT_FALSE(messages[5].leftButton);
}

TEST_F(SdlWindowTest, FocusPaintAndCloseBecomeWindowMessages)
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    PushWindowEvent(SDL_WINDOWEVENT_MOVED); // nothing for the game
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // A quit event belongs to no window, yet it arrives as the same Close message as the window's
    // own close button.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].type, WindowMessageType::FocusLost);
    EXPECT_EQ(messages[1].type, WindowMessageType::FocusGained);
    EXPECT_EQ(messages[2].type, WindowMessageType::Paint);
    EXPECT_EQ(messages[3].type, WindowMessageType::Close);
    EXPECT_EQ(messages[4].type, WindowMessageType::Close);
}

TEST_F(SdlWindowTest, ScreenShowsTheFrameAsDrawn)
{
    std::unique_ptr<Screen> screen = m_window->OpenScreen();
    ASSERT_NE(screen, nullptr);
    const ScreenProperties properties = screen->Properties();
    EXPECT_EQ(properties.width, 320u);
    EXPECT_EQ(properties.height, 240u);
    EXPECT_EQ(properties.bitsPerPixel, 16u);
    EXPECT_NE(properties.formatFlags & kScreenFormatLandscape, 0u);

    const ScreenFrame frame = screen->BeginDraw();
    ASSERT_NE(frame.bits, nullptr);
    // 320 pixels of two bytes each make 640. The pitch may be larger, so rows must be stepped by
    // it and not by the width.
    ASSERT_GE(frame.yPitch, 640);
    EXPECT_EQ(screen->BeginDraw().bits, nullptr); // one frame at a time
    for (uint32_t y = 0; y < 240; ++y) {
        // The pitch counts bytes, so the row is found in bytes first and only then treated as
        // 16-bit pixels.
        auto* row = reinterpret_cast<uint16_t*>(frame.bits + static_cast<ptrdiff_t>(y) * frame.yPitch);
        for (uint32_t x = 0; x < 320; ++x) {
            // Neighbouring pixels differ, so shifted or swapped rows and columns would show. The
            // sum can pass 16 bits and is cut: at (319, 239) it is 66749, stored as 1213. The
            // check below repeats the same cast.
            row[x] = static_cast<uint16_t>(x * 204 + y * 7);
        }
    }
    screen->EndDraw();

    std::vector<uint32_t> shown;
    // Read after EndDraw, once the frame has been handed over for showing.
    ASSERT_TRUE(screen->ReadBack(shown));
    ASSERT_EQ(shown.size(), 320u * 240u);
    for (uint32_t y = 0; y < 240; ++y) {
        for (uint32_t x = 0; x < 320; ++x) {
            const uint32_t p = static_cast<uint16_t>(x * 204 + y * 7);
            // The copy read back has no padding between rows, so the index uses the width and not
            // the pitch.
            const uint32_t rgb = shown[y * 320 + x];
            // Widening to 8 bits keeps each channel's top bits.
            ASSERT_EQ((rgb >> 19) & 0x1F, p >> 11) << x << "," << y;
            // Green has six bits, so its top bits in the second byte start at bit 10. For p = 1213
            // green is 37 and, in the next check, blue is 29.
            ASSERT_EQ((rgb >> 10) & 0x3F, (p >> 5) & 0x3F) << x << "," << y;
            ASSERT_EQ((rgb >> 3) & 0x1F, p & 0x1F) << x << "," << y;
        }
    }
}

TEST_F(SdlWindowTest, MessageBoxesNeverWaitWithoutADisplay)
{
    EXPECT_TRUE(IsHeadless());
    // Capturing has to start before the call, since the text goes to the error stream when there
    // is no display. A box that waited for a click would hang the test here.
    testing::internal::CaptureStderr();
    ShowMessageBox("Unable to open sprite file!");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open sprite file!\n");
}
