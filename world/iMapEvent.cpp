// SPDX-License-Identifier: GPL-3.0-or-later
// iMapEvent: the map event record.
#include "world/iMapEvent.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/SpellTable.h"
#include "world/iBattleInfo.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iRecordContext.h"

// Stores, loads and runs map events. Read rebuilds what Save wrote and rejects a record whose
// rewards name unknown artifacts or spells, so Activate can apply the rewards without checking
// them again. Activate either hands the guards to a battle or gives the rewards, never both in one
// call.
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
    // The order must mirror Save, as the fields carry no tags. The reward check comes last because
    // it needs the complete list.
    if (!ReadArmy(stream, event->m_guards) || !stream.ReadString(event->m_text) ||
        !stream.ReadString(event->m_message) || !stream.ReadValue(event->m_playerMask) ||
        !ReadRewardList(stream, event->m_rewards) || !AreObjectRewardsValid(event->m_rewards, context)) {
        return nullptr;
    }
    return event;
}

bool iMapEvent::Activate(iHero& hero, bool interactive, bool showMessage)
{
    iGameWorld& world = hero.GetOwner()->World();
    iGameSink& sink = world.Sink();
    const int32_t colour = hero.GetOwner()->GetId();
    // Guards put everything else off: the battle is launched and false keeps the event on the map,
    // with its rewards not yet given.
    if (!m_guards.IsEmpty()) {
        if (interactive && showMessage) {
            constexpr int32_t cAttackedText = 168;
            sink.ShowMessage(iString(), m_message.Empty() ? iString(GameText(cAttackedText)) : m_message, colour);
        }
        LaunchBattle(iBattleInfo(world, hero, *this));
        return false;
    }
    if (interactive && showMessage && !m_message.Empty()) {
        sink.ShowMessage(iString(), m_message, colour);
    }
    if (!m_rewards.IsEmpty()) {
        if (interactive) {
            sink.ShowRewards(iString(), m_text, hero, m_rewards);
        }
        // Applied for every hero; interactive only decides whether the rewards are shown first.
        for (const iReward& reward : m_rewards) {
            hero.ApplyReward(reward);
        }
    } else if (interactive && !m_text.Empty()) {
        sink.ShowMessage(iString(), m_text, colour);
    }
    return true;
}
