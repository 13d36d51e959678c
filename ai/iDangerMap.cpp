// SPDX-License-Identifier: GPL-3.0-or-later
// iDangerMap: rebuilding the threats and reading them.
#include "ai/iDangerMap.h"

#include "ai/iAIPathMap.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <cstring>

// Rebuild runs one path search per enemy hero and leaves in each cell a byte that indexes the
// enemy list, so a later question about a cell costs a grid read instead of a search. The castle
// threats come last, from the finished grid. Who threatens a cell is as of the last Rebuild, but
// ThreatAt reads that hero's army as it is now.
iDangerMap::iDangerMap(const iGameWorld& world, int32_t ownerId) : m_world(&world), m_ownerId(ownerId)
{
    m_threats.Init(world.GetWidth(), world.GetHeight());
}

void iDangerMap::Rebuild()
{
    const int32_t width = m_world->GetWidth();
    const int32_t height = m_world->GetHeight();
    if (m_threats.GetWidth() != width || m_threats.GetHeight() != height) {
        m_threats.Init(width, height);
    } else {
        // Cells are single bytes, so filling them with cNone clears the old indices, which would
        // otherwise point into the new enemy list.
        std::memset(m_threats.GetCells(), cNone, static_cast<size_t>(width * height));
    }
    m_enemies.Clear();
    m_castleThreats.Clear();
    const iPlayer* owner = nullptr;
    for (iPlayer& player : m_world->Players()) {
        if (player.GetId() == m_ownerId) {
            owner = &player;
            continue;
        }
        for (iHero& hero : player.Heroes()) {
            // The grid numbers the enemies in a byte, whose last value means none.
            if (m_enemies.GetSize() < cNone) {
                m_enemies.PushBack(&hero);
            }
        }
    }
    if (m_enemies.IsEmpty()) {
        return;
    }
    // Shares its indices with m_enemies, so a cell's byte also finds the strength to beat.
    iDynArray<int64_t> strengths;
    for (const iHero* hero : m_enemies) {
        strengths.PushBack(hero->Army().Strength());
    }
    iAIPathMap path(*m_world);
    for (uint32_t i = 0; i < m_enemies.GetSize(); ++i) {
        const iHero& hero = *m_enemies[i];
        const int64_t strength = strengths[i];
        path.Search(hero.GetPos(), strength, hero.PathfindingPercent(), hero.GetOwner()->GetId(),
                    hero.MaxTravelPoints());
        uint8_t* threats = m_threats.GetCells();
        const uint32_t* words = path.Words();
        for (uint32_t cell = 0; cell < static_cast<uint32_t>(width * height); ++cell) {
            // The strict comparison keeps the earlier hero on ties: with strengths 500, 800 and
            // 800, a cell all three reach goes from 0 to 1 and stays 1.
            if (iAIPathMap::IsReached(words[cell]) && (threats[cell] == cNone || strengths[threats[cell]] < strength)) {
                threats[cell] = static_cast<uint8_t>(i);
            }
        }
    }
    if (!owner) {
        return;
    }
    // Each castle adds just the strongest hero reaching it, so one hero can be listed twice.
    for (const iCastle& castle : owner->Castles()) {
        if (iHero* hero = ThreatHeroAt(castle.GetPos())) {
            m_castleThreats.PushBack(hero);
        }
    }
}

iHero* iDangerMap::ThreatHeroAt(const iPoint& cell) const
{
    if (!m_threats.IsValidPos(cell.x, cell.y)) {
        return nullptr;
    }
    const uint8_t threat = m_threats.At(cell.x, cell.y);
    iHero* hero = threat == cNone ? nullptr : m_enemies[threat];
    return hero && !hero->IsOffMap() ? hero : nullptr;
}

int64_t iDangerMap::ThreatAt(const iPoint& cell) const
{
    const iHero* hero = ThreatHeroAt(cell);
    return hero ? hero->Army().Strength() : 0;
}
