// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the map loader over whole map files and over edits to the built scenario's body; a loaded world
// must save, and its saved game read back and save to the same bytes.
#include "fuzz/MapImageFuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzMapImage(BuiltScenario(), data, size);
    return 0;
}
