// SPDX-License-Identifier: GPL-3.0-or-later
// Packing and validation of sprite file descriptors and coded sprite data.
#include "shell/SpriteFile.h"

namespace SpriteFile {

// Turns sprites into run-coded words and file bytes, and checks such data before it is drawn. On
// the writing side EncodeCoded codes one picture, and Assemble lays the words of the sprites end
// to end, derives the offsets and packs the descriptors behind them. On the reading side
// UnpackDesc restores a descriptor, ValidateSprite tests it against the pixel words, and
// IsSolidCoded may follow only then, as it relies on the word count already being checked. No
// state is shared; the word offset alone ties a descriptor to its data.
void PackDesc(const Desc& desc, uint8_t out[cDescSize])
{
    auto put16 = [&](size_t at, uint16_t v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    out[0] = desc.flags;
    put16(1, static_cast<uint16_t>(desc.offset));
    put16(3, static_cast<uint16_t>(desc.offset >> 16));
    put16(5, desc.width);
    put16(7, desc.height);
    put16(9, static_cast<uint16_t>(desc.originX));
    put16(11, static_cast<uint16_t>(desc.originY));
}

Desc UnpackDesc(const uint8_t in[cDescSize])
{
    auto get16 = [&](size_t at) { return static_cast<uint16_t>(in[at] | (in[at + 1] << 8)); };
    Desc desc;
    desc.flags = in[0];
    desc.offset = get16(1) | (static_cast<uint32_t>(get16(3)) << 16);
    desc.width = get16(5);
    desc.height = get16(7);
    // The cast brings back the sign: a stored 0xFFFE becomes -2.
    desc.originX = static_cast<int16_t>(get16(9));
    desc.originY = static_cast<int16_t>(get16(11));
    return desc;
}

bool ValidateSprite(const Desc& desc, const uint16_t* words, size_t wordCount)
{
    // Tested first so that the subtraction below cannot wrap.
    if (desc.offset > wordCount) {
        return false;
    }
    const size_t available = wordCount - desc.offset;
    if (!desc.IsCoded()) {
        // Widened before multiplying, since two 16-bit factors would be multiplied as int and
        // 65535 x 65535 overflows it.
        return static_cast<size_t>(desc.width) * desc.height <= available;
    }
    if (available < 1) {
        return false;
    }
    const uint16_t* data = words + desc.offset;
    const size_t total = data[0];
    // The count word does not count itself, hence the 1 taken off.
    if (total > available - 1) {
        return false;
    }
    if (total == 0) {
        return true; // an empty coded sprite draws nothing
    }
    size_t pos = 1;
    const size_t end = 1 + total;
    for (unsigned row = 0; row < desc.height; ++row) {
        size_t x = 0;
        for (;;) {
            if (pos >= end) {
                return false;
            }
            const uint16_t c = data[pos++];
            x += RunSkip(c) + RunCount(c);
            pos += RunCount(c);
            // Tested after each run, before another control word is read. With width 5, the word
            // 0x8203 skips 2 and shows 3, so x reaches exactly 5 and passes.
            if (x > desc.width || pos > end) {
                return false;
            }
            if (RunIsLast(c)) {
                break;
            }
        }
    }
    return pos == end;
}

bool IsSolidCoded(const Desc& desc, const uint16_t* data)
{
    const size_t rowWords = static_cast<size_t>(desc.width) + 1;
    // The exact word count keeps the row lookups below inside the data: width 4 and height 3 need
    // 3 x 5 = 15 words.
    if (!desc.IsCoded() || desc.width == 0 || desc.width > cMaxRunPixels || data[0] != desc.height * rowWords) {
        return false;
    }
    for (size_t row = 0; row < desc.height; ++row) {
        if (data[1 + row * rowWords] != MakeRun(0, desc.width, true)) {
            return false;
        }
    }
    return true;
}

std::vector<uint16_t> EncodeCoded(uint32_t width, uint32_t height, const uint16_t* pixels, const uint8_t* opaque)
{
    std::vector<uint16_t> out{0}; // the word count, set at the end
    for (uint32_t y = 0; y < height; ++y) {
        const uint16_t* row = pixels + static_cast<size_t>(y) * width;
        const uint8_t* shows = opaque + static_cast<size_t>(y) * width;
        // 0 can mean "no run yet" because index 0 holds the word count.
        size_t lastRun = 0;
        uint32_t x = 0;
        for (;;) {
            uint32_t skip = 0;
            while (x < width && !shows[x]) {
                ++x;
                ++skip;
            }
            if (x == width) {
                break; // the rest of the row is transparent
            }
            // A gap of 300 gives two runs of 127, and the remaining 46 go into the run that
            // carries pixels.
            for (; skip > cMaxRunSkip; skip -= cMaxRunSkip) {
                out.push_back(MakeRun(cMaxRunSkip, 0, false)); // a run that only moves on
            }
            uint32_t count = 0;
            while (x + count < width && count < cMaxRunPixels && shows[x + count]) {
                ++count;
            }
            lastRun = out.size();
            out.push_back(MakeRun(skip, count, false));
            out.insert(out.end(), row + x, row + x + count);
            x += count;
        }
        if (lastRun != 0) {
            // Which run is the last shows only once the rest of the row proves transparent, so the
            // end bit is added afterwards.
            out[lastRun] |= cRunLast;
        } else {
            out.push_back(cRunLast); // an empty row
        }
    }
    out[0] = static_cast<uint16_t>(out.size() - 1);
    return out;
}

std::vector<uint8_t> Assemble(std::vector<Desc> descs, const std::vector<std::vector<uint16_t>>& data)
{
    auto put32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    size_t words = 0;
    // Needs one data entry per descriptor. Sprites of 3 and 5 words get offsets 0 and 3.
    for (size_t i = 0; i < descs.size(); ++i) {
        descs[i].offset = static_cast<uint32_t>(words);
        words += data[i].size();
    }
    std::vector<uint8_t> file;
    file.reserve(cHeaderSize + words * 2 + cGapSize + descs.size() * cDescSize);
    put32(file, cMagic);
    put32(file, static_cast<uint32_t>(descs.size()));
    // The header counts bytes, whereas the offsets count words.
    put32(file, static_cast<uint32_t>(words * 2));
    put32(file, 0);
    for (const std::vector<uint16_t>& sprite : data) {
        for (uint16_t w : sprite) {
            file.push_back(static_cast<uint8_t>(w));
            file.push_back(static_cast<uint8_t>(w >> 8));
        }
    }
    file.insert(file.end(), cGapSize, 0);
    for (const Desc& desc : descs) {
        uint8_t packed[cDescSize];
        PackDesc(desc, packed);
        file.insert(file.end(), packed, packed + cDescSize);
    }
    return file;
}

} // namespace SpriteFile
