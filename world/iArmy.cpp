// SPDX-License-Identifier: GPL-3.0-or-later
// iArmy: stack operations, growth, the stack records and the shared random choices.
#include "world/iArmy.h"

#include "platform/DebugOutput.h"
#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/GuardSize.h"
#include "world/SpellTable.h"

#include <algorithm>
#include <bit>
#include <chrono>

namespace {

// Holds the rules for seven creature slots: adding and merging stacks, weekly growth, the
// strength, speed and morale derived from them, and their stream records. Counts are added through
// AddCounts, which saturates, and worth is count x value in 64 bits. An empty slot has type -1, so
// the scans test for it before they look up the creature table, which that type would index out of
// range. The random choices draw from the generator state the caller passes in, so the order of
// calls matters.
constexpr int32_t cSpeedCap = 21;
constexpr int32_t cUndeadNation = 6;

const iCreatureDesc& Desc(int32_t type)
{
    return gCreatureDesc[type];
}

} // namespace

int32_t AddCounts(int32_t a, int32_t b)
{
    // Added in 64 bits because two large counts overflow 32: 2,000,000,000 twice gives
    // 2,147,483,647 here. A negative sum becomes 0.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, cMaxStackCount));
}

void iArmyStack::FillEmptyCount(uint32_t& random)
{
    // An empty slot also has count 0, so the type must be tested as well.
    if (!IsEmpty() && count == 0) {
        count = GuardSize(random, type);
    }
}

void iArmyStack::Grow(int32_t weeks)
{
    if (IsEmpty()) {
        return;
    }
    const iCreatureDesc& desc = Desc(type);
    constexpr int32_t cDivisor[6] = {9, 9, 10, 10, 11, 12};
    // Levels count from 1, and a level outside 1 to 6 would index outside the table.
    const int32_t divisor = cDivisor[desc.level - 1];
    for (int32_t w = 0; w < weeks && count > 0 && count < cMaxStackCount; ++w) {
        // Small stacks grow twice as fast.
        const int32_t d = count < 2 * desc.growth ? divisor / 2 : divisor;
        // Rounded up, so a stack gains at least one creature a week. With divisor 9 and growth 10,
        // 15 creatures are below 20 and divide by 4: 3 + 1 makes 19. The next week 4 + 1 makes 24,
        // and from then on the divisor is 9.
        count = AddCounts(count, count / d + (count % d != 0));
    }
}

void iArmy::Clear()
{
    for (iArmyStack& stack : m_stacks) {
        stack.Reset();
    }
}

bool iArmy::IsEmpty() const
{
    return std::all_of(begin(), end(), [](const iArmyStack& s) { return s.IsEmpty(); });
}

bool iArmy::HasRoomFor(int32_t type) const
{
    return std::any_of(begin(), end(), [type](const iArmyStack& s) { return s.IsEmpty() || s.type == type; });
}

bool iArmy::AddCreatures(int32_t type, int32_t count)
{
    // The whole army is searched for the type before an empty slot is taken; in a single pass, an
    // empty slot ahead of the matching stack would split the type over two slots.
    for (iArmyStack& stack : m_stacks) {
        if (stack.type == type) {
            stack.count = AddCounts(stack.count, count);
            return true;
        }
    }
    for (iArmyStack& stack : m_stacks) {
        if (stack.IsEmpty()) {
            stack = {type, count};
            return true;
        }
    }
    return false;
}

bool iArmy::MergeSameTypes()
{
    bool merged = false;
    for (int32_t i = 0; i < ARMY_SLOTS - 1; ++i) {
        for (int32_t j = i + 1; j < ARMY_SLOTS; ++j) {
            // Two empty slots also have equal types. Without the emptiness test they would count
            // as a merge, and AddStack would expect a freed slot.
            if (!m_stacks[i].IsEmpty() && m_stacks[j].type == m_stacks[i].type) {
                m_stacks[i].count = AddCounts(m_stacks[i].count, m_stacks[j].count);
                m_stacks[j].Reset();
                merged = true;
            }
        }
    }
    return merged;
}

int64_t iArmy::Strength() const
{
    int64_t strength = 0;
    for (const iArmyStack& stack : m_stacks) {
        if (!stack.IsEmpty()) {
            strength += int64_t{stack.count} * Desc(stack.type).value;
        }
    }
    return strength;
}

int32_t iArmy::SlowestSpeed() const
{
    int32_t speed = cSpeedCap;
    for (const iArmyStack& stack : m_stacks) {
        if (!stack.IsEmpty()) {
            speed = std::min<int32_t>(speed, Desc(stack.type).speed);
        }
    }
    return speed;
}

int32_t iArmy::StrongestType() const
{
    int32_t best = -1;
    int32_t bestValue = 0;
    for (const iArmyStack& stack : m_stacks) {
        if (!stack.IsEmpty() && Desc(stack.type).value > bestValue) {
            best = stack.type;
            bestValue = Desc(stack.type).value;
        }
    }
    return best;
}

int32_t iArmy::CheapestStack() const
{
    int32_t best = -1;
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        const iArmyStack& stack = m_stacks[slot];
        // best < 0 must be tested first, since the comparison after it indexes m_stacks with best.
        if (!stack.IsEmpty() && (best < 0 || Desc(stack.type).value < Desc(m_stacks[best].type).value)) {
            best = slot;
        }
    }
    return best;
}

int32_t iArmy::WeakestStack() const
{
    int32_t best = -1;
    int64_t bestStrength = 0;
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        const iArmyStack& stack = m_stacks[slot];
        if (stack.IsEmpty()) {
            continue;
        }
        const int64_t strength = int64_t{stack.count} * Desc(stack.type).value;
        if (best < 0 || strength < bestStrength) {
            best = slot;
            bestStrength = strength;
        }
    }
    return best;
}

int32_t iArmy::MoraleModifier() const
{
    uint32_t nations = 0;
    for (const iArmyStack& stack : m_stacks) {
        if (!stack.IsEmpty()) {
            // One bit per nation, so several stacks of one nation count once.
            nations |= 1u << Desc(stack.type).nation;
        }
    }
    // Indexed by the number of different nations; seven slots hold at most seven, so the index
    // stays within the table. Three nations with undead among them give -1 - 1 = -2.
    constexpr int32_t cByCount[8] = {1, 1, 0, -1, -2, -3, -3, -3};
    int32_t modifier = cByCount[std::popcount(nations)];
    if (nations & (1u << cUndeadNation)) {
        --modifier;
    }
    return modifier;
}

void iArmy::FillEmptyCounts(uint32_t& random)
{
    for (iArmyStack& stack : m_stacks) {
        stack.FillEmptyCount(random);
    }
}

void WriteArmyStack(iDynBuffer& stream, const iArmyStack& stack)
{
    stream.WriteValue(static_cast<int16_t>(stack.type));
    stream.WriteValue(static_cast<uint32_t>(stack.count));
}

bool ReadArmyStack(iDynBuffer& stream, iArmyStack& stack)
{
    int16_t type = 0;
    uint32_t count = 0;
    if (!stream.ReadValue(type) || !stream.ReadValue(count)) {
        return false;
    }
    // The record's count is unsigned and the stack's is signed, so a larger count would turn
    // negative in the cast below.
    if (count > uint32_t{cMaxStackCount}) {
        return false;
    }
    stack = {type, static_cast<int32_t>(count)};
    return true;
}

void WriteArmy(iDynBuffer& stream, const iArmy& army)
{
    for (const iArmyStack& stack : army) {
        WriteArmyStack(stream, stack);
    }
}

bool ReadArmy(iDynBuffer& stream, iArmy& army)
{
    iArmy read;
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        iArmyStack stack;
        // IsCreatureType rejects -1, so the empty slot has to be let through separately.
        if (!ReadArmyStack(stream, stack) || (stack.type != -1 && !IsCreatureType(stack.type))) {
            return false;
        }
        // A count stored with an empty slot is dropped: operator== compares counts too, and two
        // empty slots must be equal.
        read.SetStack(slot, stack.type, stack.IsEmpty() ? 0 : stack.count);
    }
    army = read;
    return true;
}

int32_t WeightedPick(uint32_t& random, std::span<const uint8_t> weights)
{
    int32_t sum = 0;
    for (uint8_t w : weights) {
        sum += w;
    }
    if (sum == 0) {
        return -1;
    }
    // The draw is walked down through the weights. For weights 2, 0, 3 the sum is 5: draws 0 and 1
    // pick index 0, draws 2 to 4 pick index 2, and a weight of 0 is never picked.
    int32_t r = RandomUpTo(random, sum);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) {
            return static_cast<int32_t>(i);
        }
        r -= weights[i];
    }
    return -1; // not reached: r < sum
}

int32_t PickRandomSpells(uint32_t& random, iDynArray<uint16_t>& list, uint32_t masks, int32_t maximum)
{
    // Bit n of a mask admits the stored value n, so bit 0 of the levels stands for spell level 1.
    // Masks 0x0F0102 admit battle spells of level 1 from all four schools.
    const uint32_t kinds = masks & 0xFF;
    const uint32_t levels = (masks >> 8) & 0xFF;
    const uint32_t schools = (masks >> 16) & 0xFF;
    for (int32_t id = 0; id < SPELL_COUNT; ++id) {
        const iSpellDesc& desc = gSpellDesc[id];
        if ((kinds >> desc.kind & 1) && (levels >> desc.level & 1) && (schools >> desc.school & 1)) {
            list.PushBack(static_cast<uint16_t>(id));
        }
    }
    if (maximum > 0) {
        // Ids that were in the list before the call count towards the maximum and can be removed
        // too. Each removal takes one draw, so 12 entries with a maximum of 5 take seven.
        while (list.GetSize() > static_cast<uint32_t>(maximum)) {
            list.RemoveAt(static_cast<uint32_t>(RandomUpTo(random, static_cast<int32_t>(list.GetSize()))));
        }
    }
    return static_cast<int32_t>(list.GetSize());
}

int32_t RandomStartExperience(uint32_t& random)
{
    return RandomUpTo(random, 100) + 50;
}

iString FormatTimestamp(uint32_t minutes, bool withTime)
{
    using namespace std::chrono;
    constexpr sys_days cEpoch = sys_days(year(1601) / January / 1);
    const sys_time<std::chrono::minutes> time = cEpoch + std::chrono::minutes(minutes);
    // Rounding down to whole days gives the date, and the remainder is the time of day: 1500
    // minutes are one day and 60 minutes, shown as day 2 of January 1601 at 1:00.
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss<std::chrono::minutes> clock(time - day);
    const int32_t dayOfMonth = static_cast<int32_t>(static_cast<unsigned>(date.day()));
    const int32_t month = static_cast<int32_t>(static_cast<unsigned>(date.month()));
    const int32_t yearNumber = static_cast<int32_t>(date.year());
    const char16_t* monthName = GameText(MonthAbbrText(month));
    if (!withTime) {
        return iString(u"%d %s %d", dayOfMonth, monthName, yearNumber);
    }
    return iString(u"%d %s %d (%d:%02d)", dayOfMonth, monthName, yearNumber,
                   static_cast<int32_t>(clock.hours().count()), static_cast<int32_t>(clock.minutes().count()));
}

void DumpArmy(const iArmy& army, const iString& title)
{
    iString text(u"\n");
    text.Append(title);
    text.Append(u"\n----------------------\n");
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        const iArmyStack& stack = army[slot];
        // Skipped slots still count in the numbering, so the listing can go from slot 1 to slot 4.
        if (stack.IsEmpty()) {
            continue;
        }
        const iCreatureDesc& desc = Desc(stack.type);
        text.AppendFormat(u"\tSlot %d: %d %s (Power: %d, Speed: %d)\n", slot + 1, stack.count,
                          GameText(CreatureText(stack.type, iCreatureForm::Plural)), int64_t{stack.count} * desc.value,
                          int32_t{desc.speed});
    }
    text.Append(u"\n");
    DebugOutput(text.ToUtf8());
}

void DumpResources(const iResourceSet& resources, bool showZeros)
{
    iString text;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        // Negative amounts are listed as well; only zeros depend on the flag.
        if (resources[res] != 0 || showZeros) {
            text.AppendFormat(u"%s: %d, ", GameText(ResourceText(res)), resources[res]);
        }
    }
    text.Append(u"\n");
    DebugOutput(text.ToUtf8());
}
