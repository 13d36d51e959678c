// SPDX-License-Identifier: GPL-3.0-or-later
// iMapMonster: a wandering creature stack standing on a map cell, and its record.
#pragma once

#include "kdmlib/iString.h"
#include "world/iArmy.h"
#include "world/iMapObj.h"

#include <cstdint>
#include <memory>

class iDynBuffer;
class iHero;
struct iRecordContext;
struct iWeekInfo;

// Creature codes of a map: 0x0F00 any creature, 0x0F00 + level (1 to 6) a creature of that level.
inline constexpr int32_t cRandomCreature = 0x0F00;
inline constexpr int32_t MONSTER_JOIN_ROLLS = 100;

enum MonsterDisposition : int32_t
{
    MD_COMPLIANT,
    MD_NORMAL,
    MD_HOSTILE,
    MD_COUNT
};

// How a monster meets a hero.
enum MonsterReaction : int32_t
{
    MR_FLEE,         // may flee
    MR_FIGHT,        // neither joins nor flees
    MR_JOIN_OR_FLEE, // may join, else flee
    MR_JOIN,         // may join
};

// A creature type, or a random code resolved with the generator.
bool IsMonsterCreatureCode(int32_t code);
int32_t ResolveCreatureType(uint32_t& random, int32_t code);

class iMapMonster final : public iTypedObj<iMapMonster, iMapObj>
{
public:
    // Resolves a random creature code first, then a count of 0 (both draw from the generator).
    iMapMonster(uint32_t& random, const iPoint& pos, int32_t type, int32_t count, int32_t joinRoll, int32_t disposition,
                bool noGrowth);

    const iArmyStack& GetStack() const { return m_stack; }
    iArmyStack& Stack() { return m_stack; }
    int32_t GetJoinRoll() const { return m_joinRoll; }
    int32_t GetDisposition() const { return m_disposition; }
    bool HasNoGrowth() const { return m_noGrowth != 0; }
    int32_t GetSprite() const { return m_sprite; }
    const iString& GetMessage() const { return m_message; }
    void SetMessage(const iString& message) { m_message = message; }

    // Against the hero's army: a weak monster may flee (never a hostile one), and a compliant one, or a normal
    // one weaker than the hero whose join roll passes the hero's diplomacy, may join.
    MonsterReaction GetReaction(const iHero& hero) const;
    // The hero attacks; interactive for the human at the device, who may take creatures that would join or
    // let weak ones scatter. True when the monster leaves the map (it joined or fled); false when a battle
    // was started. A computer hero takes creatures that would join and fights all others.
    bool Engage(iHero& hero, bool interactive);
    // The stack grows by one week, unless the monster never grows.
    void NewWeek(const iWeekInfo& week);

    // Stack (resolved), join roll, disposition, no growth, position, message.
    void Save(iDynBuffer& stream) const;
    // Draws a join roll of -1, then resolves the creature and count. Null on a short or hostile record: a
    // creature code other than 0-44 and 0x0F00-0x0F06, a join roll other than -1 and 0-99, a disposition
    // past 2 or a position off the map.
    static std::unique_ptr<iMapMonster> Read(iDynBuffer& stream, const iRecordContext& context);

private:
    int32_t m_joinRoll;
    iArmyStack m_stack;
    iString m_message;
    int32_t m_sprite;
    int32_t m_disposition;
    uint8_t m_noGrowth;
};
