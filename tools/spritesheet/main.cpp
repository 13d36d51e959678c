// SPDX-License-Identifier: GPL-3.0-or-later
// gfxsheet: contact sheet of a sprite file.
// Usage: gfxsheet <game.gfx> <first id> <last id> <out.png> [scale]
// Each sprite is drawn in its own cell over a checkerboard (so transparency shows), with its id below it;
// coded sprites with a shadow kind get a small mark (C cast, D drop); a sprite that fails validation gets a red id.
#include "shell/SpriteFile.h"
#include "tools/support/ContentContext.h"
#include "tools/support/ContentFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <string>
#include <vector>

namespace {

// A row-major picture that starts out dark grey. Set drops points outside it, so drawing code can
// run past the edges without checks of its own.
struct Canvas
{
    int w, h;
    std::vector<uint32_t> px; // 0xRRGGBB

    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0x202020) {}
    void Set(int x, int y, uint32_t c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h) {
            px[static_cast<size_t>(y) * w + x] = c;
        }
    }
};

// Scales each part so that its maximum becomes 255: red 31 gives 255 and red 16 gives 16 * 255 /
// 31 = 131. A plain shift would leave white slightly grey.
uint32_t FromRgb565(uint16_t c)
{
    const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return ((r * 255 / 31) << 16) | ((g * 255 / 63) << 8) | (b * 255 / 31);
}

// 3 x 5 digits and the two shadow letters, one row of three bits each.
const uint8_t cFont[12][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                              {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2},
                              {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {7, 4, 4, 4, 7}, {6, 5, 5, 5, 6}};

// Draws digits and C from their glyphs; any other character comes out as the D glyph, so labels
// may hold nothing else.
void Text(Canvas& c, int x, int y, const std::string& s, uint32_t colour)
{
    for (char ch : s) {
        const int g = ch >= '0' && ch <= '9' ? ch - '0' : (ch == 'C' ? 10 : 11);
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Bit 4 is the left column: a row value of 5 lights columns 0 and 2, and 7 lights
                // all three.
                if (cFont[g][row] & (4 >> col)) {
                    c.Set(x + col, y + row, colour);
                }
            }
        }
        // Three columns of glyph and one of space.
        x += 4;
    }
}

// Unpacks the pixels to red, green, blue bytes in that order, as PNG_FORMAT_RGB expects.
bool SavePng(const Canvas& c, const char* path)
{
    std::vector<uint8_t> rgb;
    rgb.reserve(c.px.size() * 3);
    for (uint32_t p : c.px) {
        rgb.push_back(static_cast<uint8_t>(p >> 16));
        rgb.push_back(static_cast<uint8_t>(p >> 8));
        rgb.push_back(static_cast<uint8_t>(p));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(c.w);
    png.height = static_cast<png_uint_32>(c.h);
    png.format = PNG_FORMAT_RGB;
    // The row stride of 0 tells libpng that the rows are tightly packed. The result is false when
    // the file could not be written.
    return png_image_write_to_file(&png, path, 0, rgb.data(), 0, nullptr) != 0;
}

// The tallest sheet made: a few thousand sprites at the default scale.
constexpr int cMaxSheetHeight = 32768;

// A whole decimal number of 32 bits, all of the text.
bool Number(const char* text, uint32_t& value)
{
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, value);
    // Refuses empty text, trailing characters such as "12x", signs, and values above 32 bits,
    // which from_chars reports as an error.
    return error == std::errc() && at == end && at != text;
}

// Little-endian read; the caller makes sure that four bytes exist at the position. The top byte is
// widened to unsigned first, since shifting it as an int could reach the sign bit.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

} // namespace

// Loads and checks the file, lays out a cell for every requested id, and only then creates the
// canvas and draws, because the sheet's height is known only after the layout.
int main(int argc, char** argv)
{
    using namespace SpriteFile;
    if (argc < 5) {
        std::fprintf(stderr, "usage: gfxsheet <game.gfx> <first id> <last id> <out.png> [scale]\n");
        return 2;
    }
    std::vector<uint8_t> file;
    try {
        file = ReadContentFile(argv[1]);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "gfxsheet: %s\n", e.what());
        return 1;
    }
    if (file.size() < cHeaderSize) {
        std::fprintf(stderr, "gfxsheet: %s is not a sprite file\n", argv[1]);
        return 1;
    }
    const uint32_t count = Get32(file, 4), pixelBytes = Get32(file, 8);
    // The descriptors follow the header, the pixel data and a gap. The sums use 64 bits so that
    // large counts in the header cannot wrap round and pass the size check.
    const uint64_t descAt = cHeaderSize + static_cast<uint64_t>(pixelBytes) + cGapSize;
    if (pixelBytes % 2 != 0 || descAt + static_cast<uint64_t>(count) * cDescSize > file.size()) {
        std::fprintf(stderr, "gfxsheet: %s is truncated or corrupt\n", argv[1]);
        return 1;
    }
    // Pixel data is 16-bit little-endian words, which is why an odd byte count is refused above;
    // sprite offsets index this array, not bytes.
    std::vector<uint16_t> words(pixelBytes / 2);
    for (size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<uint16_t>(file[cHeaderSize + 2 * i] | (file[cHeaderSize + 2 * i + 1] << 8));
    }
    uint32_t first = 0, last = 0, scaleArgument = 2;
    if (!Number(argv[2], first) || !Number(argv[3], last) ||
        (argc > 5 && (!Number(argv[5], scaleArgument) || scaleArgument < 1))) {
        std::fprintf(stderr, "gfxsheet: the ids and the scale must be whole numbers (the scale 1 or more)\n");
        return 2;
    }
    // With a count of 0 the subtraction wraps to the largest value and leaves last alone; the
    // count test below then reports the empty range. Otherwise ids stay below count, so their
    // descriptors lie inside the checked file.
    last = std::min(last, count - 1);
    const int scale = static_cast<int>(std::min<uint32_t>(scaleArgument, 8));
    if (count == 0 || first > last) {
        std::fprintf(stderr, "gfxsheet: empty range\n");
        return 1;
    }

    // Shelf layout: cells as large as their sprites (capped), filled left to right in rows of the sheet width.
    const int maxSide = 200, sheetW = 1024, labelH = 8;
    struct Cell
    {
        Desc desc;
        int x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = 0, y = 0, rowH = 0;
    for (uint32_t id = first; id <= last; ++id) {
        Cell c{UnpackDesc(&file[descAt + static_cast<uint64_t>(id) * cDescSize]), 0, 0, 0, 0};
        // The 2 adds a margin of one sprite pixel on each side: a 30 x 40 sprite at scale 2 gets a
        // cell of 64 x 92, label strip included. The minimum of 24 holds six label characters, 6 *
        // 4 - 1 = 23 pixels, after the one-pixel indent.
        c.w = std::max(24, (std::min<int>(c.desc.width, maxSide) + 2) * scale);
        c.h = (std::min<int>(c.desc.height, maxSide) + 2) * scale + labelH;
        // The test on x keeps a cell wider than the sheet from opening a second row when it
        // already starts one.
        if (x + c.w > sheetW && x > 0) {
            x = 0;
            y += rowH + 2;
            rowH = 0;
        }
        c.x = x;
        c.y = y;
        x += c.w + 2;
        rowH = std::max(rowH, c.h);
        cells.push_back(c);
    }
    // Checked before the canvas is made, so an over-long range ends in a message and not in a huge
    // allocation. The current row is not yet part of y, hence the added rowH.
    if (y + rowH > cMaxSheetHeight) {
        std::fprintf(stderr, "gfxsheet: ids %u to %u make a sheet %d pixels high, more than %d; show fewer\n", first,
                     last, y + rowH, cMaxSheetHeight);
        return 1;
    }
    Canvas sheet(sheetW, y + rowH);
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const Desc& d = cell.desc;
        const int cx = cell.x, cy = cell.y;
        for (int py = 0; py < cell.h - labelH; ++py) {
            for (int px = 0; px < cell.w; ++px) {
                // Squares of 4 x 4 sheet pixels at any scale, left visible wherever the sprite
                // draws nothing.
                sheet.Set(cx + px, cy + py, ((px / 4 + py / 4) & 1) ? 0x5A5A5A : 0x707070);
            }
        }
        // Draws one sprite pixel as a scale x scale block behind the margin; at scale 2, pixel 0
        // covers cell columns 2 and 3. Pixels beyond the capped side are dropped, since the cell
        // has no room for them.
        auto plot = [&](int px, int py, uint16_t c) {
            if (px >= maxSide || py >= maxSide) {
                return;
            }
            for (int sy = 0; sy < scale; ++sy) {
                for (int sx = 0; sx < scale; ++sx) {
                    sheet.Set(cx + (1 + px) * scale + sx, cy + (1 + py) * scale + sy, FromRgb565(c));
                }
            }
        };
        std::string label = std::to_string(first + static_cast<uint32_t>(i));
        uint32_t labelColour = 0xF0E070;
        // Must come before any decoding: the loops below index words without bounds checks of
        // their own.
        if (!ValidateSprite(d, words.data(), words.size())) {
            labelColour = 0xFF3030; // a sprite the game would refuse
        } else if (!d.IsCoded()) {
            for (int py = 0; py < d.height; ++py) {
                for (int px = 0; px < d.width; ++px) {
                    plot(px, py, words[d.offset + static_cast<size_t>(py) * d.width + px]);
                }
            }
        } else if (words[d.offset] != 0) {
            size_t pos = d.offset + 1;
            for (int py = 0; py < d.height; ++py) {
                int px = 0;
                // Each control word gives a skip, a pixel count and a last-in-row flag, and its
                // pixels follow it. A skip of 3 with a count of 2 draws columns 3 and 4 and moves
                // pos on by three words. The flag ends the row, not the width, so every row needs
                // a control word.
                for (;;) {
                    const uint16_t c = words[pos++];
                    px += static_cast<int>(RunSkip(c));
                    for (unsigned k = 0; k < RunCount(c); ++k, ++px) {
                        // Consumes the word even when plot drops the pixel, or pos would lose its
                        // place in the runs.
                        plot(px, py, words[pos++]);
                    }
                    if (RunIsLast(c)) {
                        break;
                    }
                }
            }
            if (d.ShadowKind() != 0) {
                label += d.ShadowKind() == ShadowCast ? "C" : "D";
            }
        }
        // The label sits two pixels into its strip of eight: five rows of glyph and one row spare.
        Text(sheet, cx + 1, cy + cell.h - labelH + 2, label, labelColour);
    }
    if (!SavePng(sheet, argv[4])) {
        std::fprintf(stderr, "gfxsheet: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
