// SPDX-License-Identifier: GPL-3.0-or-later
// Writers of the game data encodings and of the file around the body.
#include "world/GameDataWriter.h"

#include "shell/iDynBuffer.h"
#include "world/FileFormats.h"
#include "world/iCipherState.h"

#include <algorithm>
#include <cstring>

// Appends lists to a caller's stream, each as a count followed by its records, and wraps a
// finished body into the file image. The list writers keep no state and check no range, so the
// call order alone fixes the layout. Sealing comes last, since it copies the body as it stands.
void WriteStatList(iDynBuffer& stream, const iStatSet& stats)
{
    uint16_t count = 0;
    // Counted in a pass of its own because the count precedes the pairs: values 0, 5, 0, -2 give
    // 2.
    for (int32_t v : stats.values)
        count = uint16_t(count + (v != 0));
    stream.WriteValue(count);
    for (int32_t i = 0; i < STAT_COUNT; ++i) {
        // Must match the counting test above, or the count would disagree with the pairs that
        // follow.
        if (stats[i] != 0) {
            stream.WriteValue(uint16_t(i));
            stream.WriteValue(int16_t(stats[i]));
        }
    }
}

void WriteSkillList(iDynBuffer& stream, const iDynArray<iSecSkill>& skills)
{
    // One byte here, where the other lists use two, so at most 255 entries can be counted.
    stream.WriteValue(uint8_t(skills.GetSize()));
    for (const iSecSkill& s : skills) {
        stream.WriteValue(s.skill);
        stream.WriteValue(s.level);
    }
}

void WriteSpellList(iDynBuffer& stream, const iDynArray<uint16_t>& spells)
{
    stream.WriteValue(uint16_t(spells.GetSize()));
    for (uint16_t spell : spells)
        stream.WriteValue(spell);
}

void WritePlacements(iDynBuffer& stream, const iDynArray<iAvatarPlacement>& placements)
{
    stream.WriteValue(uint16_t(placements.GetSize()));
    for (const iAvatarPlacement& p : placements) {
        stream.WriteValue(p.avatar);
        stream.WriteValue(p.dx);
        stream.WriteValue(p.dy);
    }
}

void WriteBankEntries(iDynBuffer& stream, const iDynArray<iBankEntry>& entries)
{
    stream.WriteValue(uint16_t(entries.GetSize()));
    for (const iBankEntry& entry : entries) {
        // Narrowed to one byte, so only 0 to 255 survive.
        stream.WriteValue(uint8_t(entry.chance));
        WriteArmy(stream, entry.guards);
        WriteRewardList(stream, entry.rewards);
    }
}

std::vector<uint8_t> SealGameDataBody(const iDynBuffer& body)
{
    // Four bytes of magic and two of version precede the body: 10 body bytes make an image of 16.
    std::vector<uint8_t> image(6 + body.GetSize());
    std::memcpy(image.data(), FileFormats::kGameDataMagic, 4);
    std::memcpy(image.data() + 4, &FileFormats::kGameDataVersion, 2);
    std::copy_n(body.GetData(), body.GetSize(), image.begin() + 6); // an empty body has no block at all
    // Works on the copy, past the header, so the caller's body stays plain and magic and version
    // remain readable without the key.
    CipherBuffer(FileFormats::kCipherFixedParam, FileFormats::kCipherGameDataKey, image.data() + 6, body.GetSize());
    return image;
}
