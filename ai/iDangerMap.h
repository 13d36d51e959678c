// SPDX-License-Identifier: GPL-3.0-or-later
// iDangerMap: for every map cell, the strongest enemy hero that can reach it within a day's travel, and the
// enemy heroes that can reach the owner's castles.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "shell/iGrid2D.h"

#include <cstdint>

class iGameWorld;
class iHero;

class iDangerMap
{
public:
    // The map of the player ownerId in the world, which outlives it; no threats until the first rebuild.
    iDangerMap(const iGameWorld& world, int32_t ownerId);

    // One search per enemy hero, in the world's player order and each player's hero order, as far as the
    // hero travels in a whole day; each cell keeps the strongest hero that reaches it (the earlier on ties).
    void Rebuild();

    // The army strength of the hero recorded at the cell; 0 for none, or when it has left the map since.
    int64_t ThreatAt(const iPoint& cell) const;
    iHero* ThreatHeroAt(const iPoint& cell) const;
    // The enemy heroes that can reach a castle of the owner.
    const iDynArray<iHero*>& CastleThreats() const { return m_castleThreats; }
    bool IsCastleThreat(const iHero& hero) const { return m_castleThreats.Find(const_cast<iHero*>(&hero)) >= 0; }

private:
    static constexpr uint8_t cNone = 255;

    const iGameWorld* m_world;
    int32_t m_ownerId;
    iGrid2D<uint8_t, cNone> m_threats;
    iDynArray<iHero*> m_enemies;
    iDynArray<iHero*> m_castleThreats;
};
