// SPDX-License-Identifier: GPL-3.0-or-later
// A message box with an OK button and no caption, for failures the user must see.
#pragma once

#include <string_view>

// Writes the text to the standard error stream and, unless the program runs without a display, shows it in
// a box and waits for OK.
void ShowMessageBox(std::string_view text);

// True when the video driver draws nowhere (dummy or offscreen), as in tests and headless runs.
bool IsHeadless();
