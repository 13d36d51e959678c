// SPDX-License-Identifier: GPL-3.0-or-later
// Composing the main view, the modal dialogs, the popup and the drag item into the back buffer.
#include "WidgetFixture.h"

#include "kdmlib/iDragItem.h"

namespace {

using ViewMgrCompose = WidgetTest;

// A dialog frame that darkens a shadow band outside itself, on the view's pixels, as the game's frames do.
class ShadowDialog : public Dialog
{
public:
    using Dialog::Dialog;
    void Paint() override
    {
        const iRect r = GetScreenRect();
        Screen().DarkenRect(iRect(r.x + 4, r.y + r.h, r.w, 4));
        Screen().FillRect(r, 0x8410, 128);
    }
    iDib& Screen() { return GetViewMgr()->GetSurface(); }
};

// A view painted with a pattern, so a picture that drifts shows.
class PatternView : public View
{
public:
    using View::View;
    void Paint() override
    {
        iDib& s = GetViewMgr()->GetSurface();
        for (int32_t y = 0; y < s.GetHeight(); ++y) {
            for (int32_t x = 0; x < s.GetWidth(); ++x) {
                *s.GetPtr(iPoint(x, y)) = static_cast<uint16_t>(x * 37 + y * 101);
            }
        }
        ++paints;
    }
    int paints = 0;
};

TEST_F(ViewMgrCompose, TheMainViewIsPaintedOnlyWhenItChanged)
{
    PatternView view(log, &mgr);
    mgr.SetMainView(&view);
    iRect first;
    mgr.Compose(first);
    EXPECT_EQ(first, iRect(0, 0, 320, 240));
    iRect second;
    mgr.Compose(second);
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_EQ(view.paints, 1);
}

TEST_F(ViewMgrCompose, ADialogComposedOverAViewGivesTheSamePictureEveryFrame)
{
    PatternView view(log, &mgr);
    mgr.SetMainView(&view);
    ShadowDialog dialog(log, "dialog", &mgr, {120, 80});
    dialog.Center();
    dialog.SetVisible(true);
    mgr.PushModal(&dialog);

    iRect first;
    mgr.Compose(first);
    EXPECT_EQ(first, iRect(0, 0, 320, 240)); // a dialog's change repaints the whole screen
    const std::vector<uint16_t> picture(Screen().GetPtr(), Screen().GetPtr() + Screen().GetPixelCount());
    for (int frame = 0; frame < 3; ++frame) {
        iRect again;
        mgr.Compose(again);
        EXPECT_TRUE(again.IsEmpty()); // nothing changed, so nothing to flip
        EXPECT_TRUE(std::equal(picture.begin(), picture.end(), Screen().GetPtr())) << "frame " << frame;
    }
    EXPECT_EQ(view.paints, 4);

    // A change inside the dialog marks the view under it as well.
    auto* label = new Box(log, "label", &mgr, {10, 10, 20, 10});
    dialog.AddChild(label);
    iRect r;
    mgr.Compose(r);
    label->Invalidate();
    EXPECT_TRUE(view.IsDirty());
    mgr.PopModal();
}

TEST_F(ViewMgrCompose, DialogsInStackOrderThenThePopupThenTheDragItem)
{
    View view(log, &mgr);
    view.logPaint = true;
    mgr.SetMainView(&view);
    Dialog lower(log, "lower", &mgr), upper(log, "upper", &mgr);
    lower.logPaint = upper.logPaint = true;
    lower.SetVisible(true);
    upper.SetVisible(true);
    mgr.PushModal(&lower);
    mgr.PushModal(&upper);
    auto* popup = new Popup(log, &mgr, {20, 20});
    popup->logPaint = true;
    mgr.ShowPopup(popup, {0, 0}, {0, 0, 320, 240}, 0);
    struct Drag : iDragItem
    {
        explicit Drag(Log& l) : log(l) {}
        void Draw() override { log.push_back("drag"); }
        Log& log;
    } drag(log);
    mgr.SetComposeHook(&drag);

    log.clear();
    iRect r;
    mgr.Compose(r);
    EXPECT_EQ(log, (Log{"view paint", "lower paint", "upper paint", "popup paint", "drag"}));
    mgr.SetComposeHook(nullptr);
    mgr.ClosePopup();
    mgr.PopModal();
    mgr.PopModal();
}

} // namespace
