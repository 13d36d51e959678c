// SPDX-License-Identifier: GPL-3.0-or-later
// iOwnable: capture, owner changes, guards and the ownable construction record.
#include "world/iOwnable.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/iBattleInfo.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnTemplate.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"

namespace {

// Runs the ownership of a construction, from a hero's visit to the saved record. Visit sorts out
// owner, guarded and unguarded cases, and only the last leads to Capture, which moves the object
// between the lists and calls SetOwner. Each owner change made through SetOwner, on capture or on
// loading, passes through OnOwnerChange, which keeps the players' stats in step with what they
// own.
constexpr int32_t cCaptureSound = 4;

} // namespace

int32_t iOwnable::GetOwner() const
{
    return m_owner ? m_owner->GetId() : -1;
}

// m_owner is already the new player when OnOwnerChange runs, so the old one is saved first and
// passed along.
void iOwnable::SetOwner(iPlayer* owner)
{
    iPlayer* old = m_owner;
    m_owner = owner;
    OnOwnerChange(owner, old);
}

// The hero must have an owner, since the world is reached through it.
bool iOwnable::Visit(iHero& hero, bool interactive)
{
    iPlayer* player = hero.GetOwner();
    iGameWorld& world = player->World();
    if (player == m_owner) {
        if (interactive) {
            world.Sink().LeaveGuards(hero, *this);
        } else {
            Activate(hero, false);
        }
        return true;
    }
    if (!m_guards.IsEmpty()) {
        constexpr int32_t cListingMode = 1; // counts in words
        if (interactive && !world.Sink().AskFightGuards(GameText(m_template->GetNameText()), m_guards, player->GetId(),
                                                        cListingMode)) {
            return false;
        }
        // Starting the battle captures nothing by itself, so the visit reports false.
        LaunchBattle(iBattleInfo(world, hero, *this));
        return false;
    }
    Capture(hero, interactive);
    return true;
}

void iOwnable::Capture(iHero& hero, bool interactive)
{
    iPlayer* player = hero.GetOwner();
    iPlayer* old = m_owner;
    // The construction leaves its present list, the old owner's or the world's ownerless one,
    // before AddOwnable links it into the new one. This must come before SetOwner, as m_owner
    // tells which list holds it.
    if (old) {
        old->Ownables().Unlink(this);
        old->UpdateFog();
    } else {
        player->World().OwnerlessOwnables().Unlink(this);
    }
    SetOwner(player);
    player->AddOwnable(this, true);
    Activate(hero, interactive);
}

void iOwnable::Activate(iHero& hero, bool interactive)
{
    if (!interactive) {
        return;
    }
    iGameSink& sink = hero.GetOwner()->World().Sink();
    sink.PlaySound(cCaptureSound);
    const iString name = GameText(m_template->GetNameText());
    const iString text = GameText(m_template->GetCaptureText());
    if (m_template->GetPicture() == cNoPicture) {
        sink.ShowMessage(name, text, hero.GetOwner()->GetId());
    } else {
        sink.ShowPictureMessage(name, text, m_template->GetPicture(), hero.GetOwner()->GetId());
    }
}

void iOwnable::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    if (m_owner) {
        return;
    }
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        m_guards[slot].Grow(1);
    }
}

void iOwnable::OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner)
{
    if (m_template->GetKind() != OK_STATS || newOwner == oldOwner) {
        return;
    }
    // The cast relies on the kind: only iStatOwnTemplate passes OK_STATS to the base constructor.
    const iStatSet& deltas = static_cast<const iStatOwnTemplate&>(*m_template).GetDeltas();
    if (oldOwner) {
        oldOwner->Stats() -= deltas;
    }
    if (newOwner) {
        newOwner->Stats() += deltas;
    }
}

void iOwnable::SaveRecord(iDynBuffer& stream) const
{
    stream.WriteValue(m_template->GetIndex());
    // No owner is written as 0xFF, which ReadRecord reads back as a signed byte, giving -1.
    stream.WriteValue(static_cast<uint8_t>(m_owner ? m_owner->GetId() : 0xFF));
    stream.WritePoint(GetPos());
    WriteArmy(stream, m_guards);
}

std::unique_ptr<iOwnable> iOwnable::ReadRecord(iDynBuffer& stream, const iRecordContext& context, const iGameData& data)
{
    uint16_t index = 0;
    int8_t owner = 0;
    iPoint cell;
    iArmy guards;
    if (!stream.ReadValue(index) || !stream.ReadValue(owner) || !context.ReadCell(stream, cell) ||
        !ReadArmy(stream, guards)) {
        return nullptr;
    }
    // The whole record is read before the template and player are looked up, so a bad index or
    // owner fails before anything is created.
    const iOwnTemplate* tmpl = data.GetOwnTemplate(index);
    iPlayer* player = owner == -1 ? nullptr : context.FindPlayer(owner);
    if (!tmpl || (owner != -1 && !player)) {
        return nullptr;
    }
    std::unique_ptr<iOwnable> ownable = tmpl->CreateInstance(cell);
    // For a template with stat deltas this also adds them to the player's stats. The object is not
    // linked into a list here.
    ownable->SetOwner(player);
    ownable->m_guards = guards;
    ownable->m_guards.FillEmptyCounts(context.Random());
    return ownable;
}
