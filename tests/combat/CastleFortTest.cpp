// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the siege fortification: pieces by the castle's buildings, what they block for each side, damage,
// the catapult's aim and the gate's occupants.
#include "CombatFixture.h"

#include "combat/BattleMovement.h"
#include "combat/iCastleFort.h"
#include "shell/RandomUpTo.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"

namespace {

using namespace combattest;

// A Citadel of the size, with the listed buildings built.
class CastleFort : public CombatTest
{
protected:
    // The castle is built on a template that this call adds to templates, so the template outlives
    // a castle held by the test body. An id the castle doesn't have fails the test by name and is
    // then skipped rather than dereferenced.
    std::unique_ptr<iCastle> MakeCastle(int32_t size, std::initializer_list<int32_t> built)
    {
        // The third argument follows the size: 1, 2 and 3 give 0, 2 and 4.
        templates.push_back(std::make_unique<iCastleTemplate>(0, 0, 2 * (size - 1), size, 0));
        auto castle = std::make_unique<iCastle>(*templates.back(), iPoint{4, 4}, u"Harrowgate", false, world);
        for (int32_t id : built) {
            iBuilding* building = castle->Buildings().Find(id);
            EXPECT_NE(building, nullptr) << id;
            if (building)
                building->SetState(BS_BUILT);
        }
        return castle;
    }

    // The fort is stamped on a copy of the open field, so battleField stays free and each call
    // shows the fort's state at that moment. Calling again after damage or a change of occupants
    // is what reveals the difference.
    iBattleGrid Stamped(const iCastleFort& fort, bool castleSide) const
    {
        iBattleGrid map = battleField;
        fort.Stamp(map, castleSide);
        return map;
    }

    // Held by pointer so that a template keeps its address when a later MakeCastle call makes the
    // vector grow.
    std::vector<std::unique_ptr<iCastleTemplate>> templates;
};

uint8_t At(const iBattleGrid& map, int32_t x, int32_t y)
{
    return map[CellIndex({x, y})];
}

TEST_F(CastleFort, BuildingsGiveHitPointsMoatAndTurretsOnEveryCastleSize)
{
    for (int32_t size = 1; size <= 3; ++size) {
        // The castle is a temporary that is destroyed at the end of this statement, so the checks
        // below rely on the fort having taken all it needs while it was constructed.
        const iCastleFort bare(*MakeCastle(size, {}));
        EXPECT_EQ(bare.Piece(1)->HitPoints(), 100);
        EXPECT_FALSE(bare.HasMoat());
        // Pieces 0, 6 and 11 are the turret places. Without their buildings they are plain towers:
        // Tower() finds them, but their state is FPS_INTACT and not FPS_TURRET.
        for (int32_t turret : {0, 6, 11}) {
            EXPECT_FALSE(bare.Tower(turret)->HasTurret());
            EXPECT_EQ(bare.Piece(turret)->State(), FPS_INTACT);
        }
        EXPECT_TRUE(bare.HasStandingWall());
        EXPECT_EQ(bare.Gate().State(), FPS_INTACT);
    }
    // The five buildings together raise each piece from 100 to 200 hit points, add the moat and
    // arm the three turret places.
    const iCastleFort full(*MakeCastle(3, {52, 53, 54, 55, 63}));
    for (int32_t i = 0; i < FORT_PIECES; ++i)
        EXPECT_EQ(full.Piece(i)->HitPoints(), 200) << i;
    EXPECT_TRUE(full.HasMoat());
    for (int32_t turret : {0, 6, 11})
        EXPECT_EQ(full.Piece(turret)->State(), FPS_TURRET);
    // Piece 2 is a tower without a turret even when everything is built, so being a tower doesn't
    // imply having one.
    EXPECT_EQ(full.Tower(2)->HasTurret(), false);
    EXPECT_EQ(full.Tower(1), nullptr); // a wall

    // A building counts only when built.
    auto castle = MakeCastle(3, {53});
    // MakeCastle has set the building to built; taking it back to available before the fort is
    // made shows that the state counts, not the building's presence in the list.
    castle->Buildings().Find(53)->SetState(BS_AVAILABLE);
    EXPECT_FALSE(iCastleFort(*castle).Tower(6)->HasTurret());
}

TEST_F(CastleFort, TheGateRowBlocksTheAttackerUntilOpenOrDestroyed)
{
    const auto castle = MakeCastle(3, {52});
    iCastleFort fort(*castle);
    // One fort gives two maps: the same intact gate is a wall to the besieger and a way through
    // for the castle's groups.
    const iBattleGrid attackerMap = Stamped(fort, false);
    const iBattleGrid castleMap = Stamped(fort, true);
    for (int32_t x = 6; x <= 8; ++x) {
        EXPECT_EQ(At(attackerMap, x, 5), CK_BLOCKED) << x;
        EXPECT_EQ(At(castleMap, x, 5), CK_GATE) << x;
    }
    // Walls and towers block both sides; moat cells other than the gate's are moat.
    for (const iPoint cell : {iPoint{9, 0}, iPoint{9, 1}, iPoint{8, 2}, iPoint{8, 3}, iPoint{7, 4}, iPoint{7, 6},
                              iPoint{8, 7}, iPoint{8, 8}, iPoint{9, 9}, iPoint{9, 10}}) {
        EXPECT_EQ(At(attackerMap, cell.x, cell.y), CK_BLOCKED);
        EXPECT_EQ(At(castleMap, cell.x, cell.y), CK_BLOCKED);
    }
    // The moat runs one cell in front of the wall line: (8, 0) lies before the wall at (9, 0), and
    // (6, 4) before (7, 4). Behind the gate, (10, 5) is free ground.
    EXPECT_EQ(At(attackerMap, 8, 0), CK_MOAT);
    EXPECT_EQ(At(attackerMap, 6, 4), CK_MOAT);
    EXPECT_EQ(At(attackerMap, 10, 5), CK_FREE);

    iBattleGroup& group = MakeGroup(attacker, PEASANT, 1);
    // Adding the same group twice must leave one occupant; otherwise the single removal below
    // would not close the gate.
    fort.Gate().AddOccupant(group);
    fort.Gate().AddOccupant(group);
    EXPECT_TRUE(fort.Gate().IsOpen());
    EXPECT_EQ(fort.Gate().Occupants().GetSize(), 1u);
    EXPECT_EQ(At(Stamped(fort, false), 7, 5), CK_GATE);
    RemoveGateOccupant(fort.Gate(), group);
    EXPECT_EQ(fort.Gate().State(), FPS_INTACT);
    EXPECT_EQ(At(Stamped(fort, false), 7, 5), CK_BLOCKED);

    // A destroyed gate is passable with nobody in it, unlike the intact one, which had to be held
    // open by an occupant.
    EXPECT_EQ(fort.Gate().TakeDamage(150), FPS_DESTROYED);
    EXPECT_EQ(At(Stamped(fort, false), 6, 5), CK_GATE);
    EXPECT_TRUE(fort.Gate().IsPassable());
}

TEST_F(CastleFort, ADestroyedWallOpensItsCellButATowerStaysBlocked)
{
    const auto castle = MakeCastle(2, {});
    iCastleFort fort(*castle);
    // Without buildings a wall has 100 hit points: 60 leaves 40 and a damaged wall that still
    // blocks, and the next 40 brings it to exactly 0, which destroys it.
    EXPECT_EQ(fort.Piece(3)->TakeDamage(60), FPS_DAMAGED);
    EXPECT_EQ(At(Stamped(fort, false), 8, 3), CK_BLOCKED);
    EXPECT_FALSE(fort.Piece(3)->IsPassable());
    EXPECT_EQ(fort.Piece(3)->TakeDamage(40), FPS_DESTROYED);
    EXPECT_EQ(At(Stamped(fort, false), 8, 3), CK_FREE);
    EXPECT_TRUE(fort.Piece(3)->IsPassable());
    // 500 is far more than the tower's hit points, yet its cell stays blocked, here checked on the
    // castle's own map. Destroyed and passable are therefore separate questions.
    fort.Piece(4)->TakeDamage(500);
    EXPECT_EQ(At(Stamped(fort, true), 7, 4), CK_BLOCKED);
    EXPECT_FALSE(fort.Piece(4)->IsPassable());
}

TEST_F(CastleFort, TheCatapultAimsAtWallsThenTheGateThenTurrets)
{
    const auto castle = MakeCastle(3, {53, 54, 55});
    iCastleFort fort(*castle);
    // A reference to the world's generator, so each choice below advances it. The copy has to be
    // taken before the first choice to compare how far it moved.
    uint32_t& random = world.Random();
    // A kept aim with chance 100 draws once and keeps it.
    uint32_t copy = random;
    EXPECT_EQ(fort.ChooseCatapultTarget(random, 8, 100), 8);
    // One draw on the copy must bring it to the same state as the generator, which proves that
    // keeping the aim cost exactly one draw.
    RandomUpTo(copy, 100);
    EXPECT_EQ(random, copy);
    // With -1 there is no earlier aim to keep. The choice is random, so it is repeated, and it
    // must stay among the wall pieces 1, 3, 8 and 10 while they stand.
    for (int32_t i = 0; i < 40; ++i) {
        const int32_t target = fort.ChooseCatapultTarget(random, -1, 100);
        EXPECT_TRUE(target == 1 || target == 3 || target == 8 || target == 10) << target;
    }
    for (int32_t wall : {1, 3, 8, 10})
        fort.Piece(wall)->TakeDamage(1000);
    EXPECT_FALSE(fort.HasStandingWall());
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(fort.ChooseCatapultTarget(random, -1, 100), cGatePiece);
    // With the walls and the gate gone, the turrets are next. Once they fall too, the answer is
    // -1, and HasCatapultTarget() must agree with it.
    fort.Gate().TakeDamage(1000);
    for (int32_t i = 0; i < 20; ++i) {
        const int32_t target = fort.ChooseCatapultTarget(random, -1, 100);
        EXPECT_TRUE(target == 0 || target == 6 || target == 11) << target;
    }
    EXPECT_TRUE(fort.HasCatapultTarget());
    for (int32_t turret : {0, 6, 11})
        fort.Piece(turret)->TakeDamage(1000);
    EXPECT_EQ(fort.ChooseCatapultTarget(random, -1, 100), -1);
    EXPECT_FALSE(fort.HasCatapultTarget());

    // Row 0 does 50 to 150 damage, so a wall of 100 hit points may survive a hit. Indices such as
    // -1 and 9 must also yield a row.
    EXPECT_EQ(CatapultRow(0).minDamage, 50);
    EXPECT_EQ(CatapultRow(0).maxDamage, 150);
    EXPECT_EQ(CatapultRow(2).shots, 2);
    EXPECT_EQ(CatapultRow(9).minDamage, 200);
    EXPECT_EQ(CatapultRow(-1).shots, 1);
}

TEST_F(CastleFort, ADeadOccupantLeavesTheGateSoItCloses)
{
    const auto castle = MakeCastle(2, {});
    iCastleFort fort(*castle);
    iBattleGroup& alive = MakeGroup(defender, PEASANT, 3);
    iBattleGroup& doomed = MakeGroup(defender, PEASANT, 3);
    fort.Gate().AddOccupant(alive);
    fort.Gate().AddOccupant(doomed);
    int32_t damage = 100;
    doomed.TakeDamage(damage);
    // The death itself doesn't touch the gate; ReleaseDead() drops the dead group. The living one
    // still holds the gate open until it dies as well and the next call empties the list.
    fort.Gate().ReleaseDead();
    EXPECT_TRUE(fort.Gate().IsOpen());
    EXPECT_EQ(fort.Gate().Occupants().GetSize(), 1u);
    // Set again so that the second blow doesn't depend on what the first left in the variable.
    damage = 100;
    alive.TakeDamage(damage);
    fort.Gate().ReleaseDead();
    EXPECT_FALSE(fort.Gate().IsOpen());
}

TEST_F(CastleFort, WallsHoldTheAttackerOutUntilABreachAndTheGateLetsTheCastleOut)
{
    const auto castle = MakeCastle(3, {52});
    iCastleFort fort(*castle);
    TestSide castleSide(world, BSIDE_DEFENDER, BMK_CASTLE);
    iBattleGroup& besieger = MakeGroup(attacker, 2, 5, {4, 3}); // speed 5, walks
    iBattleGroup& flyer = MakeGroup(attacker, ROC, 5, {4, 8});
    iBattleGroup& garrison = MakeGroup(castleSide, 2, 5, {10, 5});
    // Tells whether a group reaches any cell from column 10 on. The wall line lies in columns 7 to
    // 9, so such a cell is behind it.
    const auto inside = [](const iBattleGroup& group) {
        for (int32_t y = 0; y < BF_HEIGHT; ++y)
            for (int32_t x = 10; x < BF_WIDTH; ++x)
                if (group.IsReached({x, y}))
                    return true;
        return false;
    };
    for (iBattleGroup* group : {&besieger, &flyer, &garrison}) {
        // MakeGroup prepared the groups for a field without a fort, so the fort has to be put into
        // each group's map before the distances are computed from it.
        group->UpdatePassability(battleField, &fort);
        ComputeDistances(*group, false);
    }
    EXPECT_FALSE(inside(besieger));
    EXPECT_TRUE(besieger.IsReached({7, 3})); // into the moat in front of the wall, and no further
    EXPECT_FALSE(besieger.IsReached({8, 4}));
    // The flyer crosses the wall but may not end on it: the cell of the intact piece 3 stays out
    // of reach.
    EXPECT_TRUE(inside(flyer));
    EXPECT_FALSE(flyer.IsReached({8, 3}));
    EXPECT_TRUE(garrison.IsReached({7, 5})); // out through the gate
    EXPECT_TRUE(garrison.IsReached({6, 5}));
    EXPECT_EQ(garrison.CellKindAt({7, 5}), CK_GATE);

    fort.Piece(3)->TakeDamage(1000);
    besieger.SetPos({7, 3});
    // Breaking the wall changes the fort, not the map a group already holds, so the map is
    // refreshed before the new distances.
    besieger.UpdatePassability(battleField, &fort);
    ComputeDistances(besieger, false);
    EXPECT_TRUE(besieger.IsReached({8, 3})); // through the breach, once out of the moat's hold
    // The breach at (8, 3) is itself short of column 10, so this second computation, with true, is
    // what shows the way on into the castle.
    ComputeDistances(besieger, true);
    EXPECT_TRUE(inside(besieger));
}

} // namespace
