// SPDX-License-Identifier: GPL-3.0-or-later
// The game's look: outlines, bevels, framed panels, button faces and gauges.
#include "dialogs/FrameDraw.h"

#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iButton.h"
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"

namespace {

// Sprite ids stay signed until here so that a frame colour of -1 can be added first: FrameStripH -
// 1 is 17.
uint32_t Id(int32_t sprite)
{
    return static_cast<uint32_t>(sprite);
}

// Works on its own copy of the rectangle; a negative n shrinks it.
iRect Grown(iRect rect, int32_t n)
{
    rect.Inflate(n);
    return rect;
}

void DrawTint(iDib& surface, const iRect& rect, uint32_t look)
{
    if (look & BLOOK_HIGHLIGHTED) {
        surface.FillRect(rect, clr::Highlight, clr::HighlightAlpha);
    }
}

} // namespace

uint32_t ButtonLook(const iButton& button)
{
    // Only the pressed bit is taken from the button's state, so a highlight has to be added by the
    // caller.
    return (button.GetState() & BLOOK_PRESSED) | (button.IsEnabledInTree() ? 0u : BLOOK_DISABLED);
}

void DrawHSpan(iDib& surface, int32_t x1, int32_t x2, int32_t y, uint16_t colour, uint8_t alpha)
{
    // Both ends count, so x1 == x2 is one pixel. Reversed ends draw nothing, which lets the frames
    // and bevels below pass very narrow rectangles without a check.
    if (x2 >= x1) {
        surface.FillRect(iRect(x1, y, x2 - x1 + 1, 1), colour, alpha);
    }
}

void DrawVSpan(iDib& surface, int32_t x, int32_t y1, int32_t y2, uint16_t colour, uint8_t alpha)
{
    if (y2 >= y1) {
        surface.FillRect(iRect(x, y1, 1, y2 - y1 + 1), colour, alpha);
    }
}

void DrawRoundFrame(iDib& surface, const iRect& r, uint16_t colour)
{
    const int32_t right = r.x + r.w - 1, bottom = r.y + r.h - 1;
    DrawHSpan(surface, r.x + 1, right - 1, r.y, colour, 255);
    DrawHSpan(surface, r.x + 1, right - 1, bottom, colour, 255);
    DrawVSpan(surface, r.x, r.y + 1, bottom - 1, colour, 255);
    DrawVSpan(surface, right, r.y + 1, bottom - 1, colour, 255);
    // The sides stop one pixel short of each corner; these four pixels, diagonally inside the
    // corners, close the outline across the cut.
    for (const iPoint p : {iPoint(r.x + 1, r.y + 1), iPoint(right - 1, r.y + 1), iPoint(r.x + 1, bottom - 1),
                           iPoint(right - 1, bottom - 1)}) {
        surface.FillRect(iRect(p, iSize(1, 1)), colour);
    }
}

void DrawFramedBox(iDib& surface, const iRect& rect, uint16_t frame, uint16_t fill)
{
    // The fill goes first because the round frame's four diagonal pixels lie inside the filled
    // area and would be painted over.
    surface.FillRect(Grown(rect, -1), fill);
    DrawRoundFrame(surface, rect, frame);
}

void DrawBevel(iDib& surface, const iRect& r, uint32_t look)
{
    const bool pressed = (look & BLOOK_PRESSED) != 0;
    const uint16_t topLeft = pressed ? clr::Black : clr::White;
    const uint16_t bottomRight = pressed ? clr::White : clr::Black;
    const int32_t right = r.x + r.w - 1, bottom = r.y + r.h - 1;
    // No two spans share a pixel: they are blended, and an overlap would show as a stronger spot.
    DrawHSpan(surface, r.x + 1, right - 1, r.y, topLeft, clr::BevelAlpha);
    DrawVSpan(surface, r.x, r.y + 1, bottom - 1, topLeft, clr::BevelAlpha);
    DrawHSpan(surface, r.x + 1, right - 1, bottom, bottomRight, clr::BevelAlpha);
    DrawVSpan(surface, right, r.y + 1, bottom - 1, bottomRight, clr::BevelAlpha);
}

namespace {

// The parts of a framed panel in the order they are drawn; the face lies inside the rectangle but for the
// corners, which stick out by a pixel.
void DrawPanelShadow(iDib& surface, const iRect& r)
{
    // The right strip runs down past the bottom edge and the lower one ends at the panel's right
    // edge, so no pixel is darkened twice. For a 100 x 60 panel at 0,0 they cover columns 100-104,
    // rows 5-64, and columns 5-99, rows 60-64.
    surface.DarkenRect(iRect(r.x + r.w, r.y + 5, 5, r.h));
    surface.DarkenRect(iRect(r.x + 5, r.y + r.h, r.w - 5, 5));
}

void DrawPanelFace(iDib& surface, const iRect& r, int32_t frameColour)
{
    gSpriteMgr.DrawTiled(Id(spr::BackTile), surface, r);
    // Colours -1 to 5 give ids 17 to 23 here and 24 to 30 for the strips down. The ranges adjoin,
    // so a colour of 6 would pick a vertical strip for the horizontal edge.
    const uint32_t across = Id(spr::FrameStripH + frameColour);
    const uint32_t down = Id(spr::FrameStripV + frameColour);
    gSpriteMgr.DrawTiled(across, surface, iRect(r.x, r.y, r.w, 7));
    gSpriteMgr.DrawTiled(across, surface, iRect(r.x, r.y + r.h - 7, r.w, 7));
    gSpriteMgr.DrawTiled(down, surface, iRect(r.x, r.y, 7, r.h));
    gSpriteMgr.DrawTiled(down, surface, iRect(r.x + r.w - 7, r.y, 7, r.h));
}

void DrawPanelCorners(iDib& surface, const iRect& r, int32_t frameColour)
{
    // Drawn after the strips to cover the places where they cross.
    const uint32_t corner = Id(spr::FrameCorner + frameColour);
    gSpriteMgr.Draw(corner, surface, iPoint(r.x - 1, r.y - 1));
    gSpriteMgr.Draw(corner, surface, iPoint(r.x + r.w - 8, r.y - 1));
    gSpriteMgr.Draw(corner, surface, iPoint(r.x - 1, r.y + r.h - 8));
    gSpriteMgr.Draw(corner, surface, iPoint(r.x + r.w - 8, r.y + r.h - 8));
}

void DrawPanelOrnaments(iDib& surface, const iRect& r)
{
    // Starts 8 pixels above the panel, so the owner needs that much room over the rectangle.
    gSpriteMgr.Draw(Id(spr::TitleOrnament), surface, iPoint(r.x + r.w / 2 - 32, r.y - 8));
    gSpriteMgr.Draw(Id(spr::BottomOrnament), surface, iPoint(r.x + r.w / 2 - 25, r.y + r.h - 12));
}

} // namespace

void DrawFramedPanel(iDib& surface, const iRect& r, int32_t frameColour, bool titleOrnaments)
{
    if (r.w <= 0 || r.h <= 0) {
        return;
    }
    // The shadow comes first, as the corners and the bottom ornament may reach over it.
    DrawPanelShadow(surface, r);
    DrawPanelFace(surface, r, frameColour);
    DrawPanelCorners(surface, r, frameColour);
    if (titleOrnaments) {
        DrawPanelOrnaments(surface, r);
    }
}

bool iPanelPicture::Prepare(const iSize& size, int32_t frameColour)
{
    // False tells the owner that its content is still on the face and need not be drawn again.
    if (m_valid && m_face.GetSize() == size && m_frameColour == frameColour) {
        return false;
    }
    // After a plain Invalidate the bare face still fits and this step is skipped. The colour is
    // stored only inside the block, so the comparison still sees the old one.
    if (m_bare.IsEmpty() || m_bare.GetSize() != size || m_frameColour != frameColour) {
        m_bare.Init(size, iPixelFormat::RGB565);
        m_frameColour = frameColour;
        // The picture starts at 0,0, so the pixel by which the corners stick out at the left and
        // top falls outside it; Show draws the corners again for that.
        const iRect face(iPoint(), size);
        DrawPanelFace(m_bare, face, frameColour);
        DrawPanelCorners(m_bare, face, frameColour);
    }
    // The owner draws on this copy, which leaves m_bare without content for the next time.
    m_face.CopyFrom(m_bare);
    m_valid = true;
    return true;
}

void iPanelPicture::Show(iDib& surface, const iPoint& at, bool titleOrnaments) const
{
    // Size and frame colour come from the last Prepare, so that call has to precede this one.
    const iRect r(at, m_face.GetSize());
    if (r.w <= 0 || r.h <= 0) {
        return;
    }
    DrawPanelShadow(surface, r);
    m_face.CopyTo(surface, at);
    // The corners again for the pixel they stick out, then what stands over the frame.
    DrawPanelCorners(surface, r, m_frameColour);
    if (titleOrnaments) {
        DrawPanelOrnaments(surface, r);
    }
}

void DrawSpriteCentered(iDib& surface, int32_t sprite, const iRect& r, int32_t alpha)
{
    const iSize size = gSpriteMgr.GetSize(Id(sprite));
    const iPoint origin = gSpriteMgr.GetOrigin(Id(sprite));
    // Subtracting the origin cancels the offset the sprite carries. A 20 x 10 picture in a 40 x 40
    // rectangle at 0,0 gets its corner at 10,15; one larger than the rectangle hangs over on both
    // sides, as nothing here cuts it.
    const iPoint pos(r.x + r.w / 2 - size.w / 2 - origin.x, r.y + r.h / 2 - size.h / 2 - origin.y);
    if (alpha == cSpriteOpaque) {
        gSpriteMgr.Draw(Id(sprite), surface, pos);
    } else {
        gSpriteMgr.DrawAlpha(Id(sprite), surface, pos, static_cast<uint32_t>(alpha));
    }
}

void DrawTextButton(iDib& surface, const iRect& r, uint32_t look, int32_t textId)
{
    const bool disabled = (look & BLOOK_DISABLED) != 0;
    gSpriteMgr.DrawTiled(Id(disabled ? spr::BackTile : spr::ButtonTile), surface, r);
    DrawBevel(surface, r, look);
    DrawTint(surface, r, look);
    if (textId != 0) {
        iTextStyle caption{style::StandardFont, clr::Caption, clr::Black, 255};
        if (disabled) {
            caption.colour = clr::CaptionDisabled;
            caption.alpha = clr::CaptionDisabledAlpha;
        }
        const iString text = gTextComposer.Ellipsize(GameText(textId), caption, r.w);
        gTextComposer.DrawText(caption, surface, r.Point(), text, r, AlignCenter);
    }
    // The outline lies one pixel outside the rectangle, so neighbouring buttons need a gap.
    DrawRoundFrame(surface, Grown(r, 1), clr::Black);
}

void DrawIconButton(iDib& surface, const iRect& r, uint32_t look, int32_t sprite)
{
    const bool disabled = (look & BLOOK_DISABLED) != 0;
    gSpriteMgr.DrawTiled(Id(spr::BackTile), surface, r);
    DrawBevel(surface, r, look);
    DrawTint(surface, r, look);
    // Shading comes before the icon, which is then dimmed only by its own alpha, 32 out of 64.
    if (disabled) {
        surface.ShadeRect(r);
    }
    DrawSpriteCentered(surface, sprite, r, disabled ? 32 : cSpriteOpaque);
}

void DrawFramedIconButton(iDib& surface, const iRect& r, uint32_t look, int32_t sprite)
{
    const bool disabled = (look & BLOOK_DISABLED) != 0;
    // Here the disabled state changes the tile instead of shading the face as DrawIconButton does.
    gSpriteMgr.DrawTiled(Id(disabled ? spr::BackTile : spr::ButtonTile), surface, r);
    DrawBevel(surface, r, look);
    DrawTint(surface, r, look);
    DrawSpriteCentered(surface, sprite, r, disabled ? 32 : cSpriteOpaque);
    DrawRoundFrame(surface, Grown(r, 1), clr::Black);
}

void DrawGauge(bool vertical, iDib& surface, const iRect& r, uint16_t colour, int32_t value, int32_t maximum)
{
    // The shift halves all three RGB565 channels at once, and the mask clears the bit each one
    // drops into its neighbour: 0xF800 becomes 0x7C00, then 0x7800.
    surface.FillRect(r, static_cast<uint16_t>((colour >> 1) & 0x7BEF));
    const int32_t length = vertical ? r.h : r.w;
    int32_t filled = 0;
    // Zero or negative input leaves the bar empty; it would otherwise divide by zero or turn into
    // a huge unsigned number.
    if (value > 0 && maximum > 0 && length > 0) {
        // Unsigned division as the gauge always did, in 64 bits so a large value cannot wrap.
        const uint64_t share =
            static_cast<uint64_t>(value) * static_cast<uint64_t>(length) / static_cast<uint64_t>(maximum);
        // Capped before narrowing to 32 bits. With length 100 and maximum 40, a value of 30 fills
        // 75, while 50 gives 125 and is cut to 100.
        filled = share > static_cast<uint64_t>(length) ? length : static_cast<int32_t>(share);
    }
    if (vertical) {
        // Measured up from the bottom edge, so the bar grows upwards.
        surface.FillRect(iRect(r.x, r.y + r.h - filled, r.w, filled), colour);
    } else {
        surface.FillRect(iRect(r.x, r.y, filled, r.h), colour);
    }
    const int32_t right = r.x + r.w - 1, bottom = r.y + r.h - 1;
    // Unlike DrawBevel, the light edge includes the top left pixel and the dark one the bottom
    // right; the other two corners stay unblended.
    DrawHSpan(surface, r.x, right - 1, r.y, clr::White, clr::GaugeEdgeAlpha);
    DrawVSpan(surface, r.x, r.y + 1, bottom - 1, clr::White, clr::GaugeEdgeAlpha);
    DrawHSpan(surface, r.x + 1, right, bottom, clr::Black, clr::GaugeEdgeAlpha);
    DrawVSpan(surface, right, r.y + 1, bottom - 1, clr::Black, clr::GaugeEdgeAlpha);
}
