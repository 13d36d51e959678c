// SPDX-License-Identifier: GPL-3.0-or-later
// Builds small game data files section by section, for the loader tests and the fuzz seeds.
#pragma once

#include "shell/iDynBuffer.h"
#include "world/GameDataWriter.h"

#include <cstdint>
#include <vector>

class GameDataBody
{
public:
    enum Section
    {
        Avatars,
        Heroes,
        Paths,
        Visitables,
        Ownables,
        Castles,
        Artifacts,
        Obstacles,
        Credits,
        SectionCount
    };

    // Starts the next record of the section.
    GameDataBody& Record(Section s)
    {
        m_current = s;
        ++m_counts[s];
        return *this;
    }
    // Appends fixed-width values to the current record.
    template <class... T> GameDataBody& Put(T... values)
    {
        (m_sections[m_current].WriteValue(values), ...);
        return *this;
    }
    // Overrides the count written for a section.
    void SetCount(Section s, uint16_t count) { m_counts[s] = count; }

    iDynBuffer Body() const
    {
        iDynBuffer body;
        for (int32_t s = 0; s < SectionCount; ++s) {
            body.WriteValue(m_counts[s]);
            if (m_sections[s].GetSize() != 0)
                body.Write(m_sections[s].GetData(), m_sections[s].GetSize(), 1);
        }
        return body;
    }
    std::vector<uint8_t> Image() const { return SealGameDataBody(Body()); }

    // One avatar with one sprite and one cell, and a castle template that places it, for tests that need them.
    GameDataBody& AddAvatar(uint16_t sprite, int8_t value = -1)
    {
        return Record(Avatars).Put(uint16_t(484), uint16_t(0xFFFF), uint8_t(1), sprite, uint8_t(1), int16_t(0),
                                   int16_t(0), uint8_t(1), value, int16_t(0), int16_t(0), uint8_t(0));
    }

private:
    iDynBuffer m_sections[SectionCount];
    uint16_t m_counts[SectionCount] = {};
    Section m_current = Avatars;
};
