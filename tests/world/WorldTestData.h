// SPDX-License-Identifier: GPL-3.0-or-later
// The built game data file, loaded once for the tests that read maps and saved games against it.
#pragma once

#include "shell/iDynBuffer.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

inline iGameData& BuiltGameData()
{
    static iGameData data;
    static const bool loaded =
        data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) == GameDataError::None;
    EXPECT_TRUE(loaded);
    return data;
}

// The paths of the scenarios the build made, in file-name order.
inline std::vector<std::string> BuiltMapPaths()
{
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_BUILT_MAPS)) {
        if (entry.path().extension() == ".twm") {
            maps.push_back(entry.path().string());
        }
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

// A file in the test folder, named after this process: two runs of the tests on one machine must not share it.
inline std::string TempFilePath(const std::string& name)
{
    return ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
}

// Reads the header of a whole file image as the game start does (players arranged) and then the body; the
// error, when asked for, is the header's or the body's.
inline bool LoadWorldImage(iGameWorld& world, iDynBuffer& image, bool newGame, MapError* error = nullptr)
{
    iMapInfo info;
    info.newGame = newGame ? 1 : 0;
    MapError result = info.Read(image);
    if (result == MapError::None) {
        info.ArrangePlayers();
        result = world.Load(info, image) ? MapError::None : world.GetLoadError();
    }
    if (error)
        *error = result;
    return result == MapError::None;
}

// The world as a saved game's bytes.
inline std::vector<uint8_t> Saved(const iGameWorld& world)
{
    iDynBuffer image;
    EXPECT_TRUE(world.SaveImage(image));
    return {image.GetData(), image.GetData() + image.GetSize()};
}
