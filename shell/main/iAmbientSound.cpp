// SPDX-License-Identifier: GPL-3.0-or-later
// The ambient sounds of the adventure map.
#include "shell/main/iAmbientSound.h"

#include "kdmlib/iSoundMixer.h"
#include "shell/iSfxBank.h"
#include "world/iAvatar.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iObjTemplate.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Keeps looping sounds matched to the map around a focus cell. Init fills a grid with at most one
// sound id per cell; Update collects the ids near the focus, fades out those no longer there,
// starts new ones and adjusts the volume where the distance changed. The list of playing entries
// carries over between updates and holds one entry per sound id. Init must come before Update,
// which otherwise does nothing.
constexpr std::array<int32_t, iAmbientSound::cReach + 1> cVolumes = {100, 75, 50, 25, 12};

} // namespace

int32_t iAmbientSound::VolumeAt(int32_t distance)
{
    // Distance 2 gives 50. The clamp keeps the index inside the table: -1 reads as 0, and 7 gives
    // the volume of 4.
    return cVolumes[size_t(std::clamp(distance, 0, cReach))];
}

bool iAmbientSound::Init(const iGameWorld& world)
{
    m_world = &world;
    // The grid must have the world's size before BuildMap writes into it.
    m_map.Init(world.GetWidth(), world.GetHeight());
    BuildMap();
    return true;
}

void iAmbientSound::Reset()
{
    StopAll();
    // With no world bound, Update returns before it reads the freed grid.
    m_world = nullptr;
    m_map.Free();
}

void iAmbientSound::WriteAvatar(const iAvatar& avatar, int32_t x, int32_t y)
{
    // A silent avatar leaves its cells as they are, so it does not erase a sound already written
    // there.
    if (avatar.ambientSound == cNoSound) {
        return;
    }
    for (const iAvatarCell& cell : avatar.cells) {
        // A footprint may reach past the map's edge; those cells are skipped.
        if (m_map.IsValidPos(x + cell.dx, y + cell.dy)) {
            m_map.At(x + cell.dx, y + cell.dy) = int16_t(avatar.ambientSound);
        }
    }
}

void iAmbientSound::WriteConstruction(const iObjTemplate& tmpl, const iPoint& cell)
{
    for (const iAvatarPlacement& placement : tmpl.GetPlacements()) {
        if (const iAvatar* avatar = m_world->GetData().GetAvatar(placement.avatar)) {
            WriteAvatar(*avatar, cell.x + placement.dx, cell.y + placement.dy);
        }
    }
}

void iAmbientSound::BuildMap()
{
    const iGameWorld& world = *m_world;
    const iGameData& data = world.GetData();
    // A later write replaces an earlier one. The constructions follow this scan, so their sounds
    // win over the sea and the decorations.
    for (int32_t y = 0; y < world.GetHeight(); ++y) {
        for (int32_t x = 0; x < world.GetWidth(); ++x) {
            const uint32_t word = world.At(x, y);
            const uint16_t decoration = CellDecoration(word);
            if (decoration == cNoDecoration) {
                bool water = false;
                // One corner of value 0 is enough to make the cell sound of the sea.
                for (int32_t corner = 0; corner < 4; ++corner) {
                    water = water || CellCorner(word, corner) == 0;
                }
                if (water) {
                    m_map.At(x, y) = int16_t(SoundId::Sea);
                }
            } else if (decoration < cPathDecorationBase) {
                // An index past the avatar list names nothing.
                if (const iAvatar* avatar = data.GetAvatar(decoration)) {
                    WriteAvatar(*avatar, x, y);
                }
            }
        }
    }
    for (const iVisitable& visitable : world.Visitables()) {
        WriteConstruction(visitable.GetTemplate(), visitable.GetPos());
    }
    for (const iOwnable& ownable : world.OwnerlessOwnables()) {
        WriteConstruction(ownable.GetTemplate(), ownable.GetPos());
    }
    for (const iPlayer& player : world.Players()) {
        for (const iOwnable& ownable : player.Ownables()) {
            WriteConstruction(ownable.GetTemplate(), ownable.GetPos());
        }
    }
}

void iAmbientSound::Update(const iPoint& focus)
{
    if (!m_mixer.IsRunning() || !m_world) {
        return;
    }
    // A square of 9 by 9 cells centred on the focus. With the focus at x = 2 it spans -2 to 6,
    // which clipping cuts to 0 to 6. If nothing is left, the collected list stays empty and all
    // playing sounds fade out.
    iRect window(focus.x - cReach, focus.y - cReach, 2 * cReach + 1, 2 * cReach + 1);
    iDynArray<iEntry> around;
    if (ClipRect(window, iRect(0, 0, m_map.GetWidth(), m_map.GetHeight()))) {
        for (int32_t y = window.y; y <= window.y2(); ++y) {
            for (int32_t x = window.x; x <= window.x2(); ++x) {
                const int16_t sound = m_map.At(x, y);
                if (sound < 0) {
                    continue;
                }
                // The larger of the two offsets: 3 across and 1 down is distance 3.
                const uint16_t distance = uint16_t(std::max(std::abs(x - focus.x), std::abs(y - focus.y)));
                auto known = std::find_if(around.begin(), around.end(),
                                          [sound](const iEntry& e) { return e.sound == uint16_t(sound); });
                if (known == around.end()) {
                    around.PushBack({uint16_t(sound), distance, -1});
                } else {
                    // The nearest cell with this sound sets its distance, and so its volume.
                    known->distance = std::min(known->distance, distance);
                }
            }
        }
    }
    // The index advances only past a kept entry, since a removal brings another entry into the
    // same place.
    for (uint32_t i = 0; i < m_playing.GetSize();) {
        const uint16_t sound = m_playing[i].sound;
        if (std::none_of(around.begin(), around.end(), [sound](const iEntry& e) { return e.sound == sound; })) {
            m_mixer.FadeOutVoice(m_playing[i].voice);
            RemoveAt(i);
        } else {
            ++i;
        }
    }
    for (const iEntry& wanted : around) {
        const int32_t index = FindSound(wanted.sound);
        if (index < 0) {
            const int32_t voice = m_bank.Play(wanted.sound, true);
            // Listed whatever voice came back, so the next update finds the sound and does not
            // start it again.
            m_playing.PushBack({wanted.sound, wanted.distance, voice});
            m_mixer.SetVoiceVolume(voice, VolumeAt(wanted.distance));
        } else if (m_playing[uint32_t(index)].distance != wanted.distance) {
            iEntry& entry = m_playing[uint32_t(index)];
            entry.distance = wanted.distance;
            m_mixer.SetVoiceVolume(entry.voice, VolumeAt(wanted.distance));
        }
    }
}

void iAmbientSound::StopAll()
{
    if (m_mixer.IsRunning()) {
        for (const iEntry& entry : m_playing) {
            m_mixer.FadeOutVoice(entry.voice);
        }
    }
    // Cleared even when the mixer is stopped, so no old voice numbers remain and the next Update
    // starts its sounds anew.
    m_playing.Clear();
}

int32_t iAmbientSound::FindSound(uint16_t sound) const
{
    for (uint32_t i = 0; i < m_playing.GetSize(); ++i) {
        if (m_playing[i].sound == sound) {
            return int32_t(i);
        }
    }
    return -1;
}

void iAmbientSound::RemoveAt(uint32_t index)
{
    m_playing.RemoveAt(index);
}
