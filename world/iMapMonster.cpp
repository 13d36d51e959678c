// SPDX-License-Identifier: GPL-3.0-or-later
// iMapMonster: random creatures and counts, and the wandering monster record.
#include "world/iMapMonster.h"

#include "kdmlib/iMath.h"
#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/GameTables.h"
#include "world/iRecordContext.h"

namespace {

constexpr int32_t cLevels = 6;

} // namespace

bool IsMonsterCreatureCode(int32_t code)
{
    return IsCreatureType(code) || (code >= cRandomCreature && code <= cRandomCreature + cLevels);
}

int32_t ResolveCreatureType(uint32_t& random, int32_t code)
{
    if (code < cRandomCreature) {
        return code;
    }
    if (code == cRandomCreature) {
        return RandomUpTo(random, CREAT_COUNT);
    }
    const int32_t level = code - cRandomCreature;
    int32_t matching = 0;
    for (const iCreatureDesc& desc : gCreatureDesc) {
        matching += desc.level == level;
    }
    int32_t pick = RandomUpTo(random, matching);
    for (int32_t type = 0; type < CREAT_COUNT; ++type) {
        if (gCreatureDesc[type].level == level && pick-- == 0) {
            return type;
        }
    }
    return 0; // not reached: every level has creatures
}

iMapMonster::iMapMonster(uint32_t& random, const iPoint& pos, int32_t type, int32_t count, int32_t joinRoll,
                         int32_t disposition, bool noGrowth)
    : iTypedObj(pos, true), m_joinRoll(joinRoll), m_disposition(disposition), m_noGrowth(noGrowth)
{
    m_stack.type = ResolveCreatureType(random, type);
    if (count == 0) {
        const iCreatureDesc& desc = gCreatureDesc[m_stack.type];
        count = (150 + 10 * desc.level + RandomUpTo(random, 80)) / static_cast<int32_t>(IntSqrt(desc.value));
    }
    m_stack.count = count;
    m_sprite = 844 + m_stack.type;
}

void iMapMonster::NewWeek(const iWeekInfo&) {}

bool iMapMonster::Engage(iHero&, bool)
{
    return false;
}

void iMapMonster::Save(iDynBuffer& stream) const
{
    WriteArmyStack(stream, m_stack);
    stream.WriteValue(static_cast<int8_t>(m_joinRoll));
    stream.WriteValue(static_cast<uint8_t>(m_disposition));
    stream.WriteValue(m_noGrowth);
    stream.WritePoint(GetPos());
    stream.WriteString(m_message);
}

std::unique_ptr<iMapMonster> iMapMonster::Read(iDynBuffer& stream, const iRecordContext& context)
{
    iArmyStack stack;
    int8_t joinRoll = 0;
    uint8_t disposition = 0;
    uint8_t noGrowth = 0;
    iPoint pos;
    if (!ReadArmyStack(stream, stack) || !IsMonsterCreatureCode(stack.type) || !stream.ReadValue(joinRoll) ||
        (joinRoll != -1 && (joinRoll < 0 || joinRoll >= MONSTER_JOIN_ROLLS)) || !stream.ReadValue(disposition) ||
        disposition >= MD_COUNT || !stream.ReadValue(noGrowth) || !context.ReadCell(stream, pos)) {
        return nullptr;
    }
    uint32_t& random = context.Random();
    const int32_t roll = joinRoll == -1 ? RandomUpTo(random, MONSTER_JOIN_ROLLS) : joinRoll;
    auto monster =
        std::make_unique<iMapMonster>(random, pos, stack.type, stack.count, roll, disposition, noGrowth != 0);
    if (!stream.ReadString(monster->m_message)) {
        return nullptr;
    }
    return monster;
}
