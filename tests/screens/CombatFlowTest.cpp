// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's set-up and battle flow: obstacles, portraits, turns for the player and the combat AI,
// the actions played on the screen's clock, and the end of the battle with its result dialog.
#include "screens/CombatScreenFixture.h"

#include "dialogs/iBattleResultDlg.h"

namespace {

using namespace combatscreen;

class CombatFlow : public CombatScreenTest
{
};

TEST_F(CombatFlow, AnOpenFieldGetsUpToFiveObstaclesOfDifferentTemplatesInTheMiddle)
{
    iHero& attacker = HeroOf(*red, {2, 2}, ArmyOf({{ARCHER, 10}, {GOBLIN, 10}}));
    iHero& defender = HeroOf(*blue, {3, 2}, ArmyOf({{SKELETON, 10}, {GOBLIN, 10}}));
    Fight(iBattleInfo(world, attacker, defender));
    const iDynArray<iCombatObstacle>& obstacles = Screen().GetObstacles();
    EXPECT_EQ(Screen().GetTerrain(), cGrass);
    ASSERT_GT(obstacles.GetSize(), 0u);
    EXPECT_LE(obstacles.GetSize(), 5u);
    const iDynArray<iObstacleTemplate>& templates = world.GetData().GetObstacles();
    std::vector<uint16_t> seen;
    for (const iCombatObstacle& obstacle : obstacles) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), obstacle.templateIndex), 0);
        seen.push_back(obstacle.templateIndex);
        const iObstacleTemplate& tmpl = templates[obstacle.templateIndex];
        EXPECT_TRUE(tmpl.terrainMask >> cGrass & 1);
        EXPECT_GE(obstacle.x, 3);
        EXPECT_LE(obstacle.x + tmpl.cells - 1, 10);
        EXPECT_GE(obstacle.y, 1);
        EXPECT_LE(obstacle.y, 9);
        for (int32_t dx = 0; dx < tmpl.cells; ++dx)
            EXPECT_EQ(Battle().Field()[CellIndex({obstacle.x + dx, obstacle.y})], CK_BLOCKED);
    }
}

} // namespace
