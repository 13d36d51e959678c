// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the saved-game loader over whole saved games and over edits to the body of a game saved from the
// built scenario, whose players carry what only a saved game holds (fog, puzzle orders, resources, tavern
// heroes); a loaded game must save, and read back and save again to the same bytes.
#include "fuzz/MapImageFuzz.h"

#include <cstdint>

namespace {

const FuzzImage& SavedScenario()
{
    static FuzzImage saved;
    static const bool made = [] {
        iDynBuffer map, image;
        iMapInfo info;
        iGameWorld world(FuzzGameData());
        const bool ok = ReadBuiltScenario(map) && ReadFuzzHeader(map, info) && LoadFuzzWorld(world, info, map) &&
                        world.SaveImage(image) && SplitImage(image, saved) && saved.info.kind == MAP_KIND_SAVE;
        world.Clear();
        return ok;
    }();
    FuzzCheck(made);
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzMapImage(SavedScenario(), data, size);
    return 0;
}
