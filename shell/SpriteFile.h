// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite file format ("game.gfx"), shared by the sprite manager that reads it and the tool that writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// File layout, all values little-endian without gaps:
//   u32 magic (not checked when reading), u32 sprite count N, u32 pixel bytes P, u32 reserved,
//   P bytes of 16-bit pixel words, 16 reserved bytes, N packed descriptors of 13 bytes each.
namespace SpriteFile {

inline constexpr uint32_t cMagic = 0x58464754; // "TGFX"
inline constexpr size_t cHeaderSize = 16;
inline constexpr size_t cGapSize = 16;
inline constexpr size_t cDescSize = 13;
inline constexpr uint32_t cMaxSprites = 0x10000; // the index is the lower half of a sprite id

// Descriptor flags.
inline constexpr uint8_t cFlagCoded = 0x01;
inline constexpr unsigned cShadowShift = 1;
inline constexpr uint8_t cShadowMask = 0x07;

// Shadow kinds stored in the flags: the map renderer draws kind 1 as a cast shadow and 2-7 as a drop shadow.
enum ShadowKind : uint8_t
{
    ShadowNone = 0,
    ShadowCast = 1,
    ShadowDrop = 2,
};

// Run control word of a coded row: n opaque pixels follow after `skip` transparent ones; bit 15 ends the row.
inline constexpr uint16_t cRunLast = 0x8000;
inline constexpr unsigned cMaxRunPixels = 0xFF;
inline constexpr unsigned cMaxRunSkip = 0x7F;

constexpr unsigned RunCount(uint16_t c)
{
    return c & 0xFFu;
}
constexpr unsigned RunSkip(uint16_t c)
{
    return (c >> 8) & 0x7Fu;
}
constexpr bool RunIsLast(uint16_t c)
{
    return (c & cRunLast) != 0;
}
constexpr uint16_t MakeRun(unsigned skip, unsigned count, bool last)
{
    return static_cast<uint16_t>((last ? cRunLast : 0u) | (skip << 8) | count);
}

// The unpacked form of one descriptor.
struct Desc
{
    uint8_t flags = 0;
    uint32_t offset = 0; // in 16-bit words from the start of the pixel data
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t originX = 0;
    int16_t originY = 0;

    bool IsCoded() const { return (flags & cFlagCoded) != 0; }
    uint8_t ShadowKind() const { return (flags >> cShadowShift) & cShadowMask; }
};

void PackDesc(const Desc& desc, uint8_t out[cDescSize]);
Desc UnpackDesc(const uint8_t in[cDescSize]);

// Checks that a sprite's data lies inside the pixel words and, for a coded sprite, that its word count is
// exact, that it holds exactly `height` rows (or none at all) and that no row reaches past `width`.
// After this, drawing the sprite cannot read or write outside its own rectangle.
bool ValidateSprite(const Desc& desc, const uint16_t* words, size_t wordCount);

// True for a validated coded sprite with rows whose every one is a single run of the whole width: its pixels
// lie at fixed places, those of row r from data + 2 + r x (width + 1) on (data at its word count).
bool IsSolidCoded(const Desc& desc, const uint16_t* data);

// Run-length codes a w x h picture (row-major pixels, opaque[i] != 0 where the pixel shows): the word count,
// then the rows. Gaps wider than 127 pixels and stretches longer than 255 take several runs.
std::vector<uint16_t> EncodeCoded(uint32_t width, uint32_t height, const uint16_t* pixels, const uint8_t* opaque);

// The bytes of a whole sprite file: each descriptor's offset is set from the data laid out in index order.
std::vector<uint8_t> Assemble(std::vector<Desc> descs, const std::vector<std::vector<uint16_t>>& data);

} // namespace SpriteFile
