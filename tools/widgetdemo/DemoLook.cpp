// SPDX-License-Identifier: GPL-3.0-or-later
// The widget demo's drawing helpers, over the surface primitives and the text composer.
#include "tools/widgetdemo/DemoLook.h"

#include "shell/iTextComposer.h"

namespace demo {

// Draws the look shared by the demo's widgets, straight onto the surface the caller passes in.
// Bevels and panels are built up from fills and lines in back-to-front order, while captions and
// labels copy the composer's default style, change font and colour, and differ only in alignment.
void DrawBevel(iDib& surface, const iRect& rect, bool pressed, bool enabled)
{
    surface.FillRect(rect, pressed ? cFacePressed : cFace);
    const uint16_t topLeft = pressed ? cShade : cLight;
    const uint16_t bottomRight = pressed ? cLight : cShade;
    surface.HLine(rect.Point(), rect.x2(), topLeft);
    surface.VLine(rect.Point(), rect.y2() + 1, topLeft);
    // The bottom and right edges come last and so own the two corners they share with the top and
    // left ones.
    surface.HLine(iPoint(rect.x, rect.y2()), rect.x2(), bottomRight);
    surface.VLine(iPoint(rect.x2(), rect.y), rect.y2() + 1, bottomRight);
    if (!enabled) {
        // Shading after the edges dims the whole control, not just its face.
        surface.ShadeRect(rect);
    }
}

void DrawPanel(iDib& surface, const iRect& rect)
{
    // The two shadow strips lie outside the panel and do not overlap, so no pixel is darkened
    // twice.
    surface.DarkenRect(iRect(rect.x + 4, rect.y + rect.h, rect.w, 4));
    surface.DarkenRect(iRect(rect.x + rect.w, rect.y + 4, 4, rect.h - 4));
    surface.FillRect(rect, cPanel, 208);
    surface.FrameRect(rect, cAccent);
    iRect inner = rect;
    inner.Deflate(2);
    surface.FrameRect(inner, cShade);
}

void DrawCaption(iDib& surface, const iRect& box, const iString& text, bool enabled, int32_t font)
{
    iTextStyle style = gTextComposer.GetDefaultStyle();
    style.font = font;
    style.colour = enabled ? cText : cDimText;
    gTextComposer.DrawText(style, surface, box.Point(), text, box, AlignCenter);
}

void DrawLabel(iDib& surface, const iRect& box, const iString& text, uint16_t colour, int32_t font)
{
    iTextStyle style = gTextComposer.GetDefaultStyle();
    style.font = font;
    style.colour = colour;
    gTextComposer.DrawText(style, surface, box.Point(), text, box, AlignLeft);
}

} // namespace demo
