// SPDX-License-Identifier: GPL-3.0-or-later
// Composition: whole trees painted, dirty widgets reported, and the pictures that come out.
#include "WidgetFixture.h"

namespace {

using WidgetCompose = WidgetTest;

TEST_F(WidgetCompose, PaintsTheWholeTreeAndReportsOnlyTheDirtyWidgets)
{
    Box root(log, "root", &mgr, {10, 10, 100, 80}, WIDF_DEFAULT, 0x001F);
    auto* left = new Box(log, "left", &mgr, {5, 5, 40, 40}, WIDF_DEFAULT, 0x07E0);
    auto* hidden = new Box(log, "hidden", &mgr, {0, 0, 100, 80}, WIDF_ENABLED, 0xFFFF);
    auto* hiddenChild = new Box(log, "hidden child", &mgr, {0, 0, 10, 10}, WIDF_DEFAULT, 0xFFFF);
    root.AddChild(left);
    root.AddChild(hidden);
    hidden->AddChild(hiddenChild);
    for (Box* b : {&root, left, hidden, hiddenChild}) {
        b->logPaint = true;
    }

    iRect first;
    root.Compose(first);
    EXPECT_EQ(first, iRect(10, 10, 100, 80));
    // Hidden widgets are skipped with their children, and keep their dirty flags.
    EXPECT_EQ(log, (Log{"root paint", "left paint"}));
    EXPECT_TRUE(hidden->IsDirty() && hiddenChild->IsDirty());
    EXPECT_FALSE(root.IsDirty() || left->IsDirty());

    // Nothing dirty: painted all the same, nothing reported.
    log.clear();
    iRect none;
    root.Compose(none);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(log, (Log{"root paint", "left paint"}));

    // A new deep child is dirty on its own: the whole tree is painted, only its rectangle reported.
    auto* deep = new Box(log, "deep", &mgr, {10, 10, 10, 10}, WIDF_DEFAULT, 0xF800);
    deep->logPaint = true;
    left->AddChild(deep);
    log.clear();
    iRect added;
    root.Compose(added);
    EXPECT_EQ(log, (Log{"root paint", "left paint", "deep paint"}));
    EXPECT_EQ(added, iRect(25, 25, 10, 10));

    // Invalidating it marks the chain up to the root, and the chain is reported.
    deep->Invalidate();
    EXPECT_TRUE(root.IsDirty() && left->IsDirty());
    iRect chain;
    root.Compose(chain);
    EXPECT_EQ(chain, iRect(10, 10, 100, 80));
}

TEST_F(WidgetCompose, TheComposedPicture)
{
    Screen().Fill(0x0000);
    Box root(log, "root", &mgr, {10, 10, 20, 10}, WIDF_DEFAULT, 0x001F);
    auto* a = new Box(log, "a", &mgr, {2, 2, 6, 6}, WIDF_DEFAULT, 0x07E0);
    auto* b = new Box(log, "b", &mgr, {5, 5, 6, 4}, WIDF_DEFAULT, 0xF800); // over a, clipped by nothing
    auto* hidden = new Box(log, "hidden", &mgr, {0, 0, 20, 10}, WIDF_ENABLED, 0xFFFF);
    root.AddChild(a);
    root.AddChild(b);
    root.AddChild(hidden);
    iRect r;
    root.Compose(r);
    EXPECT_EQ(r, iRect(10, 10, 20, 10));

    // Row y = 16 across the tree: root, a, then b over a, then root again.
    std::string row;
    for (int32_t x = 9; x <= 30; ++x) {
        const uint16_t p = PixelAt(x, 16);
        row += p == 0 ? '.' : p == 0x001F ? 'r' : p == 0x07E0 ? 'a' : p == 0xF800 ? 'b' : '?';
    }
    EXPECT_EQ(row, ".rraaabbbbbbrrrrrrrrr.");
    EXPECT_EQ(PixelAt(12, 12), 0x07E0);
    EXPECT_EQ(PixelAt(10, 19), 0x001F);
    EXPECT_EQ(PixelAt(10, 20), 0x0000);
}

} // namespace
