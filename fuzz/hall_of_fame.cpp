// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the hall of fame's score file loader over the input, and its table written and read back.
#include "dialogs/iHallOfFame.h"
#include "fuzz/FuzzInputFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFilePath("hall_of_fame", ".hsc");
    static const std::string copy = FuzzFilePath("hall_of_fame_copy", ".hsc");
    WriteFuzzInput(path, data, size);

    iHallOfFame table;
    table.Load(iString::FromUtf8(path));
    const iDynArray<iHallOfFameEntry>& entries = table.Entries();
    FuzzCheck(entries.GetSize() <= iHallOfFame::cMaxEntries);
    for (uint32_t i = 1; i < entries.GetSize(); ++i) {
        FuzzCheck(entries[i].score <= entries[i - 1].score);
    }
    // What was read is what is written and read back.
    FuzzCheck(table.Save(iString::FromUtf8(copy)));
    iHallOfFame again;
    again.Load(iString::FromUtf8(copy));
    FuzzCheck(again.Entries().GetSize() == entries.GetSize());
    for (uint32_t i = 0; i < entries.GetSize(); ++i) {
        FuzzCheck(again.Entries()[i] == entries[i]);
    }
    return 0;
}
