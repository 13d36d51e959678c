// SPDX-License-Identifier: GPL-3.0-or-later
// Widget trees: ownership, hit testing, screen positions and the pen dispatch inside one tree.
#include "WidgetFixture.h"

namespace {

using WidgetTree = WidgetTest;

// UnionRect changes its first argument, and an empty rectangle on either side adds nothing. For
// {-4, 0, 2, 2} and {0, -3, 1, 1} the x range is -4 to 1 and the y range -3 to 2, which gives a
// size of 5 by 5.
TEST(UnionRect, GrowsToCoverBoth)
{
    const struct
    {
        iRect a, b, expected;
    } cases[] = {
        {{}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {{0, 5, 0, 9}, {10, 20, 30, 40}, {10, 20, 30, 40}}, // zero width counts as empty
        {{10, 20, 30, 40}, {}, {10, 20, 30, 40}},
        {{0, 0, 10, 10}, {20, 30, 5, 5}, {0, 0, 25, 35}},
        {{5, 5, 10, 10}, {6, 6, 2, 2}, {5, 5, 10, 10}},
        {{-4, 0, 2, 2}, {0, -3, 1, 1}, {-4, -3, 5, 5}},
    };
    for (const auto& c : cases) {
        iRect r = c.a;
        UnionRect(r, c.b);
        EXPECT_EQ(r, c.expected) << PointText(c.a.Point()) << " with " << PointText(c.b.Point());
    }
}

TEST_F(WidgetTree, ConstructionAndInit)
{
    // Only the visible flag is passed, so the widget is visible but not enabled. A new widget
    // starts dirty, which gets it reported by its first compose.
    Box box(log, "box", &mgr, {1, 2, 3, 4}, WIDF_VISIBLE, 0, 77);
    EXPECT_EQ(box.GetRect(), iRect(1, 2, 3, 4));
    EXPECT_EQ(box.GetId(), 77u);
    EXPECT_TRUE(box.IsVisible());
    EXPECT_FALSE(box.IsEnabled());
    EXPECT_TRUE(box.IsDirty());
    EXPECT_FALSE(box.HoldsPen());

    // Without a view manager the constructor's other arguments are dropped: rectangle, id and
    // flags stay at zero.
    Box empty(log, "empty", nullptr, {1, 2, 3, 4}, WIDF_DEFAULT, 0, 5);
    EXPECT_EQ(empty.GetRect(), iRect());
    EXPECT_EQ(empty.GetId(), 0u);
    EXPECT_FALSE(empty.IsVisible());
    EXPECT_FALSE(empty.IsEnabled());
    EXPECT_FALSE(empty.Init(nullptr, {1, 1, 1, 1}, WID_BUTTON, 3, WIDF_DEFAULT));
    EXPECT_EQ(empty.GetKind(), 0u);
    // A failed Init leaves the widget unset, and a later call with a manager still succeeds.
    EXPECT_TRUE(empty.Init(&mgr, {1, 1, 1, 1}, WID_BUTTON, 3, WIDF_DEFAULT));
    EXPECT_EQ(empty.GetKind(), uint32_t{WID_BUTTON});
    EXPECT_EQ(empty.GetId(), 3u);
    EXPECT_TRUE(empty.IsEnabled() && empty.IsVisible());

    View view(log, &mgr);
    EXPECT_EQ(view.GetRect(), iRect(0, 0, 320, 240));
}

TEST_F(WidgetTree, ParentsOwnTheirChildren)
{
    auto* root = new Box(log, "root", &mgr, {0, 0, 100, 100});
    auto* a = new Box(log, "a", &mgr, {0, 0, 10, 10}, WIDF_DEFAULT, 0, 1);
    auto* b = new Box(log, "b", &mgr, {0, 0, 10, 10}, WIDF_DEFAULT, 0, 2);
    // Shares id 2 with b but sits one level deeper, so a search that went below direct children
    // could be told from one that does not.
    auto* c = new Box(log, "c", &mgr, {0, 0, 10, 10}, WIDF_DEFAULT, 0, 2);
    root->AddChild(a);
    root->AddChild(b);
    a->AddChild(c);
    EXPECT_EQ(root->GetChildById(2), b); // direct children only
    EXPECT_EQ(root->GetChildById(9), nullptr);

    // Removing hands ownership back to the caller: b has no parent afterwards, and the test has to
    // delete it itself at the end.
    EXPECT_TRUE(root->RemoveChild(b));
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_FALSE(root->RemoveChild(b));
    EXPECT_FALSE(root->RemoveChild(nullptr));
    EXPECT_FALSE(root->RemoveChild(c)); // a grandchild
    EXPECT_TRUE(log.empty());           // removing deletes nothing

    // A child deleted on its own leaves its parent's list.
    auto* d = new Box(log, "d", &mgr, {0, 0, 10, 10});
    root->AddChild(d);
    delete d;
    // Only a is left: b was removed and d took itself out when it was deleted.
    EXPECT_EQ(root->ChildCount(), 1u);

    delete root;
    EXPECT_EQ(log, (Log{"d deleted", "root deleted", "a deleted", "c deleted"})); // each logs before its children go
    delete b;
}

// ChildAt takes points relative to the root, so the root's own position of 50, 50 plays no part.
// The hidden and disabled children cover everything and were added last, so either would win each
// lookup if it were not skipped.
TEST_F(WidgetTree, HitTestingFindsTheTopmostVisibleEnabledChild)
{
    Box root(log, "root", &mgr, {50, 50, 100, 100});
    auto* under = new Box(log, "under", &mgr, {10, 10, 40, 40});
    auto* over = new Box(log, "over", &mgr, {30, 30, 40, 40});
    auto* hidden = new Box(log, "hidden", &mgr, {0, 0, 100, 100}, WIDF_ENABLED);
    auto* disabled = new Box(log, "disabled", &mgr, {0, 0, 100, 100}, WIDF_VISIBLE);
    root.AddChild(under);
    root.AddChild(over);
    root.AddChild(hidden);
    root.AddChild(disabled);

    // Under covers 10 to 49 and over covers 30 to 69 on both axes, so this point lies in both.
    EXPECT_EQ(root.ChildAt({35, 35}), over); // the later sibling lies on top
    EXPECT_EQ(root.ChildAt({15, 15}), under);
    EXPECT_EQ(root.ChildAt({49, 49}), over);
    EXPECT_EQ(root.ChildAt({70, 35}), nullptr); // x = 30 + 40 is outside
    EXPECT_EQ(root.ChildAt({69, 69}), over);
    // Only the hidden and the disabled child cover this point, so there is no hit.
    EXPECT_EQ(root.ChildAt({5, 5}), nullptr);
}

TEST_F(WidgetTree, ScreenPositionsAndEnabledInTree)
{
    Box root(log, "root", &mgr, {100, 50, 100, 100});
    auto* mid = new Box(log, "mid", &mgr, {10, 20, 50, 50});
    auto* leaf = new Box(log, "leaf", &mgr, {3, 4, 5, 6});
    root.AddChild(mid);
    mid->AddChild(leaf);
    // Positions add up along the parents: 100 + 10 + 3 = 113 and 50 + 20 + 4 = 74.
    EXPECT_EQ(leaf->GetScreenPos(), iPoint(113, 74));
    EXPECT_EQ(leaf->GetScreenRect(), iRect(113, 74, 5, 6));
    EXPECT_TRUE(leaf->IsEnabledInTree());
    mid->SetEnabled(false);
    // Disabling a parent leaves the child's own flag alone. Only IsEnabledInTree takes the parents
    // into account.
    EXPECT_TRUE(leaf->IsEnabled());
    EXPECT_FALSE(leaf->IsEnabledInTree());
    EXPECT_FALSE(root.ChildAt({15, 25}));
}

TEST_F(WidgetTree, TheDeepestWidgetUnderThePenTakesTheWholeTap)
{
    Box root(log, "root", &mgr, {0, 0, 320, 240});
    auto* panel = new Box(log, "panel", &mgr, {100, 100, 100, 100});
    auto* button = new Box(log, "button", &mgr, {10, 10, 20, 20});
    auto* hidden = new Box(log, "hidden", &mgr, {50, 50, 20, 20}, WIDF_ENABLED);
    auto* disabled = new Box(log, "disabled", &mgr, {70, 70, 20, 20}, WIDF_VISIBLE);
    root.AddChild(panel);
    panel->AddChild(button);
    panel->AddChild(hidden);
    panel->AddChild(disabled);

    // The button covers 110 to 129 on both axes, 100 from the panel plus its own 10, so the search
    // goes through the panel down to it.
    root.DispatchPenDown({115, 115});
    EXPECT_TRUE(button->HoldsPen());
    EXPECT_EQ(mgr.GetCapture(), button);
    button->DispatchPenMove({300, 5}); // moves follow the holder anywhere
    // Leaves no entry in the log, because only the widget that holds the pen tracks it.
    root.DispatchPenMove({116, 116});  // the root does not hold the pen
    button->DispatchPenUp({116, 117});
    EXPECT_EQ(mgr.GetCapture(), nullptr);
    EXPECT_FALSE(button->HoldsPen());
    button->DispatchPenUp({116, 117}); // a second release does nothing

    // Inside a hidden or a disabled child the parent takes it; released outside there is no click.
    root.DispatchPenDown({155, 155});
    // The hidden child covers 150 to 169, so the press fell to the panel. The release is inside
    // the panel's 100 to 199 and therefore also makes a click.
    panel->DispatchPenUp({155, 155});
    root.DispatchPenDown({175, 175});
    // x = 250 is past the panel's right edge, so the release is logged without a click.
    panel->DispatchPenUp({250, 175});
    EXPECT_EQ(log, (Log{"button down 115,115", "button track 300,5", "button up 116,117", "button click 116,117",
                        "panel down 155,155", "panel up 155,155", "panel click 155,155", "panel down 175,175",
                        "panel up 250,175"}));
}

TEST_F(WidgetTree, ADisabledRootCapturesThePenAndStillGetsTheRelease)
{
    Box root(log, "root", &mgr, {0, 0, 100, 100}, WIDF_VISIBLE);
    auto* child = new Box(log, "child", &mgr, {0, 0, 50, 50});
    root.AddChild(child);
    // The child is enabled and covers this point, yet the disabled root takes the pen: the search
    // does not go below a disabled widget. No "down" is logged either.
    root.DispatchPenDown({10, 10});
    EXPECT_EQ(mgr.GetCapture(), &root);
    root.DispatchPenMove({20, 20}); // disabled: no tracking
    root.DispatchPenUp({20, 20});
    EXPECT_EQ(log, (Log{"root up 20,20", "root click 20,20"}));

    // A widget made without a view manager is disabled too, and takes the pen by itself.
    log.clear();
    Box empty(log, "empty", nullptr, {0, 0, 10, 10});
    empty.DispatchPenDown({0, 0});
    EXPECT_TRUE(empty.HoldsPen());
    empty.DispatchPenUp({0, 0});
    EXPECT_FALSE(empty.HoldsPen());
    EXPECT_EQ(log, (Log{"empty up 0,0"})); // its rectangle stays empty, so the release is outside it
}

TEST_F(WidgetTree, SetRectCallsOnRect)
{
    // The construction rectangle is missing from the list, since virtual calls made while iWidget
    // is being constructed cannot reach Sized.
    struct Sized : iWidget
    {
        using iWidget::iWidget;
        void OnRect(const iRect& r) override { rects.push_back(r); }
        std::vector<iRect> rects;
    } w(&mgr, {1, 2, 3, 4}, WID_VIEW, 0, WIDF_DEFAULT);
    // SetPos keeps the old size and SetSize keeps the position, yet OnRect gets the full rectangle
    // each time: first {5, 6, 3, 4}, then {5, 6, 7, 8}.
    w.SetPos({5, 6});
    w.SetSize({7, 8});
    w.SetRect({9, 10, 11, 12});
    EXPECT_EQ(w.rects, (std::vector<iRect>{{5, 6, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}));
}

TEST_F(WidgetTree, AWidgetThatGoesAwayLeavesNoStalePointer)
{
    View view(log, &mgr);
    mgr.SetMainView(&view);
    auto* button = new Box(log, "button", &mgr, {10, 10, 20, 20});
    view.AddChild(button);
    Down(15, 15);
    // The manager now refers to the button twice, as pen holder and as timer target. Deleting the
    // button must clear both.
    mgr.AddTimer(100, 1, button);
    ASSERT_EQ(mgr.GetCapture(), button);
    delete button;
    EXPECT_EQ(mgr.GetCapture(), nullptr);
    EXPECT_EQ(mgr.PendingTimers(), 0u);
    Up(15, 15); // reaches nothing freed
    mgr.ProcessTimers(200);
    {
        View gone(log, &mgr);
        mgr.SetMainView(&gone);
    }
    // The view went out of scope while it was the main view, and its destruction reset the
    // manager's pointer.
    EXPECT_EQ(mgr.GetMainView(), nullptr);
}

} // namespace
