// SPDX-License-Identifier: GPL-3.0-or-later
// The widget demo's controls.
#include "tools/widgetdemo/DemoControls.h"

#include "kdmlib/iViewMgr.h"
#include "shell/iTextComposer.h"
#include "tools/widgetdemo/DemoLook.h"

namespace demo {

namespace {

// Paints the demo's widgets: each class inherits its behaviour from an engine base and overrides
// the drawing, keeping a caption, a list of captions or a text where it needs one. The overrides
// turn state flags into plain choices such as pressed, enabled or selected, and pass them with a
// screen rectangle to the shared bevel, caption, label and panel helpers. Everything lands on the
// one surface the widget's view manager returns, so the order of calls decides what covers what.
iDib& Screen(const iWidget& widget)
{
    return widget.GetViewMgr()->GetSurface();
}

// A small triangle pointing along the arrow's direction.
void DrawArrow(iDib& surface, const iRect& rect, int32_t part, uint16_t colour)
{
    const int32_t cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
    for (int32_t i = 0; i < 4; ++i) {
        switch (part) {
        case SBP_UP:
            // Row i runs from cx - i to cx + i, so the tip sits at cy - 2 and the base, at i = 3,
            // spans cx - 3 to cx + 3 on row cy + 1.
            surface.HLine(iPoint(cx - i, cy - 2 + i), cx + i, colour);
            break;
        case SBP_DOWN:
            surface.HLine(iPoint(cx - i, cy + 1 - i), cx + i, colour);
            break;
        case SBP_LEFT:
            // The end given to VLine is one further than the last row wanted, unlike HLine's end
            // column; DrawBevel passes its ends the same way.
            surface.VLine(iPoint(cx - 2 + i, cy - i), cy + i + 1, colour);
            break;
        // Any part other than the three above gets the right-pointing arrow.
        default:
            surface.VLine(iPoint(cx + 1 - i, cy - i), cy + i + 1, colour);
            break;
        }
    }
}

} // namespace

TextButton::TextButton(iViewMgr* mgr, iCmdListener* listener, const iRect& rect, uint32_t id, const iString& caption)
    : iButton(mgr, listener, rect, id, WIDF_DEFAULT), m_caption(caption)
{
}

void TextButton::Paint()
{
    const iRect rect = GetScreenRect();
    const bool enabled = IsEnabledInTree();
    DrawBevel(Screen(*this), rect, IsPressed(), enabled);
    iRect text = rect;
    // The caption moves one pixel right and down with the sunken face; text is a copy, so the
    // bevel keeps its place.
    if (IsPressed()) {
        text.x += 1;
        text.y += 1;
    }
    DrawCaption(Screen(*this), text, m_caption, enabled);
}

Tabs::Tabs(iViewMgr* mgr, iCmdListener* listener, const iRect& rect, uint32_t id, const iDynArray<iString>& captions)
    : iTabBar(mgr, listener, rect, static_cast<int32_t>(captions.GetSize()), id, WIDF_DEFAULT), m_captions(captions)
{
}

void Tabs::DrawItem(int32_t item, uint32_t state, const iRect& rect)
{
    iDib& screen = Screen(*this);
    const bool selected = (state & TBS_SELECTED) != 0;
    // Sinking the face marks the hot tab; the selected one is told apart by the accent strip
    // below.
    DrawBevel(screen, rect, (state & TBS_HOT) != 0, (state & TBS_DISABLED) == 0);
    if (selected) {
        screen.FillRect(iRect(rect.x + 2, rect.y2() - 2, rect.w - 4, 2), cAccent);
    }
    DrawCaption(screen, rect, m_captions[static_cast<uint32_t>(item)], (state & TBS_DISABLED) == 0);
}

void ScrollBar::DrawPart(int32_t part, const iRect& rect, uint32_t state)
{
    iDib& screen = Screen(*this);
    switch (part) {
    case SBP_TRACK:
        screen.FillRect(rect, cShade);
        break;
    case SBP_THUMB:
        DrawBevel(screen, rect, false, true);
        // A pressed thumb stays raised and gets an accent frame instead, drawn last so that it
        // covers the bevel's edges.
        if (state & BTS_PRESSED) {
            screen.FrameRect(rect, cAccent);
        }
        break;
    default:
        DrawBevel(screen, rect, (state & BTS_PRESSED) != 0, (state & BTS_DISABLED) == 0);
        DrawArrow(screen, rect, part, cText);
        break;
    }
}

void NameList::DrawBackground(const iRect& rect)
{
    Screen(*this).FillRect(rect, 0x0000, 144);
    Screen(*this).FrameRect(rect, cShade);
}

void NameList::DrawItem(int32_t row, bool selected, const iRect& rect)
{
    iDib& screen = Screen(*this);
    if (selected) {
        screen.FillRect(rect, cAccent, 96);
    }
    iRect text = rect;
    text.Deflate(4, 0, 2, 0);
    // Name indexes the array directly, so row must be from 0 to ItemCount() - 1.
    DrawLabel(screen, text, Name(row), selected ? 0xFFE0 : cText);
}

TextPopup::TextPopup(iViewMgr* mgr, const iString& text) : iPopupView(mgr), m_text(text) {}

// Adds 12 to the width and 10 to the height of the measured line, which Paint then centres: a text
// of 100 by 12 asks for 112 by 22.
iSize TextPopup::GetSize() const
{
    const iSize text = gTextComposer.MeasureLine(m_text, gTextComposer.GetDefaultStyle());
    return {text.w + 12, text.h + 10};
}

void TextPopup::Paint()
{
    const iRect rect = GetScreenRect();
    DrawPanel(Screen(*this), rect);
    DrawCaption(Screen(*this), rect, m_text);
}

} // namespace demo
