// SPDX-License-Identifier: GPL-3.0-or-later
// What the combat tests share: a side with an army of its own, a controller that records what the battle
// reports, and a battle set up between two such sides on a world whose generator the test seeds.
#pragma once

#include "combat/iBattleController.h"
#include "combat/iBattleGroup.h"
#include "world/iBattleInfo.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace combattest {

// Creature types of the table with the abilities the tests need.
enum Creature : int32_t
{
    PEASANT = 0,   // walker, 1 hit point in 2, damage 1
    ARCHER = 1,    // shoots twice
    CAVALRY = 4,   // two cells, charges
    WOLF = 8,      // two cells, walks, strikes twice
    TROLL = 10,    // regenerates
    ROC = 15,      // two cells, flies
    MAGE = 16,     // shoots without a melee penalty
    GARGOYLE = 19, // flies, lifeless
    SPRITE = 24,   // flies, no retaliation
    DWARF = 25,    // resists magic
    SKELETON = 30, // undead
    VAMPIRE = 33,  // drains life
    GHOST = 38,    // raises ghosts
    GENIE = 39,    // destroys half
};

// A side with an army of its own; kind, owner and stats as the test sets them.
class TestSide final : public iDerivedObj<TestSide, iBattleMember>
{
public:
    TestSide(iGameWorld& world, int32_t side, BattleMemberKind kind = BMK_HERO)
        : iDerivedObj(world, kind, side, m_object)
    {
    }
    int32_t OwnerId() const override { return owner; }
    iArmy& Army() override { return army; }
    const iArmy& ConstArmy() const override { return army; }
    iHero* Hero() const override { return nullptr; }
    iStatSet& Modifiers() { return m_stats; }

    iArmy army;
    int32_t owner = -1;

private:
    iRootObj m_object;
};

class RecordingController final : public iBattleController
{
public:
    explicit RecordingController(bool actingGroupOnly = true) : iBattleController(actingGroupOnly) {}
    void OnBegin() override {}
    void Run() override {}
    void OnEnd() override {}
    void AddLogLine(const iString& text) override { log.push_back(text.ToUtf8()); }
    void ShowCellText(const iString& text, const iPoint& cell) override
    {
        cellTexts.push_back(text.ToUtf8());
        cells.push_back(cell);
    }

    std::vector<std::string> log;
    std::vector<std::string> cellTexts;
    std::vector<iPoint> cells;
};

inline iArmy ArmyOf(std::initializer_list<iArmyStack> stacks)
{
    iArmy army;
    int32_t slot = 0;
    for (const iArmyStack& stack : stacks)
        army.SetStack(slot++, stack.type, stack.count);
    return army;
}

// A world for the generator, two sides and a controller with its battle; groups made alone are owned here.
class CombatTest : public ::testing::Test
{
protected:
    CombatTest() { world.Random() = 12345; }

    // A group outside any roster, on the cell with the side's facing, with no morale to roll.
    iBattleGroup& MakeGroup(TestSide& side, int32_t type, int32_t count, const iPoint& cell = {0x7FFF, 0x7FFF})
    {
        groups.push_back(std::make_unique<iBattleGroup>(iArmyStack{type, count}, 0, side, controller, 0));
        iBattleGroup& group = *groups.back();
        if (IsOnField(cell)) {
            group.UpdatePassability(battleField, nullptr);
            group.SetPos(cell);
        }
        return group;
    }

    // The battle between the two sides' armies; every group's morale is set to 0 so no roll changes a turn.
    void SetUpBattle()
    {
        iBattleInfo info;
        info.attacker = &attacker;
        info.defender = &defender;
        controller.Battle().Setup(info);
        for (iBattleRoster* roster : {&controller.Battle().Attackers(), &controller.Battle().Defenders()})
            for (iBattleGroup* group : roster->Groups())
                group->Stats()[STAT_MORALE] = 0;
    }
    iBattle& Battle() { return controller.Battle(); }
    iBattleGroup& Attacker(uint32_t i) { return *Battle().Attackers().Groups()[i]; }
    iBattleGroup& Defender(uint32_t i) { return *Battle().Defenders().Groups()[i]; }

    iGameData data;
    iGameWorld world{data};
    TestSide attacker{world, BSIDE_ATTACKER};
    TestSide defender{world, BSIDE_DEFENDER};
    RecordingController controller;
    iBattleGrid battleField = [] {
        iBattleGrid field;
        field.fill(CK_FREE);
        return field;
    }();
    std::vector<std::unique_ptr<iBattleGroup>> groups;
};

} // namespace combattest
