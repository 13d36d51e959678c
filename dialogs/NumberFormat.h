// SPDX-License-Identifier: GPL-3.0-or-later
// The game's number formats: short counts, numbers with K and M, army size words and resource amounts.
#pragma once

#include "kdmlib/iString.h"

#include <cstdint>

struct iResourceSet;

// How army counts are shown.
enum iArmyCountMode : int32_t
{
    ACM_WORDS = 1,  // "Few" ... "Legion"
    ACM_NUMBER = 2, // FormatNumber
    // any other mode shows "?"
};

// "%d" below 1000, "%dK" of thousands below a million, else "%dM" of millions.
iString FormatCountShort(int32_t n);
// Whole below 100000 (negative numbers included), "%dK" of thousands below 100000000, else "%dM" of millions;
// with the plus sign a number above 0 gets a "+".
iString FormatNumber(int32_t n, bool plusSign = false);
iString FormatArmySize(int32_t count, int32_t mode);
// The army size, a blank and the creature's plural name.
iString FormatArmySizeName(int32_t type, int32_t count, int32_t mode);
// The resource's in-line icon followed by the amount, as running-text mark-up.
iString FormatResourceAmount(int32_t resource, int32_t amount);
// Icon and amount, then two blanks, for each resource that is not 0; "-" when all are.
iString FormatResourceList(const iResourceSet& resources);
