// SPDX-License-Identifier: GPL-3.0-or-later
// The widget demo's look: bevels, framed panels and captions drawn into the back buffer.
#pragma once

#include "kdmlib/iDib.h"
#include "kdmlib/iString.h"

namespace demo {

constexpr uint16_t cFace = 0x4A69; // control faces
constexpr uint16_t cFacePressed = 0x2945;
constexpr uint16_t cLight = 0x9CF3;
constexpr uint16_t cShade = 0x18C3;
constexpr uint16_t cText = 0xFFFF;
constexpr uint16_t cDimText = 0x8410;
constexpr uint16_t cAccent = 0xFD20; // selections
constexpr uint16_t cPanel = 0x2127;

// A raised face, or a sunken one while pressed.
void DrawBevel(iDib& surface, const iRect& rect, bool pressed, bool enabled);
// A translucent panel with a frame and a drop shadow on what lies under it.
void DrawPanel(iDib& surface, const iRect& rect);
// One line of text centred in the box in the standard font, or dimmed.
void DrawCaption(iDib& surface, const iRect& box, const iString& text, bool enabled = true, int32_t font = 1);
// One line at the box's left edge, vertically centred.
void DrawLabel(iDib& surface, const iRect& box, const iString& text, uint16_t colour = cText, int32_t font = 1);

} // namespace demo
