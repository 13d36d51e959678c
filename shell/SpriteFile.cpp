// SPDX-License-Identifier: GPL-3.0-or-later
// Packing and validation of sprite file descriptors and coded sprite data.
#include "shell/SpriteFile.h"

namespace SpriteFile {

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
    desc.originX = static_cast<int16_t>(get16(9));
    desc.originY = static_cast<int16_t>(get16(11));
    return desc;
}

bool ValidateSprite(const Desc& desc, const uint16_t* words, size_t wordCount)
{
    if (desc.offset > wordCount) {
        return false;
    }
    const size_t available = wordCount - desc.offset;
    if (!desc.IsCoded()) {
        return static_cast<size_t>(desc.width) * desc.height <= available;
    }
    if (available < 1) {
        return false;
    }
    const uint16_t* data = words + desc.offset;
    const size_t total = data[0];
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

} // namespace SpriteFile
