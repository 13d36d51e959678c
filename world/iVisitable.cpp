// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitable: the visit of a construction, its guards and texts, and the visitable construction record.
#include "world/iVisitable.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/VisitorLists.h"
#include "world/iBattleInfo.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iRecordContext.h"
#include "world/iVisitTemplate.h"

// Runs a hero's visit and stores the construction in saved games and maps. Visit deals with guards
// first, then texts, then calls the virtual Activate, where derived kinds give their rewards.
// Records start with template index and cell, from which ReadRecord creates the right object
// before Load fills it. A marker byte then tells Load whether saved state follows or the contents
// are still to be drawn.
int32_t FrameColour(const iHero& hero)
{
    return hero.GetOwner() ? hero.GetOwner()->GetId() : -1;
}

bool iVisitable::Visit(iHero& hero, bool interactive)
{
    // While guards stand, the visit ends in a refusal or a battle and returns false either way;
    // Activate is not reached from here.
    if (!m_guards.IsEmpty()) {
        // Guards listed with words for their counts.
        constexpr int32_t cListingMode = 1;
        // Only an interactive visit can decline; otherwise the battle starts unasked.
        if (interactive && !Sink().AskFightGuards(Name(), m_guards, FrameColour(hero), cListingMode)) {
            return false;
        }
        LaunchBattle(iBattleInfo(*m_world, hero, *this));
        return false;
    }
    if (interactive) {
        // A message set on the object replaces the template's texts. Kinds with their own dialogs
        // skip the other branch, because their Activate shows the first or repeat text itself.
        if (!m_message.Empty()) {
            ShowMessage(hero, iString(), m_message);
        } else if (!m_ownDialogs) {
            if (IsVisited(hero)) {
                ShowMessage(hero, Name(), RepeatText());
                return false;
            }
            ShowMessage(hero, Name(), FirstText());
        }
    }
    Activate(hero, interactive);
    return true;
}

void iVisitable::Activate(iHero& hero, bool interactive)
{
    static_cast<void>(interactive);
    AddVisitor(hero.GetId());
}

bool iVisitable::RepeatIfVisited(const iHero& hero, bool interactive) const
{
    // IsVisited is virtual, so a kind that tracks visits by an effect on the hero is asked by its
    // own rule.
    if (!IsVisited(hero)) {
        return false;
    }
    if (interactive) {
        ShowMessage(hero, Name(), RepeatText());
    }
    return true;
}

bool iVisitable::HasVisitor(const iHero& hero) const
{
    return m_visitors.Find(hero.GetId()) >= 0;
}

void iVisitable::AddVisitor(uint16_t id)
{
    // Keeps ids unique, so Activate may call this on repeat visits too.
    if (m_visitors.Find(id) < 0) {
        m_visitors.PushBack(id);
    }
}

iString iVisitable::Name() const
{
    return GameText(m_template->GetNameText());
}

iString iVisitable::FirstText() const
{
    return GameText(m_template->GetFirstText());
}

iString iVisitable::RepeatText() const
{
    return GameText(m_template->GetRepeatText());
}

iGameSink& iVisitable::Sink() const
{
    return m_world->Sink();
}

void iVisitable::ShowMessage(const iHero& hero, const iString& title, const iString& text) const
{
    Sink().ShowMessage(title, text, FrameColour(hero));
}

void iVisitable::ShowRewards(iHero& hero, const iString& text, const iDynArray<iReward>& rewards) const
{
    Sink().ShowRewards(Name(), text, hero, rewards);
}

void iVisitable::ShowReward(iHero& hero, const iString& text, const iReward& reward) const
{
    iRewardList rewards;
    rewards.PushBack(reward);
    ShowRewards(hero, text, rewards);
}

bool iVisitable::Save(iDynBuffer& stream) const
{
    WriteArmy(stream, m_guards);
    stream.WriteString(m_message);
    if (!WriteVisitorList(stream, m_visitors)) {
        return false;
    }
    // Marker 1 says the contents are settled and the kind's own state follows.
    stream.WriteValue(uint8_t{1});
    return SaveState(stream);
}

bool iVisitable::Load(iDynBuffer& stream, const iRecordContext& context)
{
    uint8_t marker = 0;
    // Obelisks remember players, every other kind heroes.
    const bool players = m_template->GetKind() == VK_OBELISK;
    // The reads must follow the order in which Save writes: guards, message, visitors, marker.
    // Visitor ids are bounded by 32 for players, otherwise by the hero count.
    if (!ReadArmy(stream, m_guards) || !stream.ReadString(m_message) ||
        !ReadVisitorList(stream, m_visitors, players ? 32 : context.heroCount) || !stream.ReadValue(marker)) {
        return false;
    }
    if (players) {
        // The bound of 32 only limits the range, so each id must also belong to a player of this
        // game.
        for (uint16_t id : m_visitors) {
            if (!context.IsPlayer(id)) {
                return false;
            }
        }
    }
    // Happens for both marker values, before any contents are drawn.
    m_guards.FillEmptyCounts(context.Random());
    // With marker 0 there is no state to read; the contents are drawn now.
    if (marker == 0) {
        DrawContents(context);
        return true;
    }
    return LoadState(stream, context);
}

// Writes the layout Load expects, but with no visitors and marker 0 and without state, so each
// load of the map draws the contents afresh.
void iVisitable::SaveMapRecord(iDynBuffer& stream) const
{
    stream.WriteValue(m_template->GetIndex());
    stream.WritePoint(GetPos());
    WriteArmy(stream, m_guards);
    stream.WriteString(m_message);
    WriteVisitorList(stream, {});
    stream.WriteValue(uint8_t{0});
}

bool iVisitable::SaveRecord(iDynBuffer& stream) const
{
    stream.WriteValue(m_template->GetIndex());
    stream.WritePoint(GetPos());
    return Save(stream);
}

// Reads what SaveRecord or SaveMapRecord wrote. Null means a bad index or cell, an unknown
// template or a failed Load.
std::unique_ptr<iVisitable> iVisitable::ReadRecord(iDynBuffer& stream, const iRecordContext& context, iGameWorld& world)
{
    uint16_t index = 0;
    iPoint cell;
    if (!stream.ReadValue(index) || !context.ReadCell(stream, cell)) {
        return nullptr;
    }
    const iVisitTemplate* tmpl = world.GetData().GetVisitTemplate(index);
    if (!tmpl) {
        return nullptr;
    }
    // The object must exist before the rest is read, since its class decides how LoadState reads
    // its state. On failure the half-filled object is destroyed here.
    std::unique_ptr<iVisitable> visitable = tmpl->CreateInstance(world, cell);
    if (!visitable || !visitable->Load(stream, context)) {
        return nullptr;
    }
    return visitable;
}
