// SPDX-License-Identifier: GPL-3.0-or-later
// iMapMonster: random creatures and counts, and the wandering monster record.
#include "world/iMapMonster.h"

#include "kdmlib/iMath.h"
#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/iAIPlayer.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iRecordContext.h"

namespace {

// Builds wandering monsters, decides how they react to a hero and keeps their record. The
// constructor turns random creature codes and a zero count into real values, so the rest of the
// code works on a settled stack. GetReaction weighs that stack against the hero's army, and Engage
// turns the reaction into joining, fleeing or a battle. Read checks a record and draws a missing
// join roll before constructing; Save writes the settled values in the same field order.
constexpr int32_t cLevels = 6;
constexpr int32_t cScatterSound = 12;

} // namespace

// The upper bound is inclusive, because the level is added to the base code: 0x0F06 stands for
// level 6.
bool IsMonsterCreatureCode(int32_t code)
{
    return IsCreatureType(code) || (code >= cRandomCreature && code <= cRandomCreature + cLevels);
}

// Codes below cRandomCreature come back unchanged and draw nothing; a random code takes one draw.
// Callers are expected to have checked the code with IsMonsterCreatureCode.
int32_t ResolveCreatureType(uint32_t& random, int32_t code)
{
    if (code < cRandomCreature) {
        return code;
    }
    if (code == cRandomCreature) {
        return RandomUpTo(random, CREAT_COUNT);
    }
    // The offset is the level, so 0x0F03 looks for level 3. The first pass counts the creatures of
    // that level, and the second walks to the picked one, giving each the same chance.
    const int32_t level = code - cRandomCreature;
    int32_t matching = 0;
    for (const iCreatureDesc& desc : gCreatureDesc) {
        matching += desc.level == level;
    }
    int32_t pick = RandomUpTo(random, matching);
    for (int32_t type = 0; type < CREAT_COUNT; ++type) {
        // The decrement runs only for creatures of the right level, thanks to the short-circuit.
        // With pick 1, the first match lowers it to 0 and the second match is returned.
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
    // The type must be settled first, since the random count and the sprite are both looked up
    // from it.
    m_stack.type = ResolveCreatureType(random, type);
    if (count == 0) {
        const iCreatureDesc& desc = gCreatureDesc[m_stack.type];
        // Stronger creatures come in smaller numbers: at level 1 and value 100 this is (160 + 0 to
        // 79) / 10, so 16 to 23. The creature's value must be at least 1, or the division is by
        // zero.
        count = (150 + 10 * desc.level + RandomUpTo(random, 80)) / static_cast<int32_t>(IntSqrt(desc.value));
    }
    m_stack.count = count;
    m_sprite = 844 + m_stack.type;
}

// Strength is count times creature value, widened to 64 bits before multiplying. Both comparisons
// are strict, so equal strength never counts as weaker.
MonsterReaction iMapMonster::GetReaction(const iHero& hero) const
{
    const int64_t strength = int64_t{m_stack.count} * gCreatureDesc[m_stack.type].value;
    const int64_t heroStrength = hero.Army().Strength();
    const int32_t halfDiplomacy = hero.GetStat(STAT_DIPLOMACY) / 2;
    // The join chance in percent: diplomacy 0 gives 5, so rolls 0 to 4 join, and diplomacy 40
    // gives 25. It stops at 100, where every roll from 0 to 99 passes.
    const int32_t threshold = halfDiplomacy < 96 ? halfDiplomacy + 5 : 100;
    const bool mayFlee = m_disposition != MD_HOSTILE && 2 * strength < heroStrength;
    const bool mayJoin = m_disposition == MD_COMPLIANT ||
                         (m_disposition == MD_NORMAL && strength < heroStrength && m_joinRoll < threshold);
    if (mayJoin) {
        return mayFlee ? MR_JOIN_OR_FLEE : MR_JOIN;
    }
    return mayFlee ? MR_FLEE : MR_FIGHT;
}

// The reaction is worked out once, before the army can change. Without interaction no message or
// question appears, and a monster that does not join a computer hero is fought.
bool iMapMonster::Engage(iHero& hero, bool interactive)
{
    iGameWorld& world = hero.GetOwner()->World();
    const MonsterReaction reaction = GetReaction(hero);
    const bool mayJoin = reaction == MR_JOIN || reaction == MR_JOIN_OR_FLEE;
    if (!interactive) {
        iPlayer* owner = hero.GetOwner();
        // A computer hero never lets a monster flee.
        if (mayJoin && owner->GetType() == PT_COMPUTER && iAIPlayer::AddStack(hero.Army(), m_stack)) {
            return true;
        }
        LaunchBattle(iBattleInfo(world, hero, *this));
        return false;
    }
    iGameSink& sink = world.Sink();
    const int32_t colour = hero.GetOwner()->GetId();
    if (!m_message.Empty()) {
        sink.ShowMessage(iString(), m_message, colour);
    }
    // Declining falls through: a monster that may also flee leads to the second question, any
    // other to the battle.
    if (mayJoin &&
        sink.AskQuestion(iString(),
                         iString(GameText(135), GameText(CreatureText(m_stack.type, iCreatureForm::PluralTitle))),
                         colour)) {
        // When the creatures do not fit, the player is offered a way to make room. The monster
        // leaves the map whatever comes of that.
        if (!hero.Army().AddCreatures(m_stack.type, m_stack.count)) {
            sink.MakeRoomInArmy(hero, m_stack);
        }
        sink.PlaySound(cScatterSound);
        return true;
    }
    if (reaction == MR_FLEE || reaction == MR_JOIN_OR_FLEE) {
        const iString question(GameText(136), GameText(CreatureText(m_stack.type, iCreatureForm::PluralTitle)));
        // Yes means fight, so it is the refusal that lets the monster go and takes it off the map.
        if (!sink.AskQuestion(iString(), question, colour)) {
            sink.PlaySound(cScatterSound);
            return true;
        }
    }
    LaunchBattle(iBattleInfo(world, hero, *this));
    return false;
}

void iMapMonster::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    if (!m_noGrowth) {
        m_stack.Grow(1);
    }
}

// The join roll is already drawn and lies in 0 to 99, so it fits the signed byte and is not drawn
// again when read back. The order must match Read.
void iMapMonster::Save(iDynBuffer& stream) const
{
    WriteArmyStack(stream, m_stack);
    stream.WriteValue(static_cast<int8_t>(m_joinRoll));
    stream.WriteValue(static_cast<uint8_t>(m_disposition));
    stream.WriteValue(m_noGrowth);
    stream.WritePoint(GetPos());
    stream.WriteString(m_message);
}

// All fields but the message are checked before the first draw or the constructor, which uses the
// creature type as a table index. Any nonzero noGrowth byte counts as true.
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
    // The message is last in the record and is read straight into the new monster. If that fails
    // the monster is discarded, but the generator may already have advanced.
    if (!stream.ReadString(monster->m_message)) {
        return nullptr;
    }
    return monster;
}
