// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the game's controls and dialogs (RGB565), kept in one place so the whole kit reads alike.
#pragma once

#include <cstdint>

namespace clr {

inline constexpr uint16_t Black = 0x0000;
inline constexpr uint16_t White = 0xFFFF;

// Button faces: the orange tint of a highlighted face, and the captions.
inline constexpr uint16_t Highlight = 0xFE00;
inline constexpr uint8_t HighlightAlpha = 96;
inline constexpr uint16_t Caption = 0xFFE0;
inline constexpr uint16_t CaptionDisabled = 0xC618;
inline constexpr uint8_t CaptionDisabledAlpha = 128;
inline constexpr uint8_t BevelAlpha = 64;
inline constexpr uint8_t GaugeEdgeAlpha = 48;

// Check box: the box fill and the caption, plain and pressed.
inline constexpr uint16_t CheckBoxFill = 0x3900;
inline constexpr uint16_t CheckCaption = 0xFE00;
inline constexpr uint16_t CheckCaptionPressed = 0xC500;

// Army and artifact cells.
inline constexpr uint16_t StackFill = 0x8410;
inline constexpr uint8_t StackFillAlpha = 32;
inline constexpr uint16_t CountText = 0xC618;
inline constexpr uint16_t ArtifactEmpty = 0x4208;
inline constexpr uint16_t ArtifactFull = 0x8400;
inline constexpr uint8_t ArtifactFillAlpha = 64;
inline constexpr uint16_t DragSource = 0x001F;
inline constexpr uint16_t DropTarget = 0xFFE0;
inline constexpr uint8_t CellOutlineAlpha = 64;

// The tint of a dragged item: over a cell that takes it, or anywhere else.
inline constexpr uint16_t DropAccepted = 0x07E0;
inline constexpr uint16_t DropRefused = 0xF800;
inline constexpr uint8_t DropTintAlpha = 32;

// Creature information rows.
inline constexpr uint16_t StatLabel = 0xC61F;
inline constexpr uint16_t StatValue = 0xFEF8;

// Artifact requirements, met and not met.
inline constexpr uint16_t RequirementMet = 0x67EC;
inline constexpr uint16_t RequirementUnmet = 0xFB0C;

// Castle list rows: the hero in the castle, or the word for none.
inline constexpr uint16_t CastleVisitor = 0xFC10;
inline constexpr uint16_t CastleUnoccupied = 0x87F0;

} // namespace clr
