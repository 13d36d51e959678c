// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the sprite file.
#include "tools/spritebuild/GfxWriter.h"

#include "kdmlib/iSafeWriter.h"

#include <cstdio>

// Keeps sprites in slots by index and writes them as one file: Set grows the list as needed and
// refuses an index that is taken or out of range, and Write hands the slots in index order to
// Assemble.
bool GfxWriter::Set(uint32_t index, Sprite sprite)
{
    if (index >= SpriteFile::cMaxSprites) {
        return false;
    }
    if (index >= sprites_.size()) {
        // Skipped indices become empty slots: index 5 in an empty writer makes six, and Count then
        // returns 6.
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
    const std::unique_ptr<iSafeWriter> out = CreateWriteFile(iString::FromUtf8(path));
    if (!out || out->Write(file.data(), static_cast<uint32_t>(file.size())) != file.size() || !out->Commit()) {
        std::fprintf(stderr, "gfxbuild: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
