// SPDX-License-Identifier: GPL-3.0-or-later
// Popups: placement, the tap outside that hides and then deletes them, keys while one is open, and
// popups and widgets that close themselves from their own handlers.
#include "WidgetFixture.h"

#include "kdmlib/iButton.h"

namespace {

using ViewMgrPopup = WidgetTest;

TEST_F(ViewMgrPopup, PlacementAgainstTheAnchor)
{
    const iRect bounds(10, 20, 300, 200); // right edge 310, bottom 220
    const struct
    {
        iPoint anchor;
        uint32_t flags;
        iSize size;
        iRect expected;
    } cases[] = {
        {{100, 100}, PVF_BELOW | PVF_RIGHT, {50, 30}, {100, 100, 50, 30}},
        {{100, 100}, PVF_ABOVE | PVF_LEFT, {50, 30}, {50, 70, 50, 30}},
        {{100, 100}, 0, {50, 30}, {135, 105, 50, 30}},                // centred in the bounds
        {{290, 100}, PVF_RIGHT, {50, 30}, {260, 105, 50, 30}},        // pushed back inside on the right
        {{20, 30}, PVF_ABOVE | PVF_LEFT, {50, 30}, {10, 20, 50, 30}}, // pushed in at the top left
        {{100, 215}, PVF_BELOW, {50, 30}, {135, 190, 50, 30}},
        {{100, 100}, PVF_BELOW, {4, 4}, {155, 100, 10, 10}}, // the minimum size wins
    };
    for (const auto& c : cases) {
        Popup popup(log, &mgr, c.size);
        popup.ShowAt(c.anchor, bounds, c.flags);
        EXPECT_EQ(popup.GetRect(), c.expected) << PointText(c.anchor) << " flags " << c.flags;
        EXPECT_TRUE(popup.IsVisible());
        EXPECT_TRUE(popup.IsDirty());
    }
}

TEST_F(ViewMgrPopup, ATapOutsideHidesItOnPenDownAndDeletesItOnPenUp)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    view.AddChild(new Box(log, "button", &mgr, {0, 0, 40, 40}));
    auto* popup = new Popup(log, &mgr, {60, 40});
    mgr.ShowPopup(popup, {100, 100}, {0, 0, 320, 240}, PVF_BELOW | PVF_RIGHT);
    EXPECT_EQ(mgr.GetPopup(), popup);

    Tap(110, 110); // inside: the popup gets the whole tap
    Move(5, 5);
    iRect r;
    mgr.Compose(r);
    EXPECT_FALSE(view.IsDirty());

    Down(10, 10); // on the button under it: the popup hides, the view repaints, the button gets nothing
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(view.IsDirty());
    EXPECT_EQ(mgr.GetPopup(), popup);
    Up(10, 10);
    EXPECT_EQ(mgr.GetPopup(), nullptr);
    Tap(10, 10); // now the view has the pen again
    EXPECT_EQ(log,
              (Log{"popup shown 100,100", "popup down 110,110", "popup up 110,110", "popup click 110,110",
                   "popup hidden", "popup deleted", "button down 10,10", "button up 10,10", "button click 10,10"}));
}

TEST_F(ViewMgrPopup, KeysGoToTheGameWhileAPopupIsOpen)
{
    View view(log, &mgr);
    view.takesKeys = true;
    mgr.SetMainView(&view);
    Dialog dialog(log, "dialog", &mgr);
    mgr.PushModal(&dialog);
    mgr.ShowPopup(new Popup(log, &mgr, {20, 20}), {0, 0}, {0, 0, 320, 240}, 0);
    Key(EVT_KEY_DOWN, KEY_DOWN);
    Key(EVT_KEY_UP, KEY_DOWN);
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"down 2", "up 2"}));
    EXPECT_EQ(log, (Log{"popup shown 150,110"}));
    mgr.ClosePopup();
    mgr.PopModal();
}

TEST_F(ViewMgrPopup, AViewThatHoldsThePenKeepsItWhileItsPopupIsOpen)
{
    // Tap and hold: the view opens an information popup on pen-down and closes it on release.
    struct HoldView : View
    {
        using View::View;
        void PenDown(const iPoint& p) override
        {
            View::PenDown(p);
            m_viewMgr->ShowPopup(new Popup(m_log, m_viewMgr, {30, 30}), p, GetRect(), PVF_ABOVE);
        }
        void PenUp(const iPoint& p) override
        {
            View::PenUp(p);
            m_viewMgr->ClosePopup();
        }
    } view(log, &mgr);
    mgr.SetMainView(&view);
    Down(100, 100);
    Move(101, 101);
    Up(101, 101);
    EXPECT_EQ(mgr.GetPopup(), nullptr);
    // Closed from the view's PenUp, the popup goes once the whole release has been handled.
    EXPECT_EQ(log, (Log{"view down 100,100", "popup shown 145,70", "view track 101,101", "view up 101,101",
                        "view click 101,101", "popup deleted"}));
}

TEST_F(ViewMgrPopup, ShowingAnotherPopupClosesTheFirst)
{
    mgr.ShowPopup(new Popup(log, &mgr, {20, 20}), {0, 0}, {0, 0, 320, 240}, 0);
    mgr.ShowPopup(new Popup(log, &mgr, {20, 20}), {0, 0}, {0, 0, 100, 100}, 0);
    EXPECT_EQ(log, (Log{"popup shown 150,110", "popup deleted", "popup shown 40,40"}));
}

// A popup menu whose rows close it and then act, from its own Click.
class MenuPopup : public Popup
{
public:
    MenuPopup(Log& log, iViewMgr* mgr, int& chosen) : Popup(log, mgr, {40, 40}), m_chosen(chosen) {}
    void Click(const iPoint& p) override
    {
        m_viewMgr->ClosePopup();
        m_chosen = p.y; // still alive: the deletion waits for the handler to return
        m_log.push_back("menu chose " + std::to_string(m_chosen));
    }

private:
    int& m_chosen;
};

TEST_F(ViewMgrPopup, APopupThatClosesItselfFromItsOwnHandlerIsDeletedAfterIt)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    int chosen = -1;
    mgr.ShowPopup(new MenuPopup(log, &mgr, chosen), {100, 100}, {0, 0, 320, 240}, PVF_BELOW | PVF_RIGHT);
    Down(110, 120);
    Up(110, 120);
    EXPECT_EQ(chosen, 120);
    EXPECT_EQ(mgr.GetPopup(), nullptr);
    EXPECT_EQ(
        log, (Log{"popup shown 100,100", "popup down 110,120", "popup up 110,120", "menu chose 120", "popup deleted"}));
}

TEST_F(ViewMgrPopup, ACommandThatReplacesItsOwnButtonIsSafe)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    Listener listener;
    auto* button = new iButton(&mgr, &listener, {10, 10, 30, 20}, 100, WIDF_DEFAULT);
    view.AddChild(button);
    listener.then = [&](iWidget* sender, int32_t, int32_t) {
        mgr.DeleteLater(sender);
        view.AddChild(new iButton(&mgr, &listener, {10, 10, 30, 20}, sender->GetId() + 1, WIDF_DEFAULT));
    };
    Tap(15, 15);
    EXPECT_EQ(view.ChildCount(), 1u);
    EXPECT_EQ(view.Child(0)->GetId(), 101u);
    platform.Time().Advance(1000);
    Tap(15, 15);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"100 0 0", "101 0 0"}));
    EXPECT_EQ(view.Child(0)->GetId(), 102u);

    // Outside any handler the deletion is immediate.
    mgr.DeleteLater(view.Child(0));
    EXPECT_EQ(view.ChildCount(), 0u);
}

} // namespace
