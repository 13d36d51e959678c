// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main window's message handling: keys, repeat bit, right button and the pen capture.
#include "AppFakes.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iMainWnd.h"
#include "platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace {

// Hands single window messages to iMainWnd::Handle and compares the calls that reach a recording
// input sink, as text and in order. The fixture creates the window on a headless platform and
// attaches the app and the sink before each test, because messages handled before that are
// dropped. Keys and pen actions end in the sink's log, while losing focus and closing also show as
// state of the app. Pen capture is read both from the platform's window and from iMainWnd.
class AppMainWnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.Create(platform, "Tarnwick", kLogicalScreen));
        wnd.Attach(&app, &input);
    }
    void Send(WindowMessageType type, uint16_t key = 0, bool repeat = false)
    {
        WindowMessage message;
        message.type = type;
        message.virtualKey = key;
        message.repeat = repeat;
        wnd.Handle(message);
    }
    void SendPointer(WindowMessageType type, int32_t x, int32_t y, bool leftButton = true)
    {
        WindowMessage message;
        message.type = type;
        message.x = x;
        message.y = y;
        message.leftButton = leftButton;
        wnd.Handle(message);
    }
    bool Captured() { return platform.MainWindow()->IsPointerCaptured(); }

    // Declared before the window created on it, so it is destroyed after that window.
    HeadlessPlatform platform;
    iGXApp app; // not initialised: only its suspend and quit state take part
    RecordingInput input;
    iMainWnd wnd;
};

} // namespace

TEST_F(AppMainWnd, DropsAutoRepeatAndSendsTheRightButtonAsKey12)
{
    Send(WindowMessageType::KeyDown, vk::Up);
    Send(WindowMessageType::KeyDown, vk::Up, true);
    Send(WindowMessageType::KeyDown, vk::Up, true);
    Send(WindowMessageType::KeyUp, vk::Up);
    Send(WindowMessageType::RightButtonDown);
    Send(WindowMessageType::RightButtonUp);
    // Six messages give four calls: the two downs with the repeat bit vanish, while the release
    // still comes through.
    EXPECT_EQ(input.calls, (std::vector<std::string>{"key down 38", "key up 38", "key down 12", "key up 12"}));
}

TEST_F(AppMainWnd, ThePenIsCapturedFromDownToUp)
{
    SendPointer(WindowMessageType::PointerMove, 1, 1, false); // no button: nothing
    SendPointer(WindowMessageType::LeftButtonDown, 10, 20);
    EXPECT_TRUE(Captured());
    SendPointer(WindowMessageType::LeftButtonDown, 11, 21); // a second down without an up: ignored
    SendPointer(WindowMessageType::PointerMove, 12, 22);
    SendPointer(WindowMessageType::LeftButtonUp, 13, 23);
    EXPECT_FALSE(Captured());
    SendPointer(WindowMessageType::LeftButtonUp, 14, 24); // not captured: ignored
    SendPointer(WindowMessageType::PointerMove, 15, 25);
    EXPECT_EQ(input.calls, (std::vector<std::string>{"pen down 10,20", "pen move 12,22", "pen up 13,23"}));
    EXPECT_FALSE(wnd.IsPenCaptured());
}

TEST_F(AppMainWnd, ALostReleaseNeverLeavesThePenCaptured)
{
    SendPointer(WindowMessageType::LeftButtonDown, 10, 20);
    SendPointer(WindowMessageType::PointerMove, 30, 40);
    // Send sets no position, so the pen up has to reuse the last one seen, 30,40.
    Send(WindowMessageType::FocusLost); // the release happens in another window
    EXPECT_FALSE(Captured());
    EXPECT_TRUE(app.IsSuspended());
    SendPointer(WindowMessageType::LeftButtonDown, 50, 60);
    // A move without the button, while captured, counts as the release and reports its own
    // position, 70,80. Were the pen still captured, the next down would be ignored as a second
    // down.
    SendPointer(WindowMessageType::PointerMove, 70, 80, false); // the button is up, though no up arrived
    SendPointer(WindowMessageType::LeftButtonDown, 90, 100);
    EXPECT_EQ(input.calls, (std::vector<std::string>{"pen down 10,20", "pen move 30,40", "pen up 30,40",
                                                     "pen down 50,60", "pen up 70,80", "pen down 90,100"}));
}

TEST_F(AppMainWnd, CloseLeavesAPendingQuit)
{
    Send(WindowMessageType::Close);
    EXPECT_TRUE(app.IsQuitPending());
}

// The same left button down would capture the pen on an attached window, so an uncaptured pen
// shows that the message was dropped.
TEST(AppMainWndUnattached, DropsMessagesUntilAttached)
{
    HeadlessPlatform platform;
    iMainWnd wnd;
    ASSERT_TRUE(wnd.Create(platform, "Tarnwick", kLogicalScreen));
    WindowMessage message;
    message.type = WindowMessageType::LeftButtonDown;
    wnd.Handle(message);
    EXPECT_FALSE(wnd.IsPenCaptured());
}
