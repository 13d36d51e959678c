// SPDX-License-Identifier: GPL-3.0-or-later
// iComputerPlayer: the kingdom's choices: the main hero, the digging goal, the retreat castle, the shortfall of
// the budget and purchases on the map.
#include "ai/iComputerPlayer.h"

#include "ai/iAIHeroPlanner.h"
#include "shell/RandomUpTo.h"
#include "world/GameTables.h"
#include "world/iCastle.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// The puzzle percentage from which a computer player digs, by the game's difficulty.
constexpr int32_t cDigThreshold[DIFFICULTY_COUNT] = {100, 90, 80, 70, 50};
// A castle is valued as if a hero of this strength stood in it.
constexpr int64_t cValuingStrength = 1000;

} // namespace

void iComputerPlayer::PickMainHero()
{
    int32_t best = m_mainHero ? m_mainHero->StatRating() : 0;
    for (iHero& hero : Heroes()) {
        if (hero.StatRating() > best) {
            best = hero.StatRating();
            m_mainHero = &hero;
        }
    }
}

void iComputerPlayer::ChooseGoal()
{
    m_goal = cInvalidPoint;
    iGameWorld& world = World();
    const iPoint artifact = world.GetUltimateCell();
    if (world.IsUltimateFound() || PuzzlePieces() == 0 || !world.IsValidPos(artifact.x, artifact.y)) {
        return;
    }
    const int32_t percent = PuzzlePieces() * 100 / PUZZLE_PIECES;
    if (percent < cDigThreshold[std::clamp(world.GetDifficulty(), 0, DIFFICULTY_COUNT - 1)]) {
        return;
    }
    // The less of the puzzle is known, the farther from the artifact the dig site may lie.
    const int32_t radius = std::min(2, (109 - percent) / 10);
    if (radius == 0) {
        m_goal = artifact;
        return;
    }
    iDynArray<iPoint> cells;
    for (int32_t y = artifact.y - radius; y <= artifact.y + radius; ++y) {
        for (int32_t x = artifact.x - radius; x <= artifact.x + radius; ++x) {
            if (world.IsFreeLand({x, y})) {
                cells.PushBack({x, y});
            }
        }
    }
    if (!cells.IsEmpty()) {
        m_goal = cells[static_cast<uint32_t>(RandomUpTo(world.Random(), static_cast<int32_t>(cells.GetSize())))];
    }
}

iCastle* iComputerPlayer::FindBestCastle(const iHero& hero)
{
    UpdateFog();
    m_danger.Rebuild();
    iCastle* best = nullptr;
    uint32_t bestValue = 0;
    for (iCastle& castle : Castles()) {
        if (castle.GetVisitingHero()) {
            continue;
        }
        const uint32_t value = CastleValue(hero, castle);
        if (!best || value > bestValue) {
            best = &castle;
            bestValue = value;
        }
    }
    return best;
}

uint32_t iComputerPlayer::CastleValue(const iHero& hero, const iCastle& castle)
{
    return iAIHeroPlanner(*this, hero, castle.GetPos(), cValuingStrength).AreaValue(KnownObjects());
}

int32_t iComputerPlayer::Shortfall(int32_t resource) const
{
    const int64_t missing = std::max<int64_t>(0, int64_t{m_budget.Reserved()[resource]} - Resources()[resource]);
    const int64_t unit = resource == RES_GOLD ? 1000 : resource == RES_ORE || resource == RES_WOOD ? 2 : 1;
    return static_cast<int32_t>(missing / unit);
}

bool iComputerPlayer::RecruitStack(iArmy& army, iArmyStack& offer)
{
    iResourceSet covered;
    m_budget.Query(CostOf(gCreatureDesc[offer.type].cost, offer.count), covered);
    return BuyStack(army, offer, covered);
}
