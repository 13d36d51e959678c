// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the sprite file.
#include "tools/spritebuild/GfxWriter.h"

#include <cstdio>
#include <fstream>

bool GfxWriter::Set(uint32_t index, Sprite sprite)
{
    if (index >= SpriteFile::cMaxSprites) {
        return false;
    }
    if (index >= sprites_.size()) {
        sprites_.resize(index + 1);
    }
    if (sprites_[index]) {
        return false;
    }
    sprites_[index] = std::move(sprite);
    return true;
}

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

} // namespace

bool GfxWriter::Write(const std::string& path) const
{
    using namespace SpriteFile;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> descs;
    const Sprite empty{Desc{cFlagCoded, 0, 0, 0, 0, 0}, {0}};
    for (const std::optional<Sprite>& slot : sprites_) {
        const Sprite& sprite = slot ? *slot : empty;
        Desc desc = sprite.desc;
        desc.offset = static_cast<uint32_t>(pixels.size() / 2);
        for (uint16_t w : sprite.words) {
            pixels.push_back(static_cast<uint8_t>(w));
            pixels.push_back(static_cast<uint8_t>(w >> 8));
        }
        uint8_t packed[cDescSize];
        PackDesc(desc, packed);
        descs.insert(descs.end(), packed, packed + cDescSize);
    }
    std::vector<uint8_t> file;
    Put32(file, cMagic);
    Put32(file, static_cast<uint32_t>(sprites_.size()));
    Put32(file, static_cast<uint32_t>(pixels.size()));
    Put32(file, 0);
    file.insert(file.end(), pixels.begin(), pixels.end());
    file.insert(file.end(), cGapSize, 0);
    file.insert(file.end(), descs.begin(), descs.end());

    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        out.flush();
        if (!out) {
            std::fprintf(stderr, "spritebuild: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "spritebuild: cannot rename %s\n", temp.c_str());
        return false;
    }
    return true;
}
