// SPDX-License-Identifier: GPL-3.0-or-later
// iHallOfFame: the table of the ten best won games and the score file that keeps it.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"

#include <cstdint>

class iGameWorld;

struct iHallOfFameEntry
{
    iString name;      // the map's name
    uint32_t date = 0; // local time of the victory, minutes since 1 January 1601
    uint32_t days = 0; // days played
    uint32_t score = 0;

    bool operator==(const iHallOfFameEntry&) const = default;
};

// The entry of the game the world has just seen won, at the local time given.
iHallOfFameEntry MakeHallOfFameEntry(const iGameWorld& world, uint32_t minutesSince1601);

// Best first. The score file holds a u32 count of entries, then each entry: the name (a u32 count of UTF-16
// units, then the units), date, days and score as u32, all little-endian.
class iHallOfFame
{
public:
    static constexpr uint32_t cMaxEntries = 10;
    static constexpr const char16_t* cFileName = u"Tarnwick.hsc";

    // "Tarnwick.hsc" in the user's data folder.
    static iString DefaultPath();

    // The table of the file at the path. Every entry complete before the end of a cut file is kept, and only
    // the first ten. A file that cannot be opened or is larger than 1 MiB gives an empty table, and so does a
    // damaged one: one whose scores do not run from the best down, or that holds bytes after its last entry.
    void Load(const iString& path);
    // Writes the table through the safe writer, making the file's folder when missing; false, with the old file
    // left whole, when that fails.
    bool Save(const iString& path) const;
    // Ranks the entry below every entry with its score or a better one; returns its row, or -1 (the table left
    // unchanged) when ten entries are at least as good. An eleventh entry drops out.
    int32_t Insert(const iHallOfFameEntry& entry);

    const iDynArray<iHallOfFameEntry>& Entries() const { return m_entries; }

private:
    iDynArray<iHallOfFameEntry> m_entries;
};
