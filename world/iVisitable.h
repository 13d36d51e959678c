// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitable: a construction a hero steps into for an effect, as its template makes it; the base of the 16 kinds.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iArmy.h"
#include "world/iMapCnst.h"
#include "world/iReward.h"

#include <cstdint>
#include <memory>

class iDynBuffer;
class iGameSink;
class iGameWorld;
class iHero;
class iVisitTemplate;
struct iRecordContext;
struct iWeekInfo;

// The base class is kind 0 (the hero joins the visitors) and kind 7 (a sign: its texts are the visit).
class iVisitable : public iDerivedObj<iVisitable, iMapCnst>
{
public:
    // ownDialogs: the kind's visit shows its own dialogs instead of the template's two texts.
    iVisitable(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell, bool ownDialogs)
        : iDerivedObj(cell), m_ownDialogs(ownDialogs), m_template(&tmpl), m_world(&world)
    {
    }

    iGameWorld& World() const { return *m_world; }
    const iVisitTemplate& GetTemplate() const { return *m_template; }
    bool HasOwnDialogs() const { return m_ownDialogs; }
    const iArmy& GetGuards() const { return m_guards; }
    iArmy& Guards() { return m_guards; }
    const iString& GetMessage() const { return m_message; }
    void SetMessage(const iString& message) { m_message = message; }
    const iDynArray<uint16_t>& GetVisitors() const { return m_visitors; }

    // A hero enters: guards must be beaten first (a human is asked), then a human sees the custom message
    // or, for a kind without dialogs of its own, the first or repeat text; the kind's effect follows. False
    // when a battle was started, the fight was declined or the visit ended at the repeat text.
    bool Visit(iHero& hero, bool interactive) override;
    virtual void NewDay() {}
    virtual void NewWeek(const iWeekInfo& week) { static_cast<void>(week); }
    // The kind's effect; a computer hero's visit comes here without the visited test.
    virtual void Activate(iHero& hero, bool interactive);
    // Whether the kind has nothing more for the hero now.
    virtual bool IsVisited(const iHero& hero) const { return HasVisitor(hero); }
    // A defeated player has left the game: a construction that remembers players forgets it.
    virtual void ForgetPlayer(int32_t playerId) { static_cast<void>(playerId); }
    // The line the information popup shows for the selected hero (or none); false for no line.
    virtual bool GetInfoText(const iHero* hero, iString& text) const
    {
        static_cast<void>(hero);
        static_cast<void>(text);
        return false;
    }
    // The information popup shows "Visited" or "Not Visited".
    virtual bool ShowsVisited() const { return true; }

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
    static std::unique_ptr<iVisitable> ReadRecord(iDynBuffer& stream, const iRecordContext& context, iGameWorld& world);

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

    // With nothing more for the hero now, a human sees the repeat text; true then.
    bool RepeatIfVisited(const iHero& hero, bool interactive) const;
    // The visitor list holds each id once, so repeated visits never lengthen it.
    bool HasVisitor(const iHero& hero) const;
    void AddVisitor(uint16_t id);
    // The template's name, first and repeat texts.
    iString Name() const;
    iString FirstText() const;
    iString RepeatText() const;
    iGameSink& Sink() const;
    // A message in the colour of the hero's owner.
    void ShowMessage(const iHero& hero, const iString& title, const iString& text) const;
    void ShowRewards(iHero& hero, const iString& text, const iDynArray<iReward>& rewards) const;
    void ShowReward(iHero& hero, const iString& text, const iReward& reward) const;

    bool m_ownDialogs;
    iArmy m_guards;
    iString m_message;
    iDynArray<uint16_t> m_visitors; // hero ids; player ids for obelisks
    const iVisitTemplate* m_template;
    iGameWorld* m_world;
};

// The colour a hero's dialogs are framed in: its owner's player id.
int32_t FrameColour(const iHero& hero);
