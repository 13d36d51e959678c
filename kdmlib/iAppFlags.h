// SPDX-License-Identifier: GPL-3.0-or-later
// The application flags that the application object hands to its display and input.
#pragma once

#include <cstdint>

constexpr uint32_t kAppLandscape = 0x2;  // landscape presentation (the game always sets it)
constexpr uint32_t kAppWideScreen = 0x4; // the screen is natively wider than tall (computed by Init)
constexpr uint32_t kAppFlipped = 0x10;   // landscape turned the other way (Left Hand Mode)
constexpr uint32_t kAppSound = 0x20;     // run the sound mixer
