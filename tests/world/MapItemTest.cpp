// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of pick-up items: what each kind gives, their guards and messages, lamps and border guards.
#include "EncounterWorld.h"

#include "world/HeroLevels.h"
#include "world/SpellTable.h"
#include "world/iArtifactTemplate.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using encounter::EncounterWorld;

// Activates items on the map directly, without a hero walking to them, and compares the hero, the
// player's resources and the recorded calls with what the item should cause. Put places an item in
// a fresh EncounterWorld, the test sets the script's answers, and Activate then runs the item's
// rules. Its second argument is true for the human's hero and false for the computer's, which gets
// no dialogs. The script's recorded calls build up during a test, so some tests clear them between
// steps. Sound gives the pick-up sound for a cell, from 7 to 11: for {6, 5} it is 7 + 11 % 5 = 8.
std::string Sound(const iPoint& cell)
{
    return "sound " + std::to_string(7 + (cell.x + cell.y) % 5);
}

// Hands the new item to the world and returns a reference, so that a test can keep working with it
// after placing it. No test deletes the item itself.
iMapItem& Put(EncounterWorld& w, iMapItem* item)
{
    w.world.AddMapItem(item);
    return *item;
}

TEST(MapItem, EachKindGivesWhatItHolds)
{
    // Picks the first spell of level 4 from the table instead of naming a number. The search ends
    // only at such a spell, so the table must hold one.
    const uint16_t deepSpell = [] {
        uint16_t spell = 0;
        while (gSpellDesc[spell].level != 4)
            ++spell;
        return spell;
    }();
    // Each case makes an item, and measures one number before and after. The difference is
    // compared, so the hero's starting values do not matter.
    const struct
    {
        const char* what;
        std::function<iMapItem*(const iPoint&)> make;
        std::function<int64_t(EncounterWorld&, iHero&)> measure;
        int64_t gained;
        std::string shown; // the dialog or float text
    } cases[] = {
        {"a heap of gold", [](const iPoint& at) { return new iMapItemResource(at, RES_GOLD, 750); },
         [](EncounterWorld& w, iHero&) { return int64_t{w.human.Resources()[RES_GOLD]}; }, 750, "float +750#I0542"},
        {"a mana crystal, above the maximum", [](const iPoint& at) { return new iMapItemManaCrystal(at, 12); },
         [](EncounterWorld&, iHero& h) { return int64_t{h.GetSpellPoints()}; }, 12, "float +12#I0058"},
        {"a campfire", [](const iPoint& at) { return new iMapItemCampfire(at, RES_CRYSTAL, 4, 400); },
         [](EncounterWorld& w, iHero&) {
             // Folds two resources into one number: 400 gold and 4 crystals give 400 + 4 * 1000 =
             // 4400. A wrong amount of either one changes the sum.
             return int64_t{w.human.Resources()[RES_GOLD]} + 1000 * w.human.Resources()[RES_CRYSTAL];
         },
         4400, "float +400#I0542 +4#I0547"},
        {"a chest taken as gold", [](const iPoint& at) { return new iMapItemChest(at, 1000); },
         [](EncounterWorld& w, iHero&) { return int64_t{w.human.Resources()[RES_GOLD]}; }, 1250, "float +1250#I0542"},
        {"an artifact", [](const iPoint& at) { return new iMapItemArtifact(at, 0, 2000); },
         [](EncounterWorld&, iHero& h) { return int64_t{h.Artifacts().Count()}; }, 1, "artifact 0"},
        {"a scroll teaches a spell of any level",
         [deepSpell](const iPoint& at) { return new iMapItemSpellScroll(at, deepSpell); },
         [deepSpell](EncounterWorld&, iHero& h) { return int64_t{h.SpellBook().Knows(deepSpell)}; }, 1,
         "picture " + std::to_string(768 + deepSpell) + " [" + EncounterWorld::Text(464) + "] " +
             iString(GameText(470), GameText(SpellNameText(deepSpell))).ToUtf8()},
    };
    for (const auto& test : cases) {
        // A new world for each case, so that neither resources nor recorded calls carry over from
        // the item before.
        EncounterWorld w;
        iStatSet attack;
        attack[STAT_ATTACK] = 1;
        // The artifact case hands out number 0, so the game data gets an artifact before the item
        // is made.
        w.data.AddArtifact(std::make_unique<iStatArtifact>(uint16_t(776), uint16_t(0), 1, 0, 0, -1, 2000, attack));
        iHero& hero = w.Hero(w.human, {8, 8});
        iMapItem& item = Put(w, test.make({6, 5}));
        const int64_t before = test.measure(w, hero);
        EXPECT_TRUE(item.Activate(hero, true, true)) << test.what;
        EXPECT_EQ(test.measure(w, hero) - before, test.gained) << test.what;
        EXPECT_TRUE(w.script.Saw(test.shown)) << test.what << ": " << w.script.calls.front();
        // The sound has to be the last call: the dialog or the float text comes before it.
        EXPECT_EQ(w.script.calls.back(), Sound({6, 5})) << test.what;
    }
}

// The same chest of 1000 can become experience or gold, and the gold is a quarter more: 1250. With
// a learning stat of 10 the human's hero gets a tenth on top of the experience, 1000 + 100 = 1100.
TEST(MapItem, AChestGivesExperienceOnRequestAndToYoungComputerHeroes)
{
    EncounterWorld w;
    iHero& hero = w.Hero(w.human, {8, 8});
    hero.GetBaseStats()[STAT_LEARNING] = 10;
    const int32_t experience = hero.GetExperience();
    w.script.chest = ChestChoice::Experience;
    EXPECT_TRUE(Put(w, new iMapItemChest({6, 5}, 1000)).Activate(hero, true, true));
    EXPECT_EQ(hero.GetExperience(), experience + 1100);
    EXPECT_EQ(w.human.Resources()[RES_GOLD], 0);

    // A computer hero takes experience below level 15 and gold from then on.
    iHero& rival = w.Hero(w.computer, {12, 12});
    // The script's answer is still Experience from here on. The last chest gives the rival gold
    // all the same, so a computer hero's choice comes from its level and not from the dialog.
    const int32_t rivalExperience = rival.GetExperience();
    EXPECT_TRUE(Put(w, new iMapItemChest({14, 5}, 1000)).Activate(rival, false, true));
    EXPECT_EQ(rival.GetExperience(), rivalExperience + 1000);
    EXPECT_EQ(w.computer.Resources()[RES_GOLD], 0);
    // Adds just the experience missing to level 15, the first level at which gold is taken. The
    // level is asserted because the last check means nothing below it.
    rival.AddExperience(static_cast<int32_t>(ExpForLevel(15) - rival.GetExperience()));
    ASSERT_EQ(rival.GetLevel(), 15);
    EXPECT_TRUE(Put(w, new iMapItemChest({16, 5}, 1000)).Activate(rival, false, true));
    EXPECT_EQ(w.computer.Resources()[RES_GOLD], 1250);
}

// Three visits to one guarded chest: the human declines, the computer fights without winning, and
// the human fights and wins. The chest must survive the first two.
TEST(MapItem, GuardsComeAfterTheMessageAndAreFoughtForTheItem)
{
    EncounterWorld w;
    iMapItem& chest = Put(w, new iMapItemChest({6, 5}, 800));
    chest.SetMessage(u"Something glitters.");
    chest.Guards().SetStack(0, 8, 6);
    iHero& hero = w.Hero(w.human, {8, 8});
    iHero& rival = w.Hero(w.computer, {12, 12});

    // The scripted "no" serves one question. The later visit by the human is not refused again and
    // leads to the battle.
    w.script.answers = {false};
    EXPECT_FALSE(chest.Activate(hero, true, true));
    EXPECT_TRUE(w.script.calls ==
                (std::vector<std::string>{"message [] Something glitters.",
                                          "guards " + EncounterWorld::Text(462) + " colour -1 mode 2"}));
    EXPECT_EQ(w.world.MapItems().GetCount(), 1);

    w.script.calls.clear();
    EXPECT_FALSE(chest.Activate(rival, false, true)); // no message, no question
    EXPECT_TRUE(w.script.calls == std::vector<std::string>{"battle 5"});

    // Beaten, the guards leave the chest to the hero, without the message again.
    w.script.calls.clear();
    w.script.attackerWins = true;
    // Activate returns false even though the chest is won, because the item is handed over through
    // the battle. The empty item list and the gold show it: 800 and a quarter of it make 1000.
    EXPECT_FALSE(chest.Activate(hero, true, true));
    EXPECT_TRUE(w.world.MapItems().IsEmpty());
    EXPECT_EQ(w.human.Resources()[RES_GOLD], 1000);
    // The calls were cleared before this visit, so the one message is the one shown ahead of the
    // fight. Claiming the chest afterwards must not show it a second time.
    EXPECT_EQ(std::count(w.script.calls.begin(), w.script.calls.end(), "message [] Something glitters."), 1);
}

TEST(MapItem, ALampStaysUntilItsLastGenieIsBought)
{
    EncounterWorld w;
    auto& lamp = static_cast<iMapItemLamp&>(Put(w, new iMapItemLamp({6, 5}, 5)));
    iHero& hero = w.Hero(w.human, {8, 8});
    // An empty army makes the bought creatures land in slot 0, where the test looks for them.
    hero.Army().Clear();
    w.script.recruitCount = 3;
    EXPECT_FALSE(lamp.Activate(hero, true, true));
    EXPECT_EQ(lamp.GetCount(), 2);
    EXPECT_EQ(hero.Army()[0], (iArmyStack{39, 3}));
    EXPECT_FALSE(w.script.SawPrefix("sound"));
    // The script still asks for 3, but 2 are left, so the purchase is limited to those. The lamp
    // is then empty, and this is when Activate returns true and the sound plays.
    EXPECT_TRUE(lamp.Activate(hero, true, true));
    EXPECT_EQ(lamp.GetCount(), 0);
    EXPECT_TRUE(w.script.Saw(Sound({6, 5})));

    // A computer player buys what it can pay: one Genie of 750 gold and a gem.
    auto& other = static_cast<iMapItemLamp&>(Put(w, new iMapItemLamp({10, 5}, 4)));
    iHero& rival = w.Hero(w.computer, {12, 12});
    // The gold would pay for two (1500 of 1600), the single gem for one, so the scarcer resource
    // decides. 1600 - 750 leaves 850 gold and no gem, and the lamp keeps 3 of its 4.
    w.computer.Resources() = {{1600, 0, 0, 0, 1, 0, 0}};
    EXPECT_FALSE(other.Activate(rival, false, true));
    EXPECT_EQ(other.GetCount(), 3);
    EXPECT_EQ(w.computer.Resources(), (iResourceSet{{850, 0, 0, 0, 0, 0, 0}}));
}

TEST(MapItem, ABorderGuardLetsOnlyKeyHoldersPass)
{
    EncounterWorld w;
    iMapItem& guard = Put(w, new iMapItemKeyGuard({6, 5}, 3));
    iHero& hero = w.Hero(w.human, {8, 8});
    iHero& rival = w.Hero(w.computer, {12, 12});
    const std::string title = "[" + EncounterWorld::Text(466) + "] ";
    EXPECT_FALSE(guard.Activate(hero, true, true));
    EXPECT_EQ(w.script.calls.back(), "message " + title + EncounterWorld::Text(468));
    EXPECT_FALSE(guard.Activate(rival, false, true));

    // Key 3 is bit 3 of the player's mask, so the mask is 8. Both players get it, to compare the
    // human, who is asked first, with the computer, who passes without a question.
    w.human.SetKeyMask(1u << 3);
    w.computer.SetKeyMask(1u << 3);
    w.script.answers = {false};
    EXPECT_FALSE(guard.Activate(hero, true, true)); // No: the hero stays
    EXPECT_EQ(w.script.calls.back(), "question " + EncounterWorld::Text(467));
    EXPECT_TRUE(guard.Activate(hero, true, true));
    // Sound 12 lies outside the 7 to 11 that Sound can return: passing a guard has a sound of its
    // own, whatever the cell.
    EXPECT_EQ(w.script.calls.back(), "sound 12");
    EXPECT_TRUE(guard.Activate(rival, false, true));
}

} // namespace
