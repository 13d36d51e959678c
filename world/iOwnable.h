// SPDX-License-Identifier: GPL-3.0-or-later
// iOwnable: a mine, tower or similar construction that a player captures and keeps.
#pragma once

#include "world/iArmy.h"
#include "world/iMapCnst.h"

#include <cstdint>
#include <memory>

class iDynBuffer;
class iGameData;
class iHero;
class iOwnTemplate;
class iPlayer;
struct iRecordContext;
struct iWeekInfo;

class iOwnable final : public iDerivedObj<iOwnable, iMapCnst>
{
public:
    iOwnable(const iOwnTemplate& tmpl, const iPoint& cell) : iDerivedObj(cell), m_template(&tmpl) {}

    const iOwnTemplate& GetTemplate() const { return *m_template; }
    // The owner's player id, -1 for none.
    int32_t GetOwner() const;
    iPlayer* GetOwnerPlayer() const { return m_owner; }
    const iArmy& GetGuards() const { return m_guards; }
    iArmy& Guards() { return m_guards; }

    // Hands the construction to the player (null: nobody); a construction with stat deltas moves them from
    // the old owner's stats to the new owner's. The lists it belongs to are the caller's to change.
    void SetOwner(iPlayer* owner);

    // A hero of another player fights the guards (a human is asked first) or, with none left, captures the
    // construction; the owner's hero may exchange creatures with the guards. False when no capture or
    // exchange took place: a battle was started or declined.
    bool Visit(iHero& hero, bool interactive) override;
    // The capture message, to a human only.
    void Activate(iHero& hero, bool interactive);
    // The day and the week change for the construction: an ownerless one's guards grow each week.
    void NewDay() {}
    void NewWeek(const iWeekInfo& week);

    // Template index, owner (0xFF none), position, guards.
    void SaveRecord(iDynBuffer& stream) const;
    // Makes the construction through its template, with its owner and guards (random sizes filled). Null on a
    // short or hostile record: a template that does not exist, an owner that is not a player, a position off
    // the map or a bad guard stack.
    static std::unique_ptr<iOwnable> ReadRecord(iDynBuffer& stream, const iRecordContext& context,
                                                const iGameData& data);

private:
    void OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner);
    void Capture(iHero& hero, bool interactive);

    iArmy m_guards;
    const iOwnTemplate* m_template;
    iPlayer* m_owner = nullptr;
};
