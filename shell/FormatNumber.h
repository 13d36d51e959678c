// SPDX-License-Identifier: GPL-3.0-or-later
// FormatNumber: a count as the game shows it in little space, shortened with K and M.
#pragma once

#include "kdmlib/iString.h"

#include <cstdint>

// From 100000000 the millions with "M", from 100000 the thousands with "K", else the whole number (negative
// numbers included); with plus, a "+" before a (shortened) number above 0.
iString FormatNumber(int32_t n, bool plus = false);
