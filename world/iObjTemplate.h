// SPDX-License-Identifier: GPL-3.0-or-later
// iObjTemplate: the fixed definition of one sort of construction: its avatars, the cells it covers, its name.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iRootObj.h"

#include <cstdint>

struct iAvatar;

// An avatar drawn as part of a construction, its anchor (dx, dy) cells from the construction's cell.
struct iAvatarPlacement
{
    uint16_t avatar;
    int16_t dx;
    int16_t dy;
};

struct iCellOffset
{
    int16_t dx;
    int16_t dy;

    bool operator==(const iCellOffset&) const = default;
};

class iObjTemplate : public iRootObj
{
public:
    iObjTemplate(uint16_t nameText, uint16_t index) : m_nameText(nameText), m_index(index) {}
    iObjTemplate(const iObjTemplate&) = delete;
    iObjTemplate& operator=(const iObjTemplate&) = delete;

    // Appends the placement of avatar `index` (which is `avatar`) and the avatar's passability cells, shifted by
    // (dx, dy), to the covered cells; a cell two avatars cover is listed twice. False, with nothing added, when a
    // shifted cell would not fit the 16-bit offsets.
    bool AddAvatar(uint16_t index, const iAvatar& avatar, int16_t dx, int16_t dy);

    const iDynArray<iAvatarPlacement>& GetPlacements() const { return m_placements; }
    // Offsets from the construction's cell at which the world enters it into its object grid.
    const iDynArray<iCellOffset>& GetCoveredCells() const { return m_covered; }
    uint16_t GetNameText() const { return m_nameText; }
    uint16_t GetIndex() const { return m_index; }

private:
    iDynArray<iAvatarPlacement> m_placements;
    iDynArray<iCellOffset> m_covered;
    uint16_t m_nameText;
    uint16_t m_index;
};
