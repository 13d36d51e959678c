// SPDX-License-Identifier: GPL-3.0-or-later
// Small sprite files for the sprite manager's tests, built in memory and written to the test folder.
#pragma once

#include "shell/SpriteFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace SpriteTest {

// Pixels equal to this key are transparent in a coded sprite made with Coded().
inline constexpr uint16_t cClear = 0xF81F;

struct Entry
{
    SpriteFile::Desc desc;
    std::vector<uint16_t> words;
};

inline Entry Raw(uint16_t w, uint16_t h, const std::vector<uint16_t>& pixels, int16_t ox = 0, int16_t oy = 0)
{
    return {{0, 0, w, h, ox, oy}, pixels};
}

inline Entry Coded(uint16_t w, uint16_t h, const std::vector<uint16_t>& pixels, int16_t ox = 0, int16_t oy = 0)
{
    std::vector<uint8_t> opaque;
    for (uint16_t p : pixels) {
        opaque.push_back(p != cClear);
    }
    return {{SpriteFile::cFlagCoded, 0, w, h, ox, oy}, SpriteFile::EncodeCoded(w, h, pixels.data(), opaque.data())};
}

inline std::vector<uint8_t> Bytes(const std::vector<Entry>& entries)
{
    std::vector<SpriteFile::Desc> descs;
    std::vector<std::vector<uint16_t>> data;
    for (const Entry& e : entries) {
        descs.push_back(e.desc);
        data.push_back(e.words);
    }
    return SpriteFile::Assemble(descs, data);
}

// Writes the bytes to a file of the test home and returns its path.
inline std::string WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const char* home = std::getenv("XDG_DATA_HOME");
    const std::string folder = std::string(home ? home : "/tmp") + "/sprites";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace SpriteTest
