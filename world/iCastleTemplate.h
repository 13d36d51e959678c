// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleTemplate: the template of a castle of one nation, size and variant.
#pragma once

#include "world/iObjTemplate.h"

#include <cstdint>

// The nations, in the order of the game data.
enum iNation : int32_t
{
    NATION_CITADEL,
    NATION_STRONGHOLD,
    NATION_TOWER,
    NATION_DUNGEON,
    NATION_FORTRESS,
    NATION_NECROPOLIS,
};
inline constexpr int32_t NATION_COUNT = 6;
inline constexpr int32_t NATION_RANDOM = 6; // resolved when a map places the castle
inline constexpr uint16_t cNationNameText = 662;

class iCastleTemplate final : public iTypedObj<iCastleTemplate, iObjTemplate>
{
public:
    iCastleTemplate(int32_t nation, uint16_t index, uint16_t variant, int32_t size, int32_t orientation)
        : iTypedObj(uint16_t(cNationNameText + nation), index), m_variant(variant), m_nation(nation), m_size(size),
          m_orientation(orientation)
    {
    }

    // Templates of different nations with the same variant number stand for the same castle.
    uint16_t GetVariant() const { return m_variant; }
    int32_t GetNation() const { return m_nation; }
    int32_t GetSize() const { return m_size; }
    int32_t GetOrientation() const { return m_orientation; }
    // Direction a hero put into the castle by the program faces.
    int32_t GetHeroFacing() const { return m_orientation == 0 ? 1 : 7; }

private:
    uint16_t m_variant;
    int32_t m_nation;
    int32_t m_size;
    int32_t m_orientation;
};
