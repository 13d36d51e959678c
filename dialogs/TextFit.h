// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting texts that may be of any length (names and messages from maps) into the room a dialog has.
#pragma once

#include "kdmlib/iString.h"
#include "shell/iTextComposer.h"

// The text when it wraps to the width in at most maxLines lines; otherwise its longest beginning that still
// does with "..." appended (never cut inside a code); empty when nothing fits.
iString FitWrapped(const iString& text, int32_t width, const iTextStyle& style, int32_t maxLines);
// The wrapped height of a text, 11 pixels a line; 0 for an empty text.
int32_t WrappedHeight(const iString& text, int32_t width, const iTextStyle& style);
