// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of ownable constructions: capture, guards, the owner's income and the weekly growth of guards.
#include "EncounterWorld.h"

#include "world/iWeekInfo.h"

#include <gtest/gtest.h>

namespace {

using encounter::EncounterWorld;

// Drives ownable constructions through visits, battles and week changes in a scripted world, then
// checks owner, income, guards and recorded calls. OreMine gives each mine its own template and
// hands the mine to the world. The tests share one pattern: the script's answers and attackerWins
// steer a visit, and its call list grows until a test clears it.
constexpr int32_t cOreIncome = int32_t{STAT_INCOME_GOLD} + int32_t{RES_ORE};

// An ore mine: 2 ore a day to its owner.
iOwnable& OreMine(EncounterWorld& w, iPoint cell, iPlayer* owner = nullptr, uint16_t picture = cNoPicture)
{
    iStatSet ore;
    ore[cOreIncome] = 2;
    // The template's index is the current template count, so it has to be read before
    // AddOwnTemplate raises it.
    auto tmpl = std::make_unique<iStatOwnTemplate>(uint16_t(600), uint16_t(w.data.OwnTemplateCount()), int16_t(601),
                                                   picture, 3, ore);
    const uint16_t avatar = w.Avatar({{0, 0, 6}});
    tmpl->AddAvatar(avatar, *w.data.GetAvatar(avatar), 0, 0);
    // Taken before the move, which leaves tmpl null; CreateInstance still needs the template
    // afterwards.
    const iOwnTemplate& ref = *tmpl;
    w.data.AddOwnTemplate(std::move(tmpl));
    iOwnable* mine = ref.CreateInstance(cell).release();
    // With a null owner the mine ends up in the world's ownerless list, otherwise in that player's
    // own list.
    mine->SetOwner(owner);
    w.world.AddOwnable(mine);
    return *mine;
}

TEST(Ownable, CaptureMovesTheIncomeAtOnce)
{
    EncounterWorld w;
    iOwnable& mine = OreMine(w, {6, 6}, &w.computer, 1380);
    EXPECT_EQ(w.computer.Stats()[cOreIncome], 2);
    ASSERT_EQ(w.computer.Ownables().GetCount(), 1);
    iHero& hero = w.Hero(w.human, {8, 8});

    EXPECT_TRUE(mine.Visit(hero, true));
    EXPECT_EQ(mine.GetOwner(), 0);
    EXPECT_EQ(w.computer.Stats()[cOreIncome], 0);
    EXPECT_EQ(w.human.Stats()[cOreIncome], 2);
    EXPECT_TRUE(w.computer.Ownables().IsEmpty());
    EXPECT_EQ(w.human.Ownables().First(), &mine);
    EXPECT_TRUE(w.script.calls == (std::vector<std::string>{"sound 4", "picture 1380 [" + EncounterWorld::Text(600) +
                                                                           "] " + EncounterWorld::Text(601)}));

    // A day later the income is the new owner's.
    w.human.NewDay();
    EXPECT_EQ(w.human.Resources()[RES_ORE], 2);

    // A computer hero takes it back without a word.
    w.script.calls.clear();
    iHero& rival = w.Hero(w.computer, {10, 10});
    EXPECT_TRUE(mine.Visit(rival, false));
    EXPECT_EQ(mine.GetOwnerPlayer(), &w.computer);
    EXPECT_EQ(w.human.Stats()[cOreIncome], 0);
    EXPECT_TRUE(w.script.calls.empty());

    // An ownerless one leaves the world's list.
    iOwnable& free = OreMine(w, {12, 6});
    ASSERT_EQ(w.world.OwnerlessOwnables().GetCount(), 1);
    EXPECT_TRUE(free.Visit(hero, true));
    EXPECT_TRUE(w.world.OwnerlessOwnables().IsEmpty());
    // Without a picture the same two texts arrive as a message. Only the last call is compared.
    EXPECT_EQ(w.script.calls.back(), "message [" + EncounterWorld::Text(600) + "] " + EncounterWorld::Text(601));
}

TEST(Ownable, GuardsFightFirstAndTheOwnerMayLeaveGuards)
{
    EncounterWorld w;
    iOwnable& mine = OreMine(w, {6, 6});
    mine.Guards().SetStack(0, 6, 10);
    iHero& hero = w.Hero(w.human, {8, 8});
    iHero& rival = w.Hero(w.computer, {10, 10});

    // False, because the visit started a battle instead of a capture; the guards are still there
    // for the next visitor.
    EXPECT_FALSE(mine.Visit(rival, false)); // at once
    EXPECT_EQ(w.script.battles, 1);
    w.script.answers = {false};
    EXPECT_FALSE(mine.Visit(hero, true)); // asked, and declined: nothing changes
    EXPECT_EQ(w.script.battles, 1);
    EXPECT_TRUE(w.script.Saw("guards " + EncounterWorld::Text(600) + " colour 0 mode 1"));
    EXPECT_EQ(mine.GetOwner(), -1);
    w.script.attackerWins = true;
    // The result is false even though the mine has changed hands on return, so ownership must be
    // read from the mine.
    EXPECT_FALSE(mine.Visit(hero, true)); // the battle won, the hero visits again and captures it
    EXPECT_EQ(mine.GetOwnerPlayer(), &w.human);
    EXPECT_TRUE(mine.GetGuards().IsEmpty());

    w.script.calls.clear();
    EXPECT_TRUE(mine.Visit(hero, true));
    EXPECT_TRUE(w.script.calls == std::vector<std::string>{"leave guards"});
    iOwnable& theirs = OreMine(w, {12, 6}, &w.computer);
    w.script.calls.clear();
    EXPECT_TRUE(theirs.Visit(rival, false));
    EXPECT_TRUE(w.script.calls.empty());
}

TEST(Ownable, OnlyOwnerlessGuardsGrowEachWeek)
{
    EncounterWorld w;
    iOwnable& free = OreMine(w, {6, 6});
    iOwnable& held = OreMine(w, {12, 6}, &w.human);
    // Both mines get identical stacks, leaving the owner as the only difference.
    for (iOwnable* mine : {&free, &held}) {
        mine->Guards().SetStack(0, 6, 20);
        mine->Guards().SetStack(3, 12, 7);
    }
    // Expected sizes come from Grow itself, so the growth rule is not repeated here.
    iArmyStack goblins{6, 20}, halflings{12, 7};
    goblins.Grow(1);
    halflings.Grow(1);
    free.NewWeek(iWeekInfo{});
    held.NewWeek(iWeekInfo{});
    EXPECT_EQ(free.GetGuards()[0], goblins);
    EXPECT_EQ(free.GetGuards()[3], halflings);
    // Without this check, a Grow that added nothing would let the comparisons above pass.
    EXPECT_GT(goblins.count, 20);
    EXPECT_EQ(held.GetGuards()[0], (iArmyStack{6, 20}));
}

} // namespace
