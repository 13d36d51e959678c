// SPDX-License-Identifier: GPL-3.0-or-later
// The visitor lists that constructions and castle buildings keep in their records.
#include "world/VisitorLists.h"

#include "shell/iDynBuffer.h"

// Saves and loads id lists as a count followed by fixed-width ids, 16 bits wide in one pair of
// functions and 8 bits in the other. The writers test the size before their first write, so a
// refused list adds nothing to the stream. The readers collect into a local list and touch the
// caller's list only after the last id has passed.
bool WriteVisitorList(iDynBuffer& stream, const iDynArray<uint16_t>& ids)
{
    if (ids.GetSize() > UINT16_MAX) {
        return false;
    }
    stream.WriteValue(static_cast<uint16_t>(ids.GetSize()));
    for (uint16_t id : ids) {
        stream.WriteValue(id);
    }
    return true;
}

bool ReadVisitorList(iDynBuffer& stream, iDynArray<uint16_t>& ids, uint32_t limit)
{
    uint16_t count = 0;
    // Checked before the loop, so the reads inside it need no check of their own: a count of 3
    // needs 6 more bytes.
    if (!stream.ReadValue(count) || uint32_t{count} * 2 > stream.GetRemaining()) {
        return false;
    }
    iDynArray<uint16_t> read;
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        stream.ReadValue(id);
        if (id >= limit) {
            return false;
        }
        read.PushBack(id);
    }
    ids.Append(read);
    return true;
}

bool WritePlayerList(iDynBuffer& stream, const iDynArray<int32_t>& players)
{
    if (players.GetSize() > UINT8_MAX) {
        return false;
    }
    stream.WriteValue(static_cast<uint8_t>(players.GetSize()));
    for (int32_t id : players) {
        stream.WriteValue(static_cast<uint8_t>(id));
    }
    return true;
}

bool ReadPlayerList(iDynBuffer& stream, iDynArray<int32_t>& players, uint32_t playerMask)
{
    uint8_t count = 0;
    if (!stream.ReadValue(count) || count > stream.GetRemaining()) {
        return false;
    }
    iDynArray<int32_t> read;
    for (uint8_t i = 0; i < count; ++i) {
        uint8_t id = 0;
        stream.ReadValue(id);
        // The range test must come first, since shifting a 32-bit mask by 32 or more is undefined.
        // With mask 5, ids 0 and 2 pass and id 1 fails.
        if (id >= 32 || (playerMask >> id & 1) == 0) {
            return false;
        }
        read.PushBack(id);
    }
    players = std::move(read);
    return true;
}
