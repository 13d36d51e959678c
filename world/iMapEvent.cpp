// SPDX-License-Identifier: GPL-3.0-or-later
// iMapEvent: the map event record.
#include "world/iMapEvent.h"

#include "shell/iDynBuffer.h"
#include "world/SpellTable.h"
#include "world/iRecordContext.h"

bool AreObjectRewardsValid(const iRewardList& rewards, const iRecordContext& context)
{
    for (const iReward& item : rewards) {
        if (item.type == RIT_ARTIFACT && !context.IsArtifact(item.parameter)) {
            return false;
        }
        if (item.type == RIT_SPELL && !IsSpellId(item.parameter)) {
            return false;
        }
    }
    return true;
}

bool iMapEvent::Save(iDynBuffer& stream) const
{
    stream.WritePoint(GetPos());
    WriteArmy(stream, m_guards);
    stream.WriteString(m_text);
    stream.WriteString(m_message);
    stream.WriteValue(m_playerMask);
    return WriteRewardList(stream, m_rewards);
}

std::unique_ptr<iMapEvent> iMapEvent::Read(iDynBuffer& stream, const iRecordContext& context)
{
    iPoint pos;
    if (!context.ReadCell(stream, pos)) {
        return nullptr;
    }
    auto event = std::make_unique<iMapEvent>(pos);
    if (!ReadArmy(stream, event->m_guards) || !stream.ReadString(event->m_text) ||
        !stream.ReadString(event->m_message) || !stream.ReadValue(event->m_playerMask) ||
        !ReadRewardList(stream, event->m_rewards) || !AreObjectRewardsValid(event->m_rewards, context)) {
        return nullptr;
    }
    return event;
}

bool iMapEvent::Activate(iHero& hero, bool interactive, bool guardMessage)
{
    static_cast<void>(hero);
    static_cast<void>(interactive);
    static_cast<void>(guardMessage);
    return false;
}
