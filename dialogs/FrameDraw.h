// SPDX-License-Identifier: GPL-3.0-or-later
// The game's look: outlines, bevels, the framed panel of dialogs and popups, button faces and bar gauges.
#pragma once

#include "kdmlib/iDib.h"
#include "kdmlib/iGeometry.h"

#include <cstdint>

class iButton;

// Look word of button faces.
enum iButtonLook : uint32_t
{
    BLOOK_PRESSED = 1,     // the bevel is swapped
    BLOOK_HIGHLIGHTED = 2, // orange tint
    BLOOK_DISABLED = 4
};

// A push button's look word: its state, and disabled while it or an ancestor is.
uint32_t ButtonLook(const iButton& button);

// Alpha of DrawSpriteCentered that draws the sprite opaque; other values blend out of 64.
inline constexpr int32_t cSpriteOpaque = 63;

// Every function draws onto the surface at screen rectangles and clips to the surface.

// A one-pixel outline whose four corner pixels stay untouched, so the corners look cut.
void DrawRoundFrame(iDib& surface, const iRect& rect, uint16_t colour);
// The rectangle less its outer pixel filled, then the round frame on it.
void DrawFramedBox(iDib& surface, const iRect& rect, uint16_t frame, uint16_t fill);
// Light above and left, dark below and right (swapped when pressed), at alpha 64; corners left out.
void DrawBevel(iDib& surface, const iRect& rect, uint32_t look);
// The dark tile with a frame in a player's colour (0-5) or the neutral one (-1) and a drop shadow; dialogs
// add the title ornaments. Nothing at all for an empty rectangle.
void DrawFramedPanel(iDib& surface, const iRect& rect, int32_t frameColour, bool titleOrnaments);
// DrawFramedPanel for a panel drawn in every frame (a dialog, a popup) whose content rarely changes: the face
// (the tile, strips and corners inside the rectangle) and what its owner draws on it are kept as one picture
// and copied whole, far cheaper than tiling and drawing texts again. The shadow, the corners' outer pixel and
// the ornaments are drawn in every frame, so the panel shows the same pixels as DrawFramedPanel with its
// content drawn over it. The bare face is kept too, so that new content starts from a copy of it rather than
// from tiling the panel again.
class iPanelPicture
{
public:
    // The next Prepare makes the picture anew.
    void Invalidate() { m_valid = false; }
    // True when the picture had to be made anew (first use, new size or colour, Invalidate): then Face() holds
    // the bare face, for the owner to draw its content on in the picture's coordinates.
    bool Prepare(const iSize& size, int32_t frameColour);
    iDib& Face() { return m_face; }
    // The panel at the point: the shadow, the picture, then what stands out of it.
    void Show(iDib& surface, const iPoint& at, bool titleOrnaments) const;

private:
    iDib m_bare; // the face without content, for this size and colour
    iDib m_face;
    int32_t m_frameColour = 0;
    bool m_valid = false;
};

// The sprite's picture centred in the rectangle whatever its origin; cSpriteOpaque draws it opaque.
void DrawSpriteCentered(iDib& surface, int32_t sprite, const iRect& rect, int32_t alpha);

// Button faces by look word; a text id of 0 draws no caption.
void DrawTextButton(iDib& surface, const iRect& rect, uint32_t look, int32_t textId);
void DrawIconButton(iDib& surface, const iRect& rect, uint32_t look, int32_t sprite);
void DrawFramedIconButton(iDib& surface, const iRect& rect, uint32_t look, int32_t sprite);

// A bar filled in proportion to value / maximum (value >= 0, maximum > 0) over its half-bright colour,
// from the bottom when vertical, from the left otherwise; a value above the maximum fills it.
void DrawGauge(bool vertical, iDib& surface, const iRect& rect, uint16_t colour, int32_t value, int32_t maximum);

// Lines with both ends drawn, clipped pixel by pixel (the surface's own lines leave out one-pixel spans).
void DrawHSpan(iDib& surface, int32_t x1, int32_t x2, int32_t y, uint16_t colour, uint8_t alpha);
void DrawVSpan(iDib& surface, int32_t x, int32_t y1, int32_t y2, uint16_t colour, uint8_t alpha);
