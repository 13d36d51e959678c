// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a frame while a dialog is open: a full-screen view under a translucent dialog with a dozen
// controls, painted whole in every frame. Target: under 0.5 ms a frame.
#include "HeadlessScreen.h"
#include "kdmlib/iButton.h"
#include "kdmlib/iDialog.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iListBox.h"
#include "kdmlib/iScrollBar.h"
#include "kdmlib/iTabBar.h"
#include "kdmlib/iTopView.h"
#include "kdmlib/iViewMgr.h"

#include <benchmark/benchmark.h>

namespace {

// Times the painting of one whole frame: a stored picture, then a dialog and its controls over it.
// The benchmark builds the view and the dialog once and repeats only ComposeFrame. The widget
// classes override the drawing hooks of their bases with plain fills, frames and copies. They all
// draw through Surface, which asks the widget's own view manager for the image they share.
iDib& Surface(const iWidget& w)
{
    return w.GetViewMgr()->GetSurface();
}

// A map-like view: a prepared full-screen picture copied in.
class PictureView : public iTopView
{
public:
    // The picture takes the size of the manager's surface, so copying it to the origin covers the
    // whole frame. Filling it here keeps the cost of the pattern out of the timed loop.
    explicit PictureView(iViewMgr* mgr) : iTopView(mgr), m_picture(mgr->GetSurface().GetSize(), iPixelFormat::RGB565)
    {
        for (int32_t y = 0; y < m_picture.GetHeight(); ++y) {
            for (int32_t x = 0; x < m_picture.GetWidth(); ++x) {
                *m_picture.GetPtr(iPoint(x, y)) = static_cast<uint16_t>(x * 37 + y * 101);
            }
        }
    }
    void Paint() override { m_picture.CopyTo(Surface(*this), iPoint()); }

private:
    iDib m_picture;
};

class Button : public iButton
{
public:
    using iButton::iButton;
    void Paint() override
    {
        const iRect r = GetScreenRect();
        // The fill goes first, because it covers the same rectangle as the frame and would paint
        // over it.
        Surface(*this).FillRect(r, IsPressed() ? 0x4208 : 0x8410);
        Surface(*this).FrameRect(r, 0xFFFF);
    }
};

class Tabs : public iTabBar
{
public:
    using iTabBar::iTabBar;
    void DrawItem(int32_t, uint32_t state, const iRect& r) override
    {
        Surface(*this).FillRect(r, (state & TBS_SELECTED) ? 0xFD20 : 0x632C);
        Surface(*this).FrameRect(r, 0x0000);
    }
};

class Bar : public iScrollBar
{
public:
    using iScrollBar::iScrollBar;
    void DrawPart(int32_t part, const iRect& r, uint32_t) override
    {
        Surface(*this).FillRect(r, part == SBP_TRACK ? 0x2104 : 0xC618);
    }
};

class List : public iListBox
{
public:
    using iListBox::iListBox;
    void DrawBackground(const iRect& r) override { Surface(*this).FillRect(r, 0x0000, 160); }
    void DrawItem(int32_t row, bool selected, const iRect& r) override
    {
        Surface(*this).FillRect(r, selected ? 0x001F : (row & 1 ? 0x18E3 : 0x1082));
    }
    // Thirty rows of 12 pixels need 360, while the list is 96 high: 8 rows fit at a time.
    int32_t RowHeight() const override { return 12; }
    int32_t ItemCount() const override { return 30; }
};

// A translucent framed dialog with a drop shadow on the view, and its dozen controls.
class ControlsDialog : public iDialog
{
public:
    explicit ControlsDialog(iViewMgr* mgr) : iDialog(mgr) {}
    iSize GetSize() const override { return {220, 180}; }
    void OnCreate() override
    {
        for (uint32_t i = 0; i < 6; ++i) {
            // Three columns 34 apart and two rows 22 apart: i = 4 gives column 1, row 1, so the
            // button stands at (42, 152) with id 104.
            AddChild(new Button(m_viewMgr, nullptr, iRect(8 + 34 * int32_t(i % 3), 130 + 22 * int32_t(i / 3), 30, 18),
                                100 + i, WIDF_DEFAULT));
        }
        AddChild(new Tabs(m_viewMgr, nullptr, iRect(8, 8, 204, 16), 4, 200, WIDF_DEFAULT));
        auto* list = new List(m_viewMgr, nullptr, iRect(8, 30, 180, 96), 300);
        auto* bar = new Bar(m_viewMgr, nullptr, iRect(190, 30, 12, 96), 400, 0);
        AddChild(list);
        AddChild(bar);
        list->AttachScrollBar(bar);
        list->Select(3, false);
        AddChild(new Button(m_viewMgr, nullptr, iRect(120, 130, 92, 18), 1, WIDF_DEFAULT));
        AddChild(new Button(m_viewMgr, nullptr, iRect(120, 152, 92, 18), 2, WIDF_DEFAULT));
    }
    void Paint() override
    {
        const iRect r = GetScreenRect();
        // The two strips meet without overlapping, so no pixel is darkened twice: the right one
        // ends at r.y + r.h, where the bottom one starts.
        Surface(*this).DarkenRect(iRect(r.x + 5, r.y + r.h, r.w, 5));
        Surface(*this).DarkenRect(iRect(r.x + r.w, r.y + 5, 5, r.h - 5));
        Surface(*this).FillRect(r, 0x39C7, 192);
        Surface(*this).FrameRect(r, 0xFFE0);
    }
};

void BM_ComposeDialogOverView(benchmark::State& state)
{
    HeadlessScreen screen(state);
    if (!screen) {
        return;
    }
    iViewMgr& mgr = screen.Mgr();
    PictureView view(&mgr);
    mgr.SetMainView(&view);
    ControlsDialog dialog(&mgr);
    OpenModal(mgr, dialog);
    for (auto _ : state) {
        ComposeFrame(mgr);
    }
    // The dialog is a local object, so it is taken off the manager before it goes out of scope.
    mgr.PopModal();
}
BENCHMARK(BM_ComposeDialogOverView)->Unit(benchmark::kMicrosecond);

} // namespace
