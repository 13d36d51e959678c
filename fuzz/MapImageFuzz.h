// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz support for the map and saved-game loader: an input is a whole file, or edits to the body of a built file;
// whatever loads must save, its saved game must read back and save to the same bytes, and the game's first steps
// on the loaded world must hold.
#pragma once

#include "fuzz/FuzzInputFile.h"
#include "shell/iDynBuffer.h"
#include "world/FileFormats.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iMapInfo.h"

#include <cstdint>
#include <cstring>

// The built game data, so the loader checks decorations and templates as the game does.
inline iGameData& FuzzGameData()
{
    static iGameData data;
    static const bool loaded =
        data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) == GameDataError::None;
    FuzzCheck(loaded);
    return data;
}

// A file's header and its body, deciphered and unpacked.
struct FuzzImage
{
    iMapInfo info;
    iDynBuffer body;
};

// Reads a copy of the file's bytes, so the file keeps its own read position.
inline bool SplitImage(const iDynBuffer& file, FuzzImage& split)
{
    iDynBuffer image;
    image.Assign(file.GetData(), file.GetSize());
    return split.info.Read(image) == MapError::None &&
           UnpackMapBody(split.info.kind, image, split.body) == MapError::None;
}

// The built two-player scenario's file, the smallest map whose body holds every kind of object.
inline bool ReadBuiltScenario(iDynBuffer& image)
{
    return ReadMapImage(iString::FromUtf8(TARNWICK_BUILT_DATA "/../Maps/ford_of_tarn.twm"), image);
}

inline const FuzzImage& BuiltScenario()
{
    static FuzzImage map;
    static const bool loaded = [] {
        iDynBuffer image;
        return ReadBuiltScenario(image) && SplitImage(image, map);
    }();
    FuzzCheck(loaded);
    return map;
}

// Reads a file's header as the game does: a map for a new game, a saved game as it was saved.
inline bool ReadFuzzHeader(iDynBuffer& image, iMapInfo& info)
{
    if (info.Read(image) != MapError::None) {
        return false;
    }
    info.newGame = info.kind == MAP_KIND_MAP ? 1 : 0;
    info.ArrangePlayers();
    return true;
}

inline bool LoadFuzzWorld(iGameWorld& world, const iMapInfo& info, iDynBuffer& image)
{
    world.SetClock({[] { return 1u; }, [] { return 2u; }});
    return world.Load(info, image);
}

// A saved game's bytes read back into a world; the bytes are copied, so the image keeps its own read position.
inline bool ReloadFuzzImage(iGameWorld& world, const iDynBuffer& saved)
{
    iDynBuffer image;
    image.Assign(saved.GetData(), saved.GetSize());
    iMapInfo info;
    return ReadFuzzHeader(image, info) && info.kind == MAP_KIND_SAVE && LoadFuzzWorld(world, info, image);
}

// Packed blind mutations of a whole file rarely get past the body's frame, so an input that is not a file edits
// the base's body instead: every three bytes put the third at the offset the first two give.
inline bool EditedImage(const FuzzImage& base, const uint8_t* data, size_t size, iDynBuffer& image)
{
    iDynBuffer body;
    body.Assign(base.body.GetData(), base.body.GetCapacity());
    for (size_t i = 0; i + 3 <= size; i += 3) {
        const uint32_t offset = data[i] | uint32_t{data[i + 1]} << 8;
        if (offset < body.GetCapacity()) {
            body.GetData()[offset] = data[i + 2];
        }
    }
    body.SetSize(body.GetCapacity());
    iDynBuffer packed;
    if (!PackMapImage(base.info, body, packed)) {
        return false;
    }
    image.Assign(packed.GetData(), packed.GetSize());
    return true;
}

// One input: a whole file when it starts with the file magic, otherwise edits to the base's body.
inline void FuzzMapImage(const FuzzImage& base, const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) {
        return;
    }
    iDynBuffer image;
    if (size >= 4 && std::memcmp(data, FileFormats::kMapMagic, 4) == 0) {
        image.Assign(data, static_cast<uint32_t>(size));
    } else if (!EditedImage(base, data, size, image)) {
        return;
    }
    iMapInfo info;
    if (!ReadFuzzHeader(image, info)) {
        return;
    }
    static iGameWorld world(FuzzGameData());
    if (!LoadFuzzWorld(world, info, image)) {
        FuzzCheck(!world.GetCells() && world.Players().IsEmpty()); // a failed load leaves no half-built world
        return;
    }
    iDynBuffer saved;
    FuzzCheck(world.SaveImage(saved)); // whatever loads can be saved
    // The saved game reads back, and saves again to the same bytes.
    static iGameWorld reloaded(FuzzGameData());
    iDynBuffer again;
    FuzzCheck(ReloadFuzzImage(reloaded, saved) && reloaded.SaveImage(again) && again.GetSize() == saved.GetSize() &&
              std::memcmp(again.GetData(), saved.GetData(), saved.GetSize()) == 0);
    // What the game does with a world it has just loaded.
    reloaded.BuildPassMap();
    reloaded.PlaceUltimateArt();
}
