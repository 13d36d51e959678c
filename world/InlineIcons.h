// SPDX-License-Identifier: GPL-3.0-or-later
// Sprites that the world's texts put into running text with the "#I%04X" mark-up.
#pragma once

#include <cstdint>

inline constexpr int32_t cResourceIcon = 1346; // + resource 0-6
inline constexpr int32_t cManaIcon = 88;
