// SPDX-License-Identifier: GPL-3.0-or-later
// The five text styles that the game's dialogs share.
#pragma once

#include "shell/iTextComposer.h"

namespace style {

inline constexpr int32_t SmallFont = 0;
inline constexpr int32_t StandardFont = 1;
inline constexpr int32_t BigFont = 2;

inline constexpr iTextStyle Title{BigFont, 0xFFF8, 0x0000, 255};      // dialog titles
inline constexpr iTextStyle Text{StandardFont, 0xC618, 0x0000, 255};  // message texts
inline constexpr iTextStyle Value{StandardFont, 0xFFE0, 0x0000, 255}; // names and values
inline constexpr iTextStyle SmallValue{SmallFont, 0xFFE0, 0x0000, 255};
inline constexpr iTextStyle SmallText{SmallFont, 0xC618, 0x0000, 255}; // small labels

} // namespace style
