// SPDX-License-Identifier: GPL-3.0-or-later
// Routing of pen and keys to the popup, the top modal dialog, the main view and the game object.
#include "WidgetFixture.h"

namespace {

using ViewMgrRouting = WidgetTest;

// A key is offered to the view first and goes on to the game's sink only if the view doesn't take
// it. Without a main view it goes straight to the sink.
TEST_F(ViewMgrRouting, PenAndKeysReachTheMainViewAndUntakenKeysTheGame)
{
    View view(log, &mgr);
    auto* button = new Box(log, "button", &mgr, {10, 10, 20, 20});
    view.AddChild(button);

    Tap(50, 50); // nothing at all without a main view
    Key(EVT_KEY_DOWN, KEY_UP);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"down 1"}));

    mgr.SetMainView(&view);
    Down(15, 15);
    // The button took the pen-down, so it receives the move and the release even though 40,40 lies
    // outside it.
    Move(40, 40);
    Up(40, 40); // released outside the button: no click
    Up(12, 12); // nobody holds the pen: the view ignores it
    Key(EVT_KEY_DOWN, KEY_LEFT);
    view.takesKeys = true;
    Key(EVT_KEY_UP, KEY_LEFT);
    EXPECT_EQ(log,
              (Log{"button down 15,15", "button track 40,40", "button up 40,40", "view key down 3", "view key up 3"}));
    // The view logged both events of the last key, but the sink has just its "down 3", because
    // takesKeys was set before the key-up.
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"down 1", "down 3"}));
}

TEST_F(ViewMgrRouting, TheLaterSiblingWinsATap)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    view.AddChild(new Box(log, "first", &mgr, {10, 10, 50, 50}));
    view.AddChild(new Box(log, "second", &mgr, {40, 40, 50, 50}));
    // 45,45 lies in both boxes and goes to the one added last; 15,15 lies in the first alone.
    Tap(45, 45);
    Tap(15, 15);
    EXPECT_EQ(log, (Log{"second down 45,45", "second up 45,45", "second click 45,45", "first down 15,15",
                        "first up 15,15", "first click 15,15"}));
}

TEST_F(ViewMgrRouting, ADisabledMainViewCapturesEveryTap)
{
    View view(log, &mgr);
    view.AddChild(new Box(log, "button", &mgr, {10, 10, 20, 20}));
    view.SetEnabled(false);
    mgr.SetMainView(&view);
    Tap(15, 15);
    // The disabled view keeps the tap from its child and handles the release itself, with a click
    // but no logged pen-down.
    EXPECT_EQ(log, (Log{"view up 15,15", "view click 15,15"}));
}

TEST_F(ViewMgrRouting, TheTopDialogGetsPenAndKeysAndTheOnesBelowNothing)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    Dialog lower(log, "lower", &mgr);
    Dialog upper(log, "upper", &mgr);
    // The lower dialog covers the whole screen, so a tap leaking past the upper one would show up
    // in the log.
    lower.Init(&mgr, {0, 0, 320, 240}, WID_DIALOG, 0, WIDF_DEFAULT);
    upper.Init(&mgr, {100, 100, 50, 50}, WID_DIALOG, 0, WIDF_DEFAULT);
    mgr.PushModal(&lower);
    mgr.PushModal(&upper);

    Tap(10, 10); // outside the top dialog: it still gets the pen-down, and no click
    Tap(110, 110);
    Key(EVT_KEY_DOWN, KEY_BUTTON1);
    upper.takesKeys = true;
    Key(EVT_KEY_UP, KEY_BUTTON1);
    EXPECT_EQ(log, (Log{"upper down 10,10", "upper up 10,10", "upper down 110,110", "upper up 110,110",
                        "upper click 110,110", "upper key down 5", "upper key up 5"}));
    // The key that the upper dialog leaves goes directly to the game, passing over the lower
    // dialog and the main view. The key-up is taken and never arrives.
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"down 5"}));

    log.clear();
    // PopModal hands back the dialog it removes, topmost first, and null once the stack is empty.
    // The dialogs here are locals, so they stay valid after being popped.
    EXPECT_EQ(mgr.PopModal(), &upper);
    Tap(5, 5);
    EXPECT_EQ(log, (Log{"lower down 5,5", "lower up 5,5", "lower click 5,5"}));
    EXPECT_EQ(mgr.PopModal(), &lower);
    EXPECT_EQ(mgr.PopModal(), nullptr);
}

TEST_F(ViewMgrRouting, ThePressThatOpensADialogEndsWhereItBegan)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    auto* button = new Box(log, "button", &mgr, {10, 10, 20, 20});
    view.AddChild(button);
    Dialog dialog(log, "dialog", &mgr);
    dialog.Init(&mgr, {100, 100, 50, 50}, WID_DIALOG, 0, WIDF_DEFAULT);

    Down(15, 15);
    // The button already holds the pen, so the release and its click still go to it with the
    // dialog on top. Only the next pen-down is routed to the dialog.
    mgr.PushModal(&dialog); // as a handler of the press would
    Up(15, 15);
    Tap(110, 110);
    EXPECT_EQ(log, (Log{"button down 15,15", "button up 15,15", "button click 15,15", "dialog down 110,110",
                        "dialog up 110,110", "dialog click 110,110"}));
    // Takes the local dialog off the stack before it is destroyed, as the manager outlives it.
    mgr.PopModal();
}

TEST_F(ViewMgrRouting, ViewProcessEventRoutesWithinItsTree)
{
    View view(log, &mgr);
    view.AddChild(new Box(log, "button", &mgr, {10, 10, 20, 20}));
    // The view is never made the main view here: it finds the child under the pen and remembers it
    // between calls by itself. The key goes to the view, not to the button that had the pen.
    view.ProcessEvent({EVT_PEN_DOWN, PackPenPoint(15, 15)});
    view.ProcessEvent({EVT_PEN_MOVE, PackPenPoint(16, 16)});
    view.ProcessEvent({EVT_PEN_UP, PackPenPoint(16, 16)});
    view.ProcessEvent({EVT_KEY_DOWN, KEY_START});
    EXPECT_EQ(log, (Log{"button down 15,15", "button track 16,16", "button up 16,16", "button click 16,16",
                        "view key down 0"}));
}

TEST_F(ViewMgrRouting, TheMainLoopHandsQueuedEventsToTheViews)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    view.AddChild(new Box(log, "button", &mgr, {10, 10, 20, 20}));
    // Posting just queues the tap; a single Cycle then delivers both the press and the release.
    PostTap(12, 13);
    ASSERT_TRUE(app.Cycle());
    EXPECT_EQ(log, (Log{"button down 12,13", "button up 12,13", "button click 12,13"}));
}

} // namespace
