// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the map and saved-game loader over the input as a whole file; a loaded world must save, and its saved
// game read back and save to the same bytes.
#include "shell/iDynBuffer.h"
#include "world/FileFormats.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The built game data, so the loader checks decorations and templates as the game does.
iGameData& GameData()
{
    static iGameData data;
    static const bool loaded =
        data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) == GameDataError::None;
    if (!loaded) {
        std::abort();
    }
    return data;
}

// A built map's header and its body, deciphered and unpacked.
struct BuiltMap
{
    iMapInfo info;
    iDynBuffer body;
};

const BuiltMap& Ford()
{
    static BuiltMap map;
    static const bool loaded = [] {
        iDynBuffer image;
        return ReadMapImage(iString::FromUtf8(TARNWICK_BUILT_DATA "/../Maps/ford_of_tarn.twm"), image) &&
               map.info.Read(image) == MapError::None &&
               UnpackMapBody(map.info.kind, image, map.body) == MapError::None;
    }();
    if (!loaded) {
        std::abort();
    }
    return map;
}

// Packed blind mutations of a whole file rarely get past the body's frame, so an input that is not a file edits
// the built map's body instead: every three bytes put the third at the offset the first two give.
bool EditedMap(const uint8_t* data, size_t size, iDynBuffer& image)
{
    const BuiltMap& ford = Ford();
    iDynBuffer body;
    body.Assign(ford.body.GetData(), ford.body.GetCapacity());
    for (size_t i = 0; i + 3 <= size; i += 3) {
        const uint32_t offset = data[i] | uint32_t{data[i + 1]} << 8;
        if (offset < body.GetCapacity()) {
            body.GetData()[offset] = data[i + 2];
        }
    }
    body.SetSize(body.GetCapacity());
    iDynBuffer packed;
    if (!PackMapImage(ford.info, body, packed)) {
        return false;
    }
    image.Assign(packed.GetData(), packed.GetSize());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    iDynBuffer image;
    if (size >= 4 && std::memcmp(data, FileFormats::kMapMagic, 4) == 0) {
        image.Assign(data, static_cast<uint32_t>(size));
    } else if (!EditedMap(data, size, image)) {
        return 0;
    }
    iMapInfo info;
    if (info.Read(image) != MapError::None) {
        return 0;
    }
    info.newGame = info.kind == MAP_KIND_MAP ? 1 : 0;
    info.ArrangePlayers();
    static iGameWorld world(GameData());
    world.SetClock({[] { return 1u; }, [] { return 2u; }});
    if (!world.Load(info, image)) {
        if (world.GetCells() || !world.Players().IsEmpty()) {
            std::abort(); // a failed load leaves no half-built world
        }
        return 0;
    }
    iDynBuffer saved;
    if (!world.SaveImage(saved)) {
        std::abort(); // whatever loads can be saved
    }
    // The saved game reads back, and saves again to the same bytes.
    iDynBuffer savedFile;
    savedFile.Assign(saved.GetData(), saved.GetSize());
    iMapInfo savedInfo;
    if (savedInfo.Read(savedFile) != MapError::None) {
        std::abort();
    }
    savedInfo.ArrangePlayers();
    static iGameWorld reloaded(GameData());
    reloaded.SetClock({[] { return 1u; }, [] { return 2u; }});
    iDynBuffer again;
    if (!reloaded.Load(savedInfo, savedFile) || !reloaded.SaveImage(again) || again.GetSize() != saved.GetSize() ||
        std::memcmp(again.GetData(), saved.GetData(), saved.GetSize()) != 0) {
        std::abort();
    }
    return 0;
}
