// SPDX-License-Identifier: GPL-3.0-or-later
// iTradeResButton: the resource's picture and its numbers.
#include "screens/iTradeResButton.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"

namespace {

// Draws a resource as a bevelled button with its picture above a caption strip. The owner of the
// button pushes in the numbers and the selected state, and both setters ask for a repaint, at
// which Caption turns the numbers into text. Selection is purely a display state here and is not
// changed by a click in this class.
constexpr int32_t cResourcePicture = 1353; // + resource
constexpr int32_t cNotAvailableText = 7;
constexpr int32_t cCaptionHeight = 13;
constexpr uint8_t cSelectedAlpha = 64;
constexpr iTextStyle cCaptionStyle{style::StandardFont, 0xC618, 0x0000, 255};

} // namespace

iTradeResButton::iTradeResButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t resource,
                                 uint32_t id)
    : iButton(viewMgr, listener, rect, id, WIDF_DEFAULT), m_resource(resource)
{
}

void iTradeResButton::SetSelected(bool selected)
{
    m_selected = selected;
    Invalidate();
}

void iTradeResButton::SetNumbers(int32_t a, int32_t b)
{
    m_a = a;
    m_b = b;
    Invalidate();
}

iString iTradeResButton::Caption() const
{
    if (m_a == -1 || m_b == -1) {
        return GameText(cNotAvailableText);
    }
    // A rate of 1 and 10 reads "1 : 10", while 5 and 1 reads "5". The test for 0 keeps an empty
    // stock, passed as 0 and 1, from reading "0 : 1".
    if (m_a != 0 && m_a < m_b) {
        return iString(u"%d : %d", m_a, m_b);
    }
    return FormatNumber(m_a);
}

void iTradeResButton::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    DrawBevel(surface, rect, ButtonLook(*this));
    if (m_selected) {
        // Tinted before the picture and caption are drawn, so the highlight stays behind them.
        surface.FillRect(rect, clr::Highlight, cSelectedAlpha);
    }
    iRect outline = rect;
    // The black outline runs one pixel outside the button's own rectangle.
    outline.Inflate(1);
    surface.FrameRect(outline, clr::Black);
    DrawSpriteCentered(surface, cResourcePicture + m_resource, iRect(rect.x, rect.y, rect.w, rect.h - cCaptionHeight),
                       cSpriteOpaque);
    const iRect strip(rect.x, rect.y + rect.h - cCaptionHeight, rect.w, cCaptionHeight);
    gTextComposer.DrawText(cCaptionStyle, surface, strip.Point(), Caption(), strip, AlignCenter);
}
