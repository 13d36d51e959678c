// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the rules that derive a text number from a game value: every valid value lands in its group.
#include "shell/iTextMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// Checks the rules that turn a game value, such as a terrain or a spell, into the number of its
// text. A row of the first test's table pairs one rule with its valid values and its group of text
// numbers, and a loop runs the rule over those values. Rules with two parameters are walked by
// nested loops into sets, which must fill their groups without gaps. Neither check notices a wrong
// order within a group, so fixed numbers and words are compared too, and the army size classes are
// tried at their bounds.
struct Derivation
{
    const char* name;
    // Takes plain functions as well as lambdas, which lets the creature rows fix the form and
    // leave the type as the only argument.
    std::function<int32_t(int32_t)> rule;
    // Both ends are included, and the first need not be 0: month abbreviations run from 1 to 12.
    int32_t firstValue, lastValue; // valid game values
    int32_t firstText, lastText;   // the group the texts must fall in
};

TEST(TextTableGroups, EveryValidValueLandsInItsGroupOncePerValue)
{
    const Derivation table[] = {
        {"key name", KeyNameText, 0, 7, 80, 87},
        {"key function", KeyFunctionText, 0, 4, 88, 92},
        {"speed", SpeedText, 0, 4, 106, 110},
        {"month abbreviation", MonthAbbrText, 1, 12, 111, 122},
        {"primary skill help", PrimarySkillHelpText, 0, 3, 177, 180},
        {"week name", WeekNameText, 0, 14, 196, 210},
        {"month name", MonthNameText, 0, 9, 211, 220},
        {"map size", MapSizeText, 0, 3, 259, 262},
        {"map size short", MapSizeShortText, 0, 3, 263, 266},
        {"difficulty", DifficultyText, 0, 4, 273, 277},
        {"ranking category", RankingCategoryText, 0, 6, 287, 293},
        {"terrain", TerrainText, 0, 9, 294, 303},
        {"player colour", PlayerColorText, 0, 5, 307, 312},
        {"primary skill", PrimarySkillText, 0, 3, 343, 346},
        {"secondary skill name", SecSkillNameText, 0, 21, 354, 375},
        {"skill level", SkillLevelText, 0, 2, 442, 444},
        {"resource", ResourceText, 0, 6, 445, 451},
        {"resource heap", ResourceHeapText, 0, 6, 453, 459},
        {"hero class", HeroClassText, 0, 5, 619, 624},
        {"nation", NationText, 0, 5, 662, 667},
        {"castle size", CastleSizeText, 1, 3, 668, 670},
        {"building name", BuildingNameText, 0, 73, 671, 744},
        {"creature ability", CreatureAbilityText, 0, 20, 1088, 1108},
        {"spell name", SpellNameText, 0, 44, 1205, 1249},
        {"rumour", RumourText, 0, 38, 1431, 1469},
        {"creature singular", [](int32_t t) { return CreatureText(t, iCreatureForm::Singular); }, 0, 44, 948, 1082},
        {"creature plural 1", [](int32_t t) { return CreatureText(t, iCreatureForm::PluralTitle); }, 0, 44, 948, 1082},
        {"creature plural 2", [](int32_t t) { return CreatureText(t, iCreatureForm::Plural); }, 0, 44, 948, 1082},
    };
    for (const Derivation& d : table) {
        // The set is new for each row because the three creature rows share the group 948 to 1082.
        // In the other rows the group has as many numbers as there are values, so distinct numbers
        // inside it also fill it: 15 week names take up 196 to 210.
        std::set<int32_t> seen;
        for (int32_t v = d.firstValue; v <= d.lastValue; ++v) {
            const int32_t id = d.rule(v);
            EXPECT_GE(id, d.firstText) << d.name << " " << v;
            EXPECT_LE(id, d.lastText) << d.name << " " << v;
            EXPECT_TRUE(seen.insert(id).second) << d.name << " " << v << " repeats text " << id;
        }
    }
}

TEST(TextTableGroups, TwoValueRulesCoverTheirGroupsExactly)
{
    std::set<int32_t> skills, spells, castles, creatures;
    for (int32_t skill = 0; skill < 22; ++skill) {
        for (int32_t level = 0; level < 3; ++level) {
            skills.insert(SecSkillDescText(skill, level));
        }
    }
    for (int32_t spell = 0; spell < 45; ++spell) {
        for (int32_t mastery = 0; mastery < 4; ++mastery) {
            spells.insert(SpellDescText(spell, mastery));
        }
    }
    for (int32_t nation = 0; nation < 6; ++nation) {
        for (int32_t index = 0; index < 16; ++index) {
            castles.insert(CastleNameText(nation, index));
        }
    }
    for (int32_t type = 0; type < 45; ++type) {
        for (iCreatureForm form : {iCreatureForm::Singular, iCreatureForm::PluralTitle, iCreatureForm::Plural}) {
            creatures.insert(CreatureText(type, form));
        }
    }
    // Each group is filled without gaps or overlaps: as many distinct numbers as values, first and last as given.
    const auto covers = [](const std::set<int32_t>& s, int32_t first, int32_t last) {
        // A set is sorted and holds no duplicates, so its size and two ends settle the matter: 22
        // skills with 3 levels must give 66 numbers, and 441 - 376 + 1 = 66. An empty set fails on
        // the size before its ends are read.
        return static_cast<int32_t>(s.size()) == last - first + 1 && *s.begin() == first && *s.rbegin() == last;
    };
    EXPECT_TRUE(covers(skills, 376, 441));
    EXPECT_TRUE(covers(spells, 1250, 1429));
    EXPECT_TRUE(covers(castles, 1109, 1204));
    EXPECT_TRUE(covers(creatures, 948, 1082));
}

TEST(TextTableGroups, KnownNumbers)
{
    EXPECT_EQ(CreatureText(0, iCreatureForm::Singular), 948);
    EXPECT_EQ(CreatureText(44, iCreatureForm::Plural), 1082);
    EXPECT_EQ(SecSkillDescText(21, 2), 441);
    EXPECT_EQ(SpellDescText(44, 3), 1429);
    EXPECT_EQ(CastleNameText(5, 15), 1204);
    // GameText returns a pointer, so the string is needed to compare characters instead of
    // addresses.
    EXPECT_EQ(std::u16string(GameText(CreatureText(36, iCreatureForm::Singular))), u"Rogue");
    EXPECT_EQ(std::u16string(GameText(SpellNameText(15))), u"Visions");
    EXPECT_EQ(std::u16string(GameText(TerrainText(9))), u"Desert");
    // Castle sizes and months count from 1, so these two lines catch a rule that is off by one.
    EXPECT_EQ(std::u16string(GameText(CastleSizeText(1))), u"Small");
    EXPECT_EQ(std::u16string(GameText(MonthAbbrText(12))), u"Dec");
}

TEST(TextTableGroups, ArmySizeClassesFollowTheCountBounds)
{
    struct Case
    {
        int32_t count;
        const char16_t* word;
        const char16_t* phrase;
    };
    // The rows sit on both sides of each bound: 4 is still "Few" and 5 is already "Several".
    const Case cases[] = {
        {1, u"Few", u"a Few"},
        {4, u"Few", u"a Few"},
        {5, u"Several", u"Several"},
        {9, u"Several", u"Several"},
        {10, u"Pack", u"a Pack of"},
        {19, u"Pack", u"a Pack of"},
        {20, u"Lots", u"Lots of"},
        {49, u"Lots", u"Lots of"},
        {50, u"Horde", u"a Horde of"},
        {99, u"Horde", u"a Horde of"},
        {100, u"Throng", u"a Throng of"},
        {249, u"Throng", u"a Throng of"},
        {250, u"Swarm", u"a Swarm of"},
        {499, u"Swarm", u"a Swarm of"},
        {500, u"Legion", u"a Legion of"},
        {100000, u"Legion", u"a Legion of"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::u16string(GameText(ArmySizeText(c.count))), c.word) << c.count;
        EXPECT_EQ(std::u16string(GameText(ArmySizePhraseText(c.count))), c.phrase) << c.count;
    }
    // Whatever the class, a count from 0 to 1000 must stay within the eight words 932 to 939 and
    // the eight phrases 940 to 947.
    for (int32_t count = 0; count <= 1000; ++count) {
        EXPECT_GE(ArmySizeText(count), 932);
        EXPECT_LE(ArmySizeText(count), 939);
        EXPECT_GE(ArmySizePhraseText(count), 940);
        EXPECT_LE(ArmySizePhraseText(count), 947);
    }
}

} // namespace
