// SPDX-License-Identifier: GPL-3.0-or-later
// The visitor lists that constructions and castle buildings keep in their records.
#pragma once

#include "kdmlib/iDynArray.h"

#include <cstdint>

class iDynBuffer;

// u16 count, then count x u16 ids (hero ids; player ids for obelisks). The writers return false, with
// nothing written, when the list does not fit its count.
bool WriteVisitorList(iDynBuffer& stream, const iDynArray<uint16_t>& ids);
// Appends the ids read; every id must be below limit. On failure the list is unchanged.
bool ReadVisitorList(iDynBuffer& stream, iDynArray<uint16_t>& ids, uint32_t limit);

// u8 count, then count x u8 player ids (the players of witch huts and shrines).
bool WritePlayerList(iDynBuffer& stream, const iDynArray<int32_t>& players);
// Replaces the list; every id must have its bit in playerMask. On failure the list is unchanged.
bool ReadPlayerList(iDynBuffer& stream, iDynArray<int32_t>& players, uint32_t playerMask);
