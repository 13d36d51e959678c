// SPDX-License-Identifier: GPL-3.0-or-later
// GuardSize: the count a guard stack gets when a map leaves it open.
#pragma once

#include <cstdint>

// A count whose total value lies in the bounds of the creature's level; one draw from the generator. When
// the creature's value leaves no range between the bounds, the result is the lower count (at least 1) and
// nothing is drawn.
int32_t GuardSize(uint32_t& random, int32_t type);
