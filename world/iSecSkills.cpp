// SPDX-License-Identifier: GPL-3.0-or-later
// iSecSkills: the skill table and the effects of a hero's secondary skills.
#include "world/iSecSkills.h"

namespace {

// The amounts are totals for a level, not steps from the level below, so a change of level has to
// take the old amount off before it adds the new one.
struct iSkillEffect
{
    int32_t stat;
    int32_t amount[SECSKILL_LEVELS];
};

// Rows are found by skill number alone, so their order has to match the skill ids, and a new skill
// needs its row at the same position. The four magic rows rely on the mastery stats being numbered
// consecutively from STAT_MASTERY_AIR.
constexpr iSkillEffect cSkillEffects[SECSKILL_COUNT] = {
    {STAT_INCOME_GOLD, {250, 500, 1000}}, // Estates
    {STAT_MORALE, {1, 2, 3}},             // Leadership
    {STAT_LUCK, {1, 2, 3}},               // Luck
    {STAT_DIPLOMACY, {20, 40, 60}},       // Diplomacy
    {STAT_MASTERY_AIR, {1, 2, 3}},        // Air Magic
    {STAT_MASTERY_AIR + 1, {1, 2, 3}},    // Earth Magic
    {STAT_MASTERY_AIR + 2, {1, 2, 3}},    // Fire Magic
    {STAT_MASTERY_AIR + 3, {1, 2, 3}},    // Water Magic
    {STAT_WISDOM, {1, 2, 3}},             // Wisdom
    {STAT_NECROMANCY, {10, 20, 30}},      // Necromancy
    {STAT_MYSTICISM, {2, 4, 6}},          // Mysticism
    {STAT_INTELLIGENCE, {25, 50, 100}},   // Intelligence
    {STAT_MAGIC_RESIST, {5, 10, 20}},     // Resistance
    {STAT_SORCERY, {5, 10, 15}},          // Sorcery
    {STAT_LEARNING, {5, 10, 15}},         // Learning
    {STAT_SCOUTING, {2, 4, 6}},           // Scouting
    {STAT_LOGISTICS, {10, 20, 30}},       // Logistics
    {STAT_PATHFINDING, {25, 50, 75}},     // Pathfinding
    {STAT_ARCHERY, {10, 25, 50}},         // Archery
    {STAT_BALLISTICS, {1, 2, 3}},         // Ballistics
    {STAT_OFFENSE, {10, 20, 30}},         // Offense
    {STAT_ARMORER, {5, 10, 15}},          // Armorer
};

} // namespace

// The skill indexes the table directly, so it must lie in 0 to SECSKILL_COUNT - 1; AddOrRaise
// tests this before it gets here.
int32_t SecSkillStat(int32_t skill)
{
    return cSkillEffects[skill].stat;
}

int32_t SecSkillAmount(int32_t skill, int32_t level)
{
    return cSkillEffects[skill].amount[level];
}

int32_t iSecSkills::GetLevel(int32_t skill) const
{
    for (const iSecSkill& s : m_skills) {
        if (s.skill == skill) {
            return s.level;
        }
    }
    return -1;
}

// A held skill may go up or down, since its level is simply replaced. Neither the SECSKILL_MAX
// limit nor the level's range is tested here; AddOrRaise does that for its callers.
void iSecSkills::Add(int32_t skill, int32_t level)
{
    iStatSet& derived = *m_derived;
    for (iSecSkill& s : m_skills) {
        if (s.skill == skill) {
            // This must run before s.level is overwritten, because the old level tells how much to
            // take back. Estates going from level 0 to 1 removes 250 and adds 500, a net gain of
            // 250.
            derived.Remove(SecSkillStat(skill), SecSkillAmount(skill, s.level));
            derived.Add(SecSkillStat(skill), SecSkillAmount(skill, level));
            s.level = static_cast<uint8_t>(level);
            return;
        }
    }
    m_skills.PushBack({static_cast<uint8_t>(skill), static_cast<uint8_t>(level)});
    derived.Add(SecSkillStat(skill), SecSkillAmount(skill, level));
}

bool iSecSkills::AddOrRaise(int32_t skill)
{
    if (skill < 0 || skill >= SECSKILL_COUNT) {
        return false;
    }
    const int32_t level = GetLevel(skill);
    // A missing skill has level -1, so level + 1 is 0 and it enters at basic; an expert has 2, and
    // 3 fails the test. The count matters only for a new skill, so a hero with a full list can
    // still raise the ones it holds.
    if (level + 1 >= SECSKILL_LEVELS || (level < 0 && GetCount() >= SECSKILL_MAX)) {
        return false;
    }
    Add(skill, level + 1);
    return true;
}

void iSecSkills::AddList(const iDynArray<iSecSkill>& skills)
{
    for (const iSecSkill& s : skills) {
        Add(s.skill, s.level);
    }
}

void iSecSkills::RemoveAll()
{
    // The amounts are worked out from the list, so it can be cleared only after this loop.
    for (const iSecSkill& s : m_skills) {
        m_derived->Remove(SecSkillStat(s.skill), SecSkillAmount(s.skill, s.level));
    }
    m_skills.Clear();
}
