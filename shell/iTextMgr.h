// SPDX-License-Identifier: GPL-3.0-or-later
// The game text table: every caption, label, message and name the game shows, addressed by number.
#pragma once

#include <cstdint>

// Number of entries in the table; entry 0 is the empty text.
inline constexpr int32_t TEXT_COUNT = 1470;

// The text with the given number; the empty text for a number outside the table.
const char16_t* GameText(int32_t id);

// Numbers of the texts that are chosen by a game value. Callers pass values inside the ranges noted.

// Key function 0-4 (help mode, hand mode, survey map, minimize, screenshot).
constexpr int32_t KeyFunctionText(int32_t function)
{
    return 88 + function;
}
// Hardware key 0-7 (start, the four directions, the three buttons).
constexpr int32_t KeyNameText(int32_t key)
{
    return 80 + key;
}
// Speed setting 0-4, "Very Slow" to "Very Fast".
constexpr int32_t SpeedText(int32_t speed)
{
    return 106 + speed;
}
// Calendar month 1-12, "Jan" to "Dec".
constexpr int32_t MonthAbbrText(int32_t month)
{
    return 110 + month;
}
// Help text of primary skill 0-3 (attack, defence, spell power, knowledge).
constexpr int32_t PrimarySkillHelpText(int32_t skill)
{
    return 177 + skill;
}
// Name of week variant 0-14 and of month variant 0-9, as the astrologers proclaim them.
constexpr int32_t WeekNameText(int32_t variant)
{
    return 196 + variant;
}
constexpr int32_t MonthNameText(int32_t variant)
{
    return 211 + variant;
}
// Map size 0-3, long ("Extra Large") and short ("XL") forms.
constexpr int32_t MapSizeText(int32_t size)
{
    return 259 + size;
}
constexpr int32_t MapSizeShortText(int32_t size)
{
    return 263 + size;
}
// Difficulty 0-4, "Easy" to "Impossible".
constexpr int32_t DifficultyText(int32_t difficulty)
{
    return 273 + difficulty;
}
// Ranking category 0-6 of the tavern's ranking panel.
constexpr int32_t RankingCategoryText(int32_t category)
{
    return 287 + category;
}
// Terrain type 0-9.
constexpr int32_t TerrainText(int32_t terrain)
{
    return 294 + terrain;
}
// Player colour 0-5.
constexpr int32_t PlayerColorText(int32_t color)
{
    return 307 + color;
}
// Long label of primary skill 0-3 ("Attack Skill" ...).
constexpr int32_t PrimarySkillText(int32_t skill)
{
    return 343 + skill;
}
// Secondary skill 0-21: its name, and its description at level 0-2 (basic, advanced, expert).
constexpr int32_t SecSkillNameText(int32_t skill)
{
    return 354 + skill;
}
constexpr int32_t SecSkillDescText(int32_t skill, int32_t level)
{
    return 376 + skill * 3 + level;
}
// Skill level 0-2, "Basic" to "Expert".
constexpr int32_t SkillLevelText(int32_t level)
{
    return 442 + level;
}
// Resource 0-6 (gold to sulfur): its name and the name of its heap on the map.
constexpr int32_t ResourceText(int32_t resource)
{
    return 445 + resource;
}
constexpr int32_t ResourceHeapText(int32_t resource)
{
    return 453 + resource;
}
// Hero class 0-5, "Knight" to "Necromancer".
constexpr int32_t HeroClassText(int32_t heroClass)
{
    return 619 + heroClass;
}
// Castle kind (nation) 0-5, "Citadel" to "Necropolis".
constexpr int32_t NationText(int32_t nation)
{
    return 662 + nation;
}
// Castle size 1-3, "Small" to "Large".
constexpr int32_t CastleSizeText(int32_t size)
{
    return 667 + size;
}
// Castle building id 0-73.
constexpr int32_t BuildingNameText(int32_t building)
{
    return 671 + building;
}
// Castle name j 0-15 of castle kind 0-5.
constexpr int32_t CastleNameText(int32_t nation, int32_t index)
{
    return 1109 + 16 * nation + index;
}
// Creature ability bit 0-20.
constexpr int32_t CreatureAbilityText(int32_t bit)
{
    return 1088 + bit;
}
// Spell 0-44: its name, and its description at mastery 0-3 (none, basic, advanced, expert).
constexpr int32_t SpellNameText(int32_t spell)
{
    return 1205 + spell;
}
constexpr int32_t SpellDescText(int32_t spell, int32_t mastery)
{
    return 1250 + spell * 4 + mastery;
}
// Tavern rumour 0-38.
constexpr int32_t RumourText(int32_t rumour)
{
    return 1431 + rumour;
}

// The three name entries of a creature type 0-44. Both plural entries hold the same text; battle lines use
// the second, titles and questions the first.
enum class iCreatureForm : int32_t
{
    Singular = 0,
    PluralTitle = 1,
    Plural = 2
};
constexpr int32_t CreatureText(int32_t type, iCreatureForm form)
{
    return 948 + 3 * type + static_cast<int32_t>(form);
}

// Size class 0-7 of a creature count ("Few" up to 4 ... "Legion" from 500), as the guard listings word it.
constexpr int32_t ArmySizeClass(int32_t count)
{
    constexpr int32_t upper[] = {4, 9, 19, 49, 99, 249, 499};
    int32_t sizeClass = 0;
    while (sizeClass < 7 && count > upper[sizeClass]) {
        ++sizeClass;
    }
    return sizeClass;
}
// The size word ("Horde") and the phrase before a creature name ("a Horde of") for a creature count.
constexpr int32_t ArmySizeText(int32_t count)
{
    return 932 + ArmySizeClass(count);
}
constexpr int32_t ArmySizePhraseText(int32_t count)
{
    return 940 + ArmySizeClass(count);
}
