// SPDX-License-Identifier: GPL-3.0-or-later
// iHero: construction, stats, placement, the daily refresh and the save record.
#include "world/iHero.h"

#include "platform/DebugOutput.h"
#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/SpellTable.h"
#include "world/iArtifactMgr.h"
#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iMapSpell.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"

#include <algorithm>

namespace {

// Builds a hero from a template, computes stats and limits, puts the hero on or off the map,
// refreshes him daily and saves or loads him. A stat is the sum of m_base, m_derived, which the
// skills and effects are constructed with, and the owner's stats; GetStat adds them up, and the
// travel, spell and sight limits build on it. Loading has two stages: ReadRecord checks the bytes
// into an iRecord, then Apply changes the hero. Save and ReadRecord must keep the same order of
// fields.
struct iStartingStack
{
    int32_t type;
    int32_t min;
    int32_t max;
};

// First and second stack of each class.
constexpr iStartingStack cStartingArmy[HERO_CLASS_COUNT][2] = {
    {{0, 25, 50}, {1, 0, 7}},   // Knight: Peasants, Archers
    {{6, 15, 30}, {7, 0, 8}},   // Barbarian: Goblins, Orcs
    {{12, 10, 20}, {13, 0, 6}}, // Wizard: Halflings, Boars
    {{18, 11, 22}, {19, 0, 6}}, // Warlock: Centaurs, Gargoyles
    {{24, 14, 28}, {25, 0, 8}}, // Sorceress: Sprites, Dwarves
    {{30, 20, 40}, {31, 0, 9}}, // Necromancer: Skeletons, Zombies
};

// Indexed by hero class. Class 3 has power 2, the one NewDay tests; the -1 of class 0 matches none
// of the powers 0 to 4.
constexpr int32_t cCrownPower[HERO_CLASS_COUNT] = {-1, 0, 1, 2, 3, 4};

// Takes a 64-bit value so that callers can add up 32-bit numbers without overflow before the
// result is clamped.
int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

struct iArtifactEntry
{
    uint16_t id;
    int16_t slot; // -1 the backpack
};

} // namespace

// heroClass indexes the table directly, so it must lie from 0 to HERO_CLASS_COUNT - 1.
int32_t StartingCreatureType(int32_t heroClass)
{
    return cStartingArmy[heroClass][0].type;
}

// The fields of a save record, read and checked before the hero takes them.
struct iHero::iRecord
{
    // Stays null for a pool hero.
    iPlayer* owner = nullptr;
    iPoint pos;
    uint8_t facing = 0;
    iPoint routeEnd;
    iString name;
    uint32_t level = 0;
    uint32_t experience = 0;
    // False makes Apply keep the skills the hero already has. hasStats and hasSpells work the same
    // way, keepArmy the other way round.
    bool hasSkills = false;
    iDynArray<iSecSkill> skills;
    iDynArray<iArtifactEntry> artifacts;
    iDynArray<iHeroEffect> effects;
    bool hasStats = false;
    iStatSet base;
    bool keepArmy = true;
    iArmy army;
    bool hasSpells = false;
    iDynArray<uint16_t> known;
    iDynArray<uint16_t> cast;
    // A negative value asks Apply for the maximum; the same goes for travelPoints.
    int32_t spellPoints = 0;
    int32_t travelPoints = 0;
    uint8_t notMoved = 0;
};

iHero::iHero(const iHeroTemplate& tmpl, uint32_t& random)
    : iTypedObj(cInvalidPoint, true), m_template(&tmpl), m_base(tmpl.baseStats), m_skills(m_derived),
      m_artifacts(*this), m_effects(m_derived)
{
    m_experience = RandomStartExperience(random);
    m_skills.AddList(tmpl.skills);
    NewStartingArmy(random);
    m_army.FillEmptyCounts(random);
    m_spellBook.AddKnownList(tmpl.spells);
    // The two maxima are computed from the stats and the army, so they come after the steps that
    // set these.
    m_spellPoints = MaxSpellPoints();
    m_travelPoints = MaxTravelPoints();
}

iString iHero::GetName() const
{
    return m_name.Empty() ? iString(GameText(m_template->nameText)) : m_name;
}

int32_t iHero::GetStat(int32_t stat) const
{
    // Added in 64 bits, since three large 32-bit layers could overflow before Saturate sees them.
    int64_t sum = int64_t{m_base[stat]} + m_derived[stat];
    if (m_owner) {
        sum += m_owner->Stats()[stat];
    }
    return Saturate(sum);
}

iStatSet iHero::GetAllStats() const
{
    iStatSet all;
    for (int32_t stat = 0; stat < STAT_COUNT; ++stat) {
        all[stat] = GetStat(stat);
    }
    return all;
}

int32_t iHero::MaxTravelPoints() const
{
    // Speed 10, travel bonus 5 and logistics 10 give 2 * 40 = 80, plus 5, plus 8: 93 points.
    // Logistics raises the base but not the bonus.
    const int64_t base = 2 * (m_army.SlowestSpeed() + 30);
    return Saturate(base + GetStat(STAT_TRAVEL_BONUS) + base * GetStat(STAT_LOGISTICS) / 100);
}

int32_t iHero::MaxSpellPoints() const
{
    // Knowledge 3 and intelligence 25 give 30 + 30 * 25 / 100 = 37, with the fraction dropped.
    const int64_t knowledge = 10 * int64_t{GetStat(STAT_KNOWLEDGE)};
    return Saturate(knowledge + knowledge * GetStat(STAT_INTELLIGENCE) / 100);
}

int32_t iHero::SightRadius() const
{
    // Scouting 0 gives radius 4. The lower limit leaves a radius of 1 even when scouting is far
    // below zero.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{GetStat(STAT_SCOUTING)} + 4, 1, 128));
}

bool iHero::HasCrownPower(int32_t value) const
{
    return m_artifacts.HasEquipped(cCrownArtifact) && cCrownPower[GetClass()] == value;
}

// value is left untouched when the spell is not found; InfoDetailLevel relies on this and sets it
// to 0 first.
bool iHero::FindMapSpell(int32_t spell, int32_t& value) const
{
    for (const iMapSpellEntry& entry : m_mapSpells) {
        if (entry.spell == spell) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

void iHero::SetStandingIn(iMapCnst* construction)
{
    // Without this test, setting the same castle again would report the hero as leaving and
    // entering it.
    if (construction == m_standingIn) {
        return;
    }
    if (iCastle* castle = DynamicCast<iCastle>(m_standingIn)) {
        // The leave call comes while m_standingIn still names the old castle, the enter call below
        // once it names the new one.
        castle->OnHeroLeave(*this);
    }
    m_standingIn = construction;
    if (iCastle* castle = DynamicCast<iCastle>(m_standingIn)) {
        castle->OnHeroEnter(*this);
    }
}

// Takes the hero out of play, without owner, position, route or target. Level, artifacts and spell
// book are left as they are, and random is used for a new army alone.
void iHero::Reset(bool newArmy, uint32_t& random)
{
    m_owner = nullptr;
    m_offMap = 1;
    SetPos(cInvalidPoint);
    m_route = iPath(cInvalidPoint);
    m_pendingTarget = cInvalidPoint;
    m_nextNode = cInvalidPoint;
    m_stopRequested = 0;
    m_walking = 0;
    if (m_standingIn) {
        // Owner and position are already cleared when a castle is told that the hero leaves.
        SetStandingIn(nullptr);
    }
    if (newArmy) {
        NewStartingArmy(random);
        m_army.FillEmptyCounts(random);
    }
}

void iHero::Place(iPlayer* owner, const iPoint& cell, uint8_t facing, uint32_t& random)
{
    m_owner = owner;
    m_spellBookPage = 0;
    SetPos(cell);
    m_route.SetOrigin(cell);
    // The cRandomFacing bit asks for a random direction. Without it the value is stored unchecked,
    // so it must be below DIRECTION_COUNT.
    m_facing = (facing & cRandomFacing) ? static_cast<uint8_t>(RandomUpTo(random, DIRECTION_COUNT)) : facing;
    m_offMap = 0;
}

void iHero::NewStartingArmy(uint32_t& random)
{
    const iStartingStack(&stacks)[2] = cStartingArmy[GetClass()];
    m_army.Clear();
    // The Warlock's first stack is 11 plus a roll with the limit 22 - 11 = 11.
    m_army.SetStack(0, stacks[0].type, stacks[0].min + RandomUpTo(random, stacks[0].max - stacks[0].min));
    const int32_t second = stacks[1].min + RandomUpTo(random, stacks[1].max - stacks[1].min);
    // The second stack has a minimum of 0 in every class; a roll of 0 adds no stack.
    if (second != 0) {
        m_army.AddCreatures(stacks[1].type, second);
    }
}

void iHero::NewDay()
{
    // Day effects go first, so that the maxima below are computed without them.
    m_effects.RemoveByDuration(ED_DAY);
    m_travelPoints = MaxTravelPoints();
    m_notMoved = 1;
    const int32_t maxPoints = MaxSpellPoints();
    // Points above the maximum are not cut. With 12 points, a maximum of 30 and mysticism 2, the
    // hero gets 12 + 2 + 1 = 15; crown power 2 fills him up to 30 at once.
    if (m_spellPoints < maxPoints) {
        const int64_t regained = HasCrownPower(2) ? maxPoints : int64_t{m_spellPoints} + GetStat(STAT_MYSTICISM) + 1;
        m_spellPoints = static_cast<int32_t>(std::min<int64_t>(regained, maxPoints));
    }
    if (m_owner) {
        iResourceSet& stock = m_owner->Resources();
        for (int32_t res = 0; res < RES_COUNT; ++res) {
            // This needs the income stats to follow STAT_INCOME_GOLD in the same order as the
            // resources.
            const int32_t stat = STAT_INCOME_GOLD + res;
            // The two layers are added directly because GetStat would include the owner's stats,
            // which would then be paid once for each hero.
            stock[res] = Saturate(int64_t{stock[res]} + m_base[stat] + m_derived[stat]);
        }
    }
    if (m_owner) {
        const iGameData& data = m_owner->World().GetData();
        // Map spells end with the day, and End gets the value stored with the spell. The spell
        // data is reached through the owner, so for a hero without one the list is cleared with no
        // End call.
        for (const iMapSpellEntry& entry : m_mapSpells) {
            if (const iMapSpell* spell = DynamicCast<iMapSpell>(data.GetSpell(static_cast<uint32_t>(entry.spell)))) {
                spell->End(*this, entry.value);
            }
        }
    }
    m_mapSpells.Clear();
}

void iHero::EndBattleEffects(bool refresh)
{
    m_effects.RemoveByDuration(ED_BATTLE);
    // The sink is told for a human player's hero and not for a computer player's.
    if (refresh && m_owner && m_owner->GetType() == PT_HUMAN) {
        m_owner->World().Sink().OnHeroChanged(*this);
    }
}

// Returns false when a count or a base stat does not fit its 16-bit field; the stream then already
// holds part of the record.
bool iHero::Save(iDynBuffer& stream) const
{
    // ReadRecord starts at the owner, so the id must be taken from the stream before Load is
    // called.
    stream.WriteValue(GetId());
    stream.WriteValue(static_cast<uint8_t>(m_owner ? m_owner->GetId() : cNoOwnerId));
    stream.WritePoint(GetPos());
    stream.WriteValue(m_facing);
    // An unfinished walk is saved as its end point: that of the route, else the pending target.
    // The hero's own cell stands for no target, and Apply reads it that way.
    const iPoint routeEnd = !m_route.IsEmpty()                 ? m_route.GetEnd()
                            : m_pendingTarget != cInvalidPoint ? m_pendingTarget
                                                               : GetPos();
    stream.WritePoint(routeEnd);
    stream.WriteString(m_name);
    stream.WriteValue(static_cast<uint32_t>(m_level));
    stream.WriteValue(static_cast<uint32_t>(m_experience));

    const iDynArray<iSecSkill>& skills = m_skills.List();
    stream.WriteValue(static_cast<uint8_t>(skills.GetSize()));
    for (const iSecSkill& skill : skills) {
        stream.WriteValue(skill.skill);
        stream.WriteValue(skill.level);
    }

    uint32_t artifactCount = m_artifacts.Backpack().GetSize();
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
        // Adds 1 for a filled slot and 0 for an empty one.
        artifactCount += !m_artifacts.IsSlotEmpty(slot);
    }
    const iDynArray<iHeroEffect>& effects = m_effects.List();
    if (artifactCount > UINT16_MAX || effects.GetSize() > UINT16_MAX) {
        return false;
    }
    stream.WriteValue(static_cast<uint16_t>(artifactCount));
    for (uint16_t id : m_artifacts.Backpack()) {
        stream.WriteValue(id);
        stream.WriteValue(int16_t{-1});
    }
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
        if (!m_artifacts.IsSlotEmpty(slot)) {
            stream.WriteValue(m_artifacts.GetEquipped(slot));
            stream.WriteValue(static_cast<int16_t>(slot));
        }
    }

    stream.WriteValue(static_cast<uint16_t>(effects.GetSize()));
    for (const iHeroEffect& effect : effects) {
        stream.WriteValue(effect.source);
        stream.WriteValue(static_cast<int16_t>(effect.stat));
        stream.WriteValue(static_cast<uint16_t>(effect.duration));
        stream.WriteValue(static_cast<uint32_t>(effect.amount));
    }

    uint16_t statCount = 0;
    for (int32_t value : m_base.values) {
        if (value < INT16_MIN || value > INT16_MAX) {
            return false;
        }
        statCount += value != 0;
    }
    // A count of 0 would keep the template's stats when read: an all-zero layer is written as one zero entry.
    stream.WriteValue(std::max<uint16_t>(statCount, 1));
    for (int32_t stat = 0; stat < STAT_COUNT; ++stat) {
        // With all stats at zero this writes the single entry for stat 0 that the count above has
        // announced.
        if (m_base[stat] != 0 || (statCount == 0 && stat == 0)) {
            stream.WriteValue(static_cast<uint16_t>(stat));
            stream.WriteValue(static_cast<int16_t>(m_base[stat]));
        }
    }

    WriteArmy(stream, m_army);
    // Written as 1 even when the known list is empty, so that loading clears the spells the
    // template gave.
    stream.WriteValue(uint8_t{1}); // spells present
    const iDynArray<uint16_t>& known = m_spellBook.Known();
    const iDynArray<uint16_t>& cast = m_spellBook.Cast();
    stream.WriteValue(static_cast<uint16_t>(known.GetSize()));
    for (uint16_t id : known) {
        stream.WriteValue(id);
    }
    stream.WriteValue(static_cast<uint8_t>(cast.GetSize()));
    for (uint16_t id : cast) {
        stream.WriteValue(id);
    }
    stream.WriteValue(m_spellPoints);
    stream.WriteValue(m_travelPoints);
    stream.WriteValue(m_notMoved);
    return true;
}

bool iHero::Load(iDynBuffer& stream, const iRecordContext& context, bool onMap)
{
    iRecord record;
    // ReadRecord is const, so a bad record leaves the hero as he was; the stream, however, has
    // moved on.
    if (!ReadRecord(stream, context, onMap, record)) {
        return false;
    }
    Apply(record, context, onMap);
    return true;
}

bool iHero::ReadRecord(iDynBuffer& stream, const iRecordContext& context, bool onMap, iRecord& record) const
{
    uint8_t owner = 0;
    // The 9 bytes are the position (4), the facing (1) and the route end (4), so the facing can be
    // read below without a check.
    if (!stream.ReadValue(owner) || stream.GetRemaining() < 9) {
        return false;
    }
    // A hero on the map belongs to a player of the game; a pool hero to nobody.
    if (onMap) {
        record.owner = context.FindPlayer(owner);
        if (!record.owner || !context.ReadCell(stream, record.pos)) {
            return false;
        }
    } else if (owner != cNoOwnerId) {
        return false;
    } else {
        record.pos = stream.ReadPoint();
    }
    stream.ReadValue(record.facing);
    if (!(record.facing & cRandomFacing) && record.facing >= DIRECTION_COUNT) {
        return false;
    }
    if (onMap ? !context.ReadCell(stream, record.routeEnd) : stream.GetRemaining() < 4) {
        return false;
    }
    if (!onMap) {
        record.routeEnd = stream.ReadPoint();
    }
    // Level and experience are stored unsigned but kept as int32_t, hence the upper limit.
    if (!stream.ReadString(record.name) || !stream.ReadValue(record.level) || !stream.ReadValue(record.experience) ||
        record.level > INT32_MAX || record.experience > INT32_MAX) {
        return false;
    }

    uint8_t skillCount = 0;
    if (!stream.ReadValue(skillCount) || skillCount > SECSKILL_MAX) {
        return false;
    }
    record.hasSkills = skillCount != 0;
    for (uint8_t i = 0; i < skillCount; ++i) {
        iSecSkill skill{};
        if (!stream.ReadValue(skill.skill) || !stream.ReadValue(skill.level) || skill.skill >= SECSKILL_COUNT ||
            skill.level >= SECSKILL_LEVELS) {
            return false;
        }
        // A skill listed twice makes the whole record invalid.
        for (const iSecSkill& earlier : record.skills) {
            if (earlier.skill == skill.skill) {
                return false;
            }
        }
        record.skills.PushBack(skill);
    }

    uint16_t artifactCount = 0;
    // An entry is an id and a slot, 4 bytes, so 5 artifacts need 20. This one test covers the
    // reads in the loop.
    if (!stream.ReadValue(artifactCount) || uint32_t{artifactCount} * 4 > stream.GetRemaining()) {
        return false;
    }
    bool slotTaken[ART_SLOT_COUNT] = {};
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
        // Slots the hero already fills count as taken, because Apply adds the record's artifacts
        // without removing the old ones.
        slotTaken[slot] = !m_artifacts.IsSlotEmpty(slot);
    }
    for (uint16_t i = 0; i < artifactCount; ++i) {
        iArtifactEntry entry{};
        stream.ReadValue(entry.id);
        stream.ReadValue(entry.slot);
        if (!context.IsArtifact(entry.id) || entry.slot < -1 || entry.slot >= ART_SLOT_COUNT) {
            return false;
        }
        if (entry.slot >= 0) {
            const iArtifactTemplate* artifact = context.artifacts->GetArtifact(entry.id);
            if (slotTaken[entry.slot] || artifact->GetSlotKind() != ArtifactSlotKind(entry.slot)) {
                return false;
            }
            slotTaken[entry.slot] = true;
        }
        record.artifacts.PushBack(entry);
    }

    uint16_t effectCount = 0;
    // An effect takes 12 bytes: source 4, stat 2, duration 2 and amount 4.
    if (!stream.ReadValue(effectCount) || uint32_t{effectCount} * 12 > stream.GetRemaining()) {
        return false;
    }
    for (uint16_t i = 0; i < effectCount; ++i) {
        uint32_t source = 0;
        int16_t stat = 0;
        uint16_t duration = 0;
        uint32_t amount = 0;
        stream.ReadValue(source);
        stream.ReadValue(stat);
        stream.ReadValue(duration);
        stream.ReadValue(amount);
        // Stat -1 is accepted too, so an effect need not name a stat.
        if ((stat != -1 && !IsStatIndex(stat)) || duration >= ED_COUNT) {
            return false;
        }
        record.effects.PushBack({source, stat, duration, static_cast<int32_t>(amount)});
    }

    uint16_t statCount = 0;
    if (!stream.ReadValue(statCount) || uint32_t{statCount} * 4 > stream.GetRemaining()) {
        return false;
    }
    record.hasStats = statCount != 0;
    for (uint16_t i = 0; i < statCount; ++i) {
        uint16_t stat = 0;
        int16_t value = 0;
        stream.ReadValue(stat);
        stream.ReadValue(value);
        if (!IsStatIndex(stat)) {
            return false;
        }
        // Apply replaces the whole layer, so a stat missing from the record gets the default of
        // iStatSet, not the template's value. If a stat is listed twice, the later value counts.
        record.base[stat] = value;
    }

    if (!ReadArmy(stream, record.army)) {
        return false;
    }
    // An empty army in the record leaves the hero with the one he has.
    record.keepArmy = record.army.IsEmpty();

    uint8_t spellsPresent = 0;
    if (!stream.ReadValue(spellsPresent)) {
        return false;
    }
    record.hasSpells = spellsPresent != 0;
    if (record.hasSpells) {
        uint16_t knownCount = 0;
        if (!stream.ReadValue(knownCount) || uint32_t{knownCount} * 2 > stream.GetRemaining()) {
            return false;
        }
        for (uint16_t i = 0; i < knownCount; ++i) {
            uint16_t id = 0;
            stream.ReadValue(id);
            if (IsSpellId(id)) { // ids past the table are skipped
                record.known.PushBack(id);
            }
        }
    }
    // The cast list is read even when no known spells are present. Here an id outside the table
    // rejects the record, where the known list just drops it.
    uint8_t castCount = 0;
    if (!stream.ReadValue(castCount) || uint32_t{castCount} * 2 > stream.GetRemaining()) {
        return false;
    }
    for (uint8_t i = 0; i < castCount; ++i) {
        uint16_t id = 0;
        stream.ReadValue(id);
        if (!IsSpellId(id)) {
            return false;
        }
        record.cast.PushBack(id);
    }
    return stream.ReadValue(record.spellPoints) && stream.ReadValue(record.travelPoints) &&
           stream.ReadValue(record.notMoved);
}

void iHero::Apply(const iRecord& record, const iRecordContext& context, bool onMap)
{
    uint32_t& random = context.Random();
    // For a pool hero m_offMap is not touched.
    if (onMap) {
        m_offMap = 0;
    }
    m_owner = record.owner;
    SetPos(record.pos);
    m_facing =
        (record.facing & cRandomFacing) ? static_cast<uint8_t>(RandomUpTo(random, DIRECTION_COUNT)) : record.facing;
    m_route = iPath(record.pos);
    // A saved route comes back as a target, not as a path: m_route starts out fresh from the
    // hero's cell.
    m_pendingTarget = record.routeEnd != record.pos ? record.routeEnd : cInvalidPoint;
    m_name = record.name;
    // 0 stands for not set; level and experience then keep their present values.
    if (record.level != 0) {
        m_level = static_cast<int32_t>(record.level);
    }
    if (record.experience != 0) {
        m_experience = static_cast<int32_t>(record.experience);
    }
    if (record.hasSkills) {
        m_skills.RemoveAll();
        m_skills.AddList(record.skills);
    }
    for (const iArtifactEntry& entry : record.artifacts) {
        if (entry.slot < 0) {
            m_artifacts.AddToBackpack(entry.id);
        } else {
            m_artifacts.Equip(*context.artifacts, entry.id, entry.slot);
        }
    }
    for (const iHeroEffect& effect : record.effects) {
        m_effects.Add(effect);
    }
    if (record.hasStats) {
        m_base = record.base;
    }
    if (!record.keepArmy) {
        m_army = record.army;
        m_army.FillEmptyCounts(random);
    }
    if (record.hasSpells) {
        m_spellBook.ClearKnown();
        m_spellBook.AddKnownList(record.known);
    }
    for (uint16_t id : record.cast) {
        m_spellBook.AddCast(id);
    }
    // Has to follow the owner, skills, artifacts, stats and army above, since a negative value is
    // replaced by a maximum computed from the hero's new state.
    m_spellPoints = record.spellPoints < 0 ? MaxSpellPoints() : record.spellPoints;
    m_travelPoints = record.travelPoints < 0 ? MaxTravelPoints() : record.travelPoints;
    m_notMoved = record.notMoved != 0;
}

void iHero::DumpArtifacts(const iArtifactMgr& artifacts) const
{
    // The template is dereferenced at once, so the manager must know each id the hero holds.
    const auto name = [&artifacts](uint16_t id) { return GameText(artifacts.GetArtifact(id)->GetNameText()); };
    iString text(u"\n%s artifacts:\n--------------------\n", GetName());
    text.Append(u"--[ Weared artifacts ]--\n");
    for (int32_t slot = 0; slot < ART_SLOT_COUNT; ++slot) {
        if (!m_artifacts.IsSlotEmpty(slot)) {
            text.AppendFormat(u"* %s: %s\n", ArtifactSlotName(slot), name(m_artifacts.GetEquipped(slot)));
        }
    }
    text.Append(u"--[ Backpack artifacts ]--\n");
    for (uint16_t id : m_artifacts.Backpack()) {
        text.AppendFormat(u"* %s\n", name(id));
    }
    DebugOutput(text.ToUtf8());
}

int32_t iHero::StatRating() const
{
    // Leaves out m_derived and the owner's stats. Attack 2 with 1 in each of the other three rates
    // 20 + 8 + 8 + 6 = 42.
    return 10 * m_base[STAT_ATTACK] + 8 * m_base[STAT_DEFENCE] + 8 * m_base[STAT_POWER] + 6 * m_base[STAT_KNOWLEDGE];
}

// Level 2 comes with a radius, taken from the spell's stored value or fixed at 5 for a stack of
// creature 36. Level 1 needs an owner with a castle. At levels 1 and 0 the radius is 0.
int32_t iHero::InfoDetailLevel(int32_t& radius) const
{
    constexpr int32_t cVisionsSpell = 15;
    constexpr int32_t cRogue = 36;
    constexpr int32_t cRogueRadius = 5;
    radius = 0;
    // Tested before the army, so the spell's value is used even where the stack would give a
    // larger radius.
    if (FindMapSpell(cVisionsSpell, radius)) {
        return 2;
    }
    for (const iArmyStack& stack : m_army) {
        if (stack.type == cRogue) {
            radius = cRogueRadius;
            return 2;
        }
    }
    return m_owner && !m_owner->Castles().IsEmpty() ? 1 : 0;
}
