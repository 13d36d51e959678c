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

bool GfxWriter::Write(const std::string& path) const
{
    using namespace SpriteFile;
    std::vector<Desc> descs;
    std::vector<std::vector<uint16_t>> data;
    for (const std::optional<Sprite>& slot : sprites_) {
        descs.push_back(slot ? slot->desc : Desc{cFlagCoded, 0, 0, 0, 0, 0});
        data.push_back(slot ? slot->words : std::vector<uint16_t>{0});
    }
    const std::vector<uint8_t> file = Assemble(std::move(descs), data);

    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        out.flush();
        if (!out) {
            std::fprintf(stderr, "gfxbuild: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "gfxbuild: cannot rename %s\n", temp.c_str());
        return false;
    }
    return true;
}
