// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of map events and wandering monsters: who triggers an event, what it shows and gives, and whether a
// monster joins, flees or fights.
#include "EncounterWorld.h"

#include "world/iWeekInfo.h"

#include <gtest/gtest.h>

namespace {

using encounter::EncounterWorld;

// Runs map events and wandering monsters against a scripted world and compares what they return,
// record and change. The table cases build a fresh EncounterWorld, place an event or monster in
// it, add a hero, then call Activate, GetReaction or Engage. The shared state is w.script: answers
// and the battle result are set before the call, and its list of calls is read afterwards and
// cleared between activations that share a world. The helper here makes an event for a player
// mask, adds it to the world and returns a reference the test goes on using.
iMapEvent& Event(EncounterWorld& w, const iPoint& cell, uint32_t players)
{
    auto* event = new iMapEvent(cell);
    event->SetPlayerMask(players);
    w.world.AddMapEvent(event);
    return *event;
}

TEST(MapEvent, WhatItShowsAndGives)
{
    const struct
    {
        const char* what;
        const char16_t* message;
        const char16_t* text;
        bool rewards;
        // The expected first calls, in order. A reward is written as its three values with
        // slashes, so {RIT_EXPERIENCE, 0, 50} becomes 1/0/50.
        std::vector<std::string> shown;
    } cases[] = {
        {"message, then rewards with the text",
         u"A voice.",
         u"Gifts.",
         true,
         {"message [] A voice.", "rewards Gifts.: 0/0/300 1/0/50"}},
        {"the text alone", u"", u"Only words.", false, {"message [] Only words."}},
        {"only a message", u"Hello.", u"", false, {"message [] Hello."}},
        {"nothing at all", u"", u"", false, {}},
    };
    for (const auto& test : cases) {
        EncounterWorld w;
        // 0x3F sets bits 0 to 5, so players 0 to 5 may trigger this event.
        iMapEvent& event = Event(w, {6, 6}, 0x3F);
        event.SetMessage(test.message);
        event.SetText(test.text);
        if (test.rewards) {
            event.Rewards().PushBack({RIT_RESOURCE, RES_GOLD, 300});
            event.Rewards().PushBack({RIT_EXPERIENCE, 0, 50});
        }
        iHero& hero = w.Hero(w.human, {6, 6});
        // Experience is checked as a gain over this reading, while gold is compared with a plain
        // 300 or 0 and so relies on the player starting with none.
        const int32_t experience = hero.GetExperience();
        EXPECT_TRUE(event.Activate(hero, true, true)) << test.what;
        // The dialogs first (the rewards may add lines of their own).
        ASSERT_GE(w.script.calls.size(), test.shown.size()) << test.what;
        // This form of std::equal reads as many calls as there are expected lines, which the size
        // assertion above makes possible. Later calls are not compared.
        EXPECT_TRUE(std::equal(test.shown.begin(), test.shown.end(), w.script.calls.begin())) << test.what;
        // An empty expectation equals any prefix, so the case with nothing to show needs this
        // check to catch a stray dialog.
        EXPECT_EQ(w.script.calls.empty(), test.shown.empty()) << test.what;
        EXPECT_EQ(w.human.Resources()[RES_GOLD], test.rewards ? 300 : 0) << test.what;
        EXPECT_EQ(hero.GetExperience(), experience + (test.rewards ? 50 : 0)) << test.what;

        // A computer hero gets the rewards without a word.
        w.script.calls.clear();
        // The same event is activated a second time, so the gold expected here also requires that
        // the first activation left the rewards in place.
        iHero& rival = w.Hero(w.computer, {8, 8});
        EXPECT_TRUE(event.Activate(rival, false, true)) << test.what;
        EXPECT_TRUE(w.script.calls.empty()) << test.what;
        EXPECT_EQ(w.computer.Resources()[RES_GOLD], test.rewards ? 300 : 0) << test.what;
    }
}

TEST(MapEvent, OnlyItsPlayersTriggerIt)
{
    EncounterWorld w;
    // The mask holds bit 3 alone: a lookup for player 0 must give null, and one for player 3 the
    // event itself.
    iMapEvent& event = Event(w, {6, 6}, 1u << 3);
    EXPECT_EQ(w.world.FindMapEvent({6, 6}, 0), nullptr);
    EXPECT_EQ(w.world.FindMapEvent({6, 6}, 3), &event);
}

TEST(MapEvent, GuardsAttackAndTheRewardsFollowTheVictory)
{
    EncounterWorld w;
    iMapEvent& ambush = Event(w, {6, 6}, 0x3F);
    ambush.Guards().SetStack(0, 1, 8);
    ambush.Rewards().PushBack({RIT_RESOURCE, RES_GOLD, 1500});
    iHero& hero = w.Hero(w.human, {6, 6});
    iHero& rival = w.Hero(w.computer, {8, 8});

    // No win is scripted yet, so the event must survive this fight and the next one. With guards
    // Activate returns false, where the unguarded events above return true.
    EXPECT_FALSE(ambush.Activate(rival, false, true));
    EXPECT_TRUE(w.script.calls == std::vector<std::string>{"battle 6"});

    w.script.calls.clear();
    EXPECT_FALSE(ambush.Activate(hero, true, true));
    EXPECT_TRUE(w.script.calls ==
                (std::vector<std::string>{"message [] " + EncounterWorld::Text(168), "battle 6"})); // no question

    // Won: the rewards come without the message, and the event is gone.
    w.script.calls.clear();
    // Must be set before Activate, which runs the battle and hands out the rewards in the same
    // call.
    w.script.attackerWins = true;
    ambush.SetMessage(u"Bandits!");
    EXPECT_FALSE(ambush.Activate(hero, true, true));
    EXPECT_TRUE(w.world.MapEvents().IsEmpty());
    // Exactly 1500 also proves that the human's earlier fight, which was not won, paid nothing.
    EXPECT_EQ(w.human.Resources()[RES_GOLD], 1500);
    // Counting the line instead of comparing the whole list leaves room for the battle and reward
    // calls around it.
    EXPECT_EQ(std::count(w.script.calls.begin(), w.script.calls.end(), "message [] Bandits!"), 1);
}

TEST(MapMonster, ReactionByDispositionStrengthAndDiplomacy)
{
    // Ten Peasants (value 15, strength 150) against a hero of 10 Archers (value 140, strength 1400) or of 2
    // Peasants (30).
    const struct
    {
        const char* what;
        int32_t disposition;
        // Passes when below a threshold. The normal cases fit 5 + diplomacy / 2 in whole numbers:
        // 0 gives 5 (4 passes, 5 fails), 20 gives 15, 189 gives 99 (a roll of 99 fails) and 190
        // gives 100.
        int32_t joinRoll;
        bool strongHero;
        int32_t diplomacy;
        MonsterReaction expected;
    } cases[] = {
        {"hostile never joins nor flees", MD_HOSTILE, 0, true, 0, MR_FIGHT},
        {"compliant joins, and flees a far stronger hero", MD_COMPLIANT, 99, true, 0, MR_JOIN_OR_FLEE},
        {"compliant joins a weaker hero", MD_COMPLIANT, 99, false, 0, MR_JOIN},
        {"normal flees a far stronger hero when its roll fails", MD_NORMAL, 5, true, 0, MR_FLEE},
        {"normal joins a stronger hero when its roll passes", MD_NORMAL, 4, true, 0, MR_JOIN_OR_FLEE},
        {"normal fights a weaker hero", MD_NORMAL, 0, false, 0, MR_FIGHT},
        {"diplomacy 20 raises the threshold to 15", MD_NORMAL, 14, true, 20, MR_JOIN_OR_FLEE},
        {"diplomacy 190 lets every roll pass", MD_NORMAL, 99, true, 190, MR_JOIN_OR_FLEE},
        {"diplomacy 189 stops at 99", MD_NORMAL, 99, true, 189, MR_FLEE},
    };
    for (const auto& test : cases) {
        EncounterWorld w;
        auto* monster = new iMapMonster(w.world.Random(), {6, 6}, 0, 10, test.joinRoll, test.disposition, false);
        w.world.AddMonster(monster);
        iHero& hero = w.Hero(w.human, {8, 8});
        // Removes whatever army the hero came with, so that the stack set next alone decides the
        // strength.
        hero.Army().Clear();
        hero.Army().SetStack(0, test.strongHero ? 1 : 0, test.strongHero ? 10 : 2);
        hero.GetBaseStats()[STAT_DIPLOMACY] = test.diplomacy;
        EXPECT_EQ(monster->GetReaction(hero), test.expected) << test.what;
    }
}

TEST(MapMonster, AHumanIsAskedAndAComputerNeverLetsThemFlee)
{
    const struct
    {
        const char* what;
        int32_t disposition;
        bool computer;
        // Consumed in order: first whether the creatures may join, then whether to pursue them.
        // {false, true} therefore declines and ends in a battle.
        std::deque<bool> answers;
        bool gone;   // the monster leaves the map
        bool joined; // its creatures are in the hero's army
        int32_t battles;
    } cases[] = {
        {"a human takes joining creatures", MD_COMPLIANT, false, {true}, true, true, 0},
        {"a human declines, then lets them scatter", MD_COMPLIANT, false, {false, false}, true, false, 0},
        {"a human declines and pursues them", MD_COMPLIANT, false, {false, true}, false, false, 1},
        {"a human fights hostile creatures unasked", MD_HOSTILE, false, {}, false, false, 1},
        {"a computer takes joining creatures", MD_COMPLIANT, true, {}, true, true, 0},
        {"a computer fights fleeing creatures", MD_NORMAL, true, {}, false, false, 1},
    };
    for (const auto& test : cases) {
        EncounterWorld w;
        // A roll of 99 fails for a normal monster without diplomacy, so it wants to flee, while a
        // compliant one still offers to join.
        auto* monster = new iMapMonster(w.world.Random(), {6, 6}, 0, 10, 99, test.disposition, false);
        w.world.AddMonster(monster);
        iHero& hero = w.Hero(test.computer ? w.computer : w.human, {8, 8});
        hero.Army().Clear();
        hero.Army().SetStack(0, 1, 10); // far stronger: Peasants of a normal monster would flee
        w.script.answers = test.answers;
        EXPECT_EQ(monster->Engage(hero, !test.computer), test.gone) << test.what;
        // The Archers hold slot 0, so ten joining Peasants must arrive as a new stack in slot 1.
        EXPECT_EQ(hero.Army()[1] == (iArmyStack{0, 10}), test.joined) << test.what;
        EXPECT_EQ(w.script.battles, test.battles) << test.what;
        EXPECT_EQ(w.script.Saw("sound 12"), test.gone && !test.computer) << test.what;
    }
}

TEST(MapMonster, GrowsEachWeekUnlessItNeverGrows)
{
    EncounterWorld w;
    auto* growing = new iMapMonster(w.world.Random(), {6, 6}, 6, 20, 0, MD_NORMAL, false);
    auto* fixed = new iMapMonster(w.world.Random(), {8, 6}, 6, 20, 0, MD_NORMAL, true);
    w.world.AddMonster(growing);
    w.world.AddMonster(fixed);
    // The expected stack grows by the same Grow call from the same start, so the test does not
    // repeat the growth formula.
    iArmyStack grown{6, 20};
    grown.Grow(1);
    growing->NewWeek(iWeekInfo{});
    fixed->NewWeek(iWeekInfo{});
    EXPECT_EQ(growing->GetStack(), grown);
    EXPECT_EQ(fixed->GetStack(), (iArmyStack{6, 20}));
}

TEST(MapMonster, ARandomCreatureOfALevelAndItsCount)
{
    EncounterWorld w;
    // Level 3 (0x0F03) and count 0: (150 + 30 + random(80)) / IntSqrt(value).
    for (int32_t i = 0; i < 20; ++i) {
        iMapMonster monster(w.world.Random(), {6, 6}, 0x0F03, 0, 0, MD_NORMAL, false);
        const iCreatureDesc& desc = gCreatureDesc[monster.GetStack().type];
        ASSERT_EQ(desc.level, 3);
        // Whole-number square root by counting up: a value of 200 gives 14, as 196 fits and 225
        // does not.
        int32_t root = 1;
        while ((root + 1) * (root + 1) <= desc.value)
            ++root;
        // random(80) gives 0 to 79, so the dividend runs from 180 to 259. With a root of 14 the
        // count lies between 12 and 18.
        EXPECT_GE(monster.GetStack().count, 180 / root);
        EXPECT_LE(monster.GetStack().count, 259 / root);
        EXPECT_EQ(monster.GetSprite(), 844 + monster.GetStack().type);
    }
}

} // namespace
