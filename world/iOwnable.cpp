// SPDX-License-Identifier: GPL-3.0-or-later
// iOwnable: owner changes and the ownable construction record.
#include "world/iOwnable.h"

#include "shell/iDynBuffer.h"
#include "world/iGameData.h"
#include "world/iOwnTemplate.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"

int32_t iOwnable::GetOwner() const
{
    return m_owner ? m_owner->GetId() : -1;
}

void iOwnable::SetOwner(iPlayer* owner)
{
    iPlayer* old = m_owner;
    m_owner = owner;
    OnOwnerChange(owner, old);
}

void iOwnable::NewDay() {}

void iOwnable::NewWeek(const iWeekInfo&) {}

void iOwnable::OnOwnerChange(iPlayer* newOwner, iPlayer* oldOwner)
{
    if (m_template->GetKind() != OK_STATS || newOwner == oldOwner) {
        return;
    }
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
    const iOwnTemplate* tmpl = data.GetOwnTemplate(index);
    iPlayer* player = owner == -1 ? nullptr : context.FindPlayer(owner);
    if (!tmpl || (owner != -1 && !player)) {
        return nullptr;
    }
    std::unique_ptr<iOwnable> ownable = tmpl->CreateInstance(cell);
    ownable->SetOwner(player);
    ownable->m_guards = guards;
    ownable->m_guards.FillEmptyCounts(context.Random());
    return ownable;
}
