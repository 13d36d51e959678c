// SPDX-License-Identifier: GPL-3.0-or-later
// Modal dialogs: placement, the loop that runs until a result, nesting, and the window closed inside it.
#include "WidgetFixture.h"

#include "kdmlib/iButton.h"

namespace {

// Ends a modal loop that a broken test would leave running for ever.
class Watchdog : public iWidget
{
public:
    explicit Watchdog(iViewMgr* mgr) : iWidget(mgr, iRect(), WID_VIEW, 0, 0) { mgr->AddTimer(10000, 0, this); }
    void OnTimer(int32_t) override
    {
        ADD_FAILURE() << "a modal loop did not end";
        while (iDialog* dialog = GetViewMgr()->TopModal()) {
            dialog->EndDialog(-99);
            GetViewMgr()->PopModal();
        }
    }
};

class DialogModal : public WidgetTest
{
protected:
    Watchdog watchdog{&mgr};
};

// A dialog with one button that ends it with the button's id.
class OkDialog : public Dialog, public iCmdListener
{
public:
    OkDialog(Log& log, std::string name, iViewMgr* mgr) : Dialog(log, std::move(name), mgr, {80, 40}) {}
    void OnCreate() override
    {
        AddChild(new iButton(m_viewMgr, this, {10, 10, 20, 20}, 42, WIDF_DEFAULT));
        Dialog::OnCreate();
    }
    void OnCommand(iWidget* sender, int32_t code, int32_t) override
    {
        m_log.push_back(m_name + " command " + std::to_string(code));
        if (onCommand) {
            onCommand();
        }
        if (code == CMD_TAP) {
            EndDialog(static_cast<int32_t>(sender->GetId()));
        }
    }
    std::function<void()> onCommand;
};

TEST_F(DialogModal, CentresItselfAndLetsOnPlaceMoveIt)
{
    Dialog centred(log, "d", &mgr, {101, 50});
    centred.Center();
    EXPECT_EQ(centred.GetRect(), iRect(110, 95, 101, 50));

    struct Placed : Dialog
    {
        using Dialog::Dialog;
        void OnPlace(iRect& r) override { r.y = 0; }
    } placed(log, "p", &mgr, {100, 50});
    placed.Center();
    EXPECT_EQ(placed.GetRect(), iRect(110, 0, 100, 50));
}

TEST_F(DialogModal, RunsAtLeastOnePassAndReturnsTheResult)
{
    Dialog dialog(log, "d", &mgr);
    dialog.onCreate = [](Dialog& d) { d.EndDialog(5); };
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_EQ(sink.processed.size(), 1u);
    EXPECT_FALSE(mgr.HasModal());
    EXPECT_TRUE(dialog.IsVisible());
}

TEST_F(DialogModal, TheGameRunsUnderneathAndATapOnItsButtonEndsIt)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    OkDialog dialog(log, "ok", &mgr);
    int passes = 0;
    sink.onProcess = [&] {
        EXPECT_TRUE(mgr.HasModal());
        if (++passes == 3) {
            PostTap(135, 115); // the button at (130, 110) on the screen
        }
    };
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(dialog.GetRect(), iRect(120, 100, 80, 40));
    EXPECT_EQ(log, (Log{"ok create", "ok command 0"}));
    EXPECT_TRUE(view.IsDirty()); // popping the dialog repaints the view
}

TEST_F(DialogModal, NestedDialogsEndInnermostFirst)
{
    OkDialog outer(log, "outer", &mgr);
    OkDialog inner(log, "inner", &mgr);
    int innerResult = 0;
    outer.onCommand = [&] {
        if (innerResult == 0) {
            inner.onCreate = [&](Dialog&) { PostTap(135, 115); };
            innerResult = inner.DoModal(); // then the outer one ends with its own tap
        }
    };
    outer.onCreate = [&](Dialog&) { PostTap(135, 115); };
    EXPECT_EQ(outer.DoModal(), 42);
    EXPECT_EQ(innerResult, 42);
    EXPECT_EQ(log, (Log{"outer create", "outer command 0", "inner create", "inner command 0"}));
    EXPECT_FALSE(mgr.HasModal());
}

TEST_F(DialogModal, AWindowCloseEndsEveryLoopWithMinusOne)
{
    Dialog outer(log, "outer", &mgr);
    Dialog inner(log, "inner", &mgr);
    int innerResult = 0;
    inner.onCreate = [&](Dialog&) { PostClose(); };
    sink.onProcess = [&] {
        if (innerResult == 0) { // opened by the game during the outer dialog's first pass
            ASSERT_EQ(mgr.TopModal(), &outer);
            innerResult = inner.DoModal();
        }
    };
    EXPECT_EQ(outer.DoModal(), -1);
    EXPECT_EQ(innerResult, -1);
    EXPECT_TRUE(app.IsQuitPending());
    EXPECT_FALSE(app.Cycle());
    EXPECT_EQ(app.Run(), 0);

    // A result stored before the first pass does not survive a pending quit either.
    Dialog late(log, "late", &mgr);
    late.onCreate = [](Dialog& d) { d.EndDialog(3); };
    EXPECT_EQ(late.DoModal(), -1);
}

TEST_F(DialogModal, ACloseInsideADialogOpenedFromAButtonUnwindsToTheMainLoop)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    Listener listener;
    view.AddChild(new iButton(&mgr, &listener, {0, 0, 50, 50}, 1, WIDF_DEFAULT));
    int result = 0;
    listener.then = [&](iWidget*, int32_t, int32_t) {
        Dialog dialog(log, "d", &mgr);
        dialog.onCreate = [&](Dialog&) { PostClose(); };
        result = dialog.DoModal();
    };
    PostTap(10, 10);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(mgr.HasModal());
}

TEST_F(DialogModal, ACommandThatEndsItsOwnDialogIsSafe)
{
    // The dialog is destroyed by its caller right after DoModal, while the button's handler has long returned.
    auto* dialog = new OkDialog(log, "ok", &mgr);
    dialog->onCreate = [&](Dialog&) { PostTap(135, 115); };
    EXPECT_EQ(dialog->DoModal(), 42);
    delete dialog;
    EXPECT_FALSE(mgr.HasModal());
    EXPECT_EQ(mgr.GetCapture(), nullptr);
}

TEST_F(DialogModal, AControlThatRemovesItselfFromItsDialogIsSafe)
{
    OkDialog dialog(log, "ok", &mgr);
    dialog.onCommand = [&] {
        mgr.DeleteLater(dialog.GetChildById(42));
        EXPECT_EQ(dialog.ChildCount(), 0u);
    };
    dialog.onCreate = [&](Dialog&) { PostTap(135, 115); };
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(dialog.ChildCount(), 0u);
}

} // namespace
