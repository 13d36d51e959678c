// SPDX-License-Identifier: GPL-3.0-or-later
// Magics, versions and cipher values of the game's file formats, shared by the game and the content tools.
#pragma once

#include <cstdint>

namespace FileFormats {

// Game data file "objects.dat": magic "GOBJ", then a u16 version, then the enciphered body.
inline constexpr uint8_t kGameDataMagic[4] = {'G', 'O', 'B', 'J'};
inline constexpr uint16_t kGameDataVersion = 7;

// Maps "*.twm" and saved games "*.tws": magic "GMAP", then a u16 version.
inline constexpr uint8_t kMapMagic[4] = {'G', 'M', 'A', 'P'};
inline constexpr uint16_t kMapVersion = 54;

// Compression frame around every map and saved-game body.
inline constexpr uint16_t kFrameMagic = 0x5A4C; // the bytes "L", "Z"
inline constexpr uint32_t kFrameHeaderSize = 6;
inline constexpr uint32_t kFrameMaxBody = 0x400000;

// The file-body cipher keeps casual readers out of the files; it is no protection against a determined
// one. Files written with these values can be read only with the same values, so they never change.
inline constexpr uint32_t kCipherFixedParam = 0x7A3B19C5;
inline constexpr uint32_t kCipherMapKey = 0x4D41502E;
inline constexpr uint32_t kCipherSaveKey = 0x53415645;
inline constexpr uint32_t kCipherGameDataKey = 0x474F424A;
inline constexpr uint32_t kCipherDerivation[4] = {0x9E3779B9, 0x85EBCA6B, 0xC2B2AE35, 0x27D4EB2F};
inline constexpr uint32_t kCipherDiagonal[4] = {0x6B726174, 0x6B63696E, 0x6E207764, 0x73647261};
inline constexpr uint32_t kCipherNonce[2] = {0x1B873593, 0xCC9E2D51};

} // namespace FileFormats
