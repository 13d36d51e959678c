// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitable and its kinds: the constructions a hero steps into for an effect, as their templates make them.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iArmy.h"
#include "world/iMapCnst.h"
#include "world/iReward.h"

#include <cstdint>
#include <memory>

class iDynBuffer;
class iGameData;
class iVisitTemplate;
struct iRecordContext;
struct iWeekInfo;

class iVisitable : public iDerivedObj<iVisitable, iMapCnst>
{
public:
    // ownDialogs: the kind's visit shows its own dialogs instead of the template's two texts.
    iVisitable(const iVisitTemplate& tmpl, const iPoint& cell, bool ownDialogs)
        : iDerivedObj(cell), m_ownDialogs(ownDialogs), m_template(&tmpl)
    {
    }

    const iVisitTemplate& GetTemplate() const { return *m_template; }
    bool HasOwnDialogs() const { return m_ownDialogs; }
    const iArmy& GetGuards() const { return m_guards; }
    iArmy& Guards() { return m_guards; }
    const iString& GetMessage() const { return m_message; }
    const iDynArray<uint16_t>& GetVisitors() const { return m_visitors; }

    // The day and the week change for the construction.
    virtual void NewDay() {}
    virtual void NewWeek(const iWeekInfo& week) { static_cast<void>(week); }

    // The record after the template index and the position: guards, custom message, visitors, the state
    // marker (written as 1) and the kind's fields.
    bool Save(iDynBuffer& stream) const;
    // Reads the same; guard stacks of a random size are filled, and a marker of 0 lets the kind draw its
    // contents. False on a short or hostile record.
    bool Load(iDynBuffer& stream, const iRecordContext& context);

    // The whole record of the body section: template index, position, then Save. ReadRecord makes the object
    // through its template's factory; null on a short or hostile record.
    bool SaveRecord(iDynBuffer& stream) const;
    // The record as a map stores it: no visitors and the kind's contents left to be drawn at load (marker 0).
    void SaveMapRecord(iDynBuffer& stream) const;
    static std::unique_ptr<iVisitable> ReadRecord(iDynBuffer& stream, const iRecordContext& context,
                                                  const iGameData& data);

protected:
    // The kind's fields; the base kinds have none.
    virtual bool SaveState(iDynBuffer& stream) const
    {
        static_cast<void>(stream);
        return true;
    }
    virtual bool LoadState(iDynBuffer& stream, const iRecordContext& context)
    {
        static_cast<void>(stream);
        static_cast<void>(context);
        return true;
    }
    // What a map leaves to chance when it stores no state.
    virtual void DrawContents(const iRecordContext& context) { static_cast<void>(context); }

    bool m_ownDialogs;
    iArmy m_guards;
    iString m_message;
    iDynArray<uint16_t> m_visitors; // hero ids; player ids for obelisks
    const iVisitTemplate* m_template;
};

// Kind 8: a dwelling that offers its creature.
class iDwelling final : public iDerivedObj<iDwelling, iVisitable>
{
public:
    iDwelling(const iVisitTemplate& tmpl, const iPoint& cell, int32_t creature, int32_t weeklyGrowth)
        : iDerivedObj(tmpl, cell, true), m_growth(weeklyGrowth), m_creature(creature)
    {
    }

    int32_t GetGrowth() const { return m_growth; }
    int32_t GetCreature() const { return m_creature; }
    int32_t GetAvailable() const { return m_available; }

private:
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;
    void DrawContents(const iRecordContext& context) override;

    int32_t m_growth;
    int32_t m_creature;
    int32_t m_available = 0;
};

// Kind 9: a witch hut that teaches one secondary skill, drawn when the map leaves it open.
class iWitchHut final : public iDerivedObj<iWitchHut, iVisitable>
{
public:
    iWitchHut(const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(tmpl, cell, true) {}

    int32_t GetSkill() const { return m_skill; }
    const iDynArray<int32_t>& GetPlayers() const { return m_players; }

private:
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;
    void DrawContents(const iRecordContext& context) override;

    int32_t m_skill = -1;
    iDynArray<int32_t> m_players; // players who know what it teaches
};

// Kind 10: a shrine that teaches one spell of its level.
class iShrine final : public iDerivedObj<iShrine, iVisitable>
{
public:
    iShrine(const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(tmpl, cell, true) {}

    int32_t GetSpell() const { return m_spell; }
    const iDynArray<int32_t>& GetPlayers() const { return m_players; }

private:
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;
    void DrawContents(const iRecordContext& context) override;

    int32_t m_spell = -1;
    iDynArray<int32_t> m_players;
};

// Kind 11: a creature bank, whose guards and rewards are drawn from its template's entries.
class iCreatureBank final : public iDerivedObj<iCreatureBank, iVisitable>
{
public:
    iCreatureBank(const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(tmpl, cell, true) {}

    bool IsLooted() const { return m_looted; }
    const iDynArray<iReward>& GetRewards() const { return m_rewards; }

private:
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;
    void DrawContents(const iRecordContext& context) override;

    bool m_looted = false;
    iDynArray<iReward> m_rewards;
};

// Kind 12: a travel gate, linked to the gate of the same pair number after the map is read.
class iGate final : public iDerivedObj<iGate, iVisitable>
{
public:
    iGate(const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(tmpl, cell, true) {}

    int32_t GetTarget() const { return m_target; }
    void SetTarget(int32_t target) { m_target = target; }

private:
    int32_t m_target = -1; // position in the world's gate list
};

// Kind 15: a mill that hands out a few units of one resource each week.
class iMill final : public iDerivedObj<iMill, iVisitable>
{
public:
    iMill(const iVisitTemplate& tmpl, const iPoint& cell) : iDerivedObj(tmpl, cell, true) {}

    bool IsTaken() const { return m_taken; }
    int32_t GetResource() const { return m_resource; }
    int32_t GetAmount() const { return m_amount; }
    // A new week's resource (ore to sulfur) and amount, not yet taken.
    void Restock(uint32_t& random);

private:
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;
    void DrawContents(const iRecordContext& context) override;

    int32_t m_resource = 0;
    int32_t m_amount = 0;
    bool m_taken = false;
};
