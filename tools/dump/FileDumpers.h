// SPDX-License-Identifier: GPL-3.0-or-later
// The printers of the game's file kinds, chosen by the file's magic.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

// Prints a whole file image readably; false (with the reason printed) when the file cannot be read.
using FileDumper = bool (*)(const std::vector<uint8_t>& image, std::ostream& out);
// Writes the file's body as the game reads it: deciphered and unpacked; false when it cannot be.
using BodyExtractor = bool (*)(const std::vector<uint8_t>& image, std::vector<uint8_t>& body);

struct FileKind
{
    uint8_t magic[4];
    const char* name;
    FileDumper dump;
    BodyExtractor body;
};

// The kinds the tool knows; a new file kind adds one row (maps and saved games share the magic "GMAP").
const std::vector<FileKind>& FileKinds();

bool DumpGameData(const std::vector<uint8_t>& image, std::ostream& out);
bool GameDataBody(const std::vector<uint8_t>& image, std::vector<uint8_t>& body);
// Maps and saved games: the header, then the world as the game loads it (with the game data of the build).
bool DumpMap(const std::vector<uint8_t>& image, std::ostream& out);
bool MapBody(const std::vector<uint8_t>& image, std::vector<uint8_t>& body);
