// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitTeacher: what a teaching construction teaches, the players and heroes it remembers, and its state.
#include "world/iVisitTeacher.h"

#include "shell/iDynBuffer.h"
#include "world/VisitorLists.h"
#include "world/iHero.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"

// Keeps which players know what the construction teaches, and saves that with the taught id.
// Remember records a visiting hero's owner, after which GetInfoText reveals the name to heroes of
// that player until ForgetPlayer removes it.
bool iVisitTeacher::GetInfoText(const iHero* hero, iString& text) const
{
    if (!hero || !hero->GetOwner() || m_players.Find(hero->GetOwner()->GetId()) < 0) {
        return false;
    }
    text = TaughtName();
    return true;
}

void iVisitTeacher::ForgetPlayer(int32_t playerId)
{
    // Find gives a negative index for an absent player, which must not reach the unsigned cast.
    if (const int32_t index = m_players.Find(playerId); index >= 0) {
        m_players.RemoveAt(static_cast<uint32_t>(index));
    }
}

void iVisitTeacher::Remember(const iHero& hero)
{
    // A hero without an owner adds no player but still becomes a visitor.
    if (const iPlayer* owner = hero.GetOwner(); owner && m_players.Find(owner->GetId()) < 0) {
        m_players.PushBack(owner->GetId());
    }
    AddVisitor(hero.GetId());
}

bool iVisitTeacher::SaveState(iDynBuffer& stream) const
{
    // The width is not stored in the stream, so LoadState must be run with the same m_taughtBytes.
    if (m_taughtBytes == 1) {
        stream.WriteValue(static_cast<uint8_t>(m_taught));
    } else {
        stream.WriteValue(static_cast<uint16_t>(m_taught));
    }
    return WritePlayerList(stream, m_players);
}

bool iVisitTeacher::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    int32_t taught = 0;
    bool read = false;
    if (m_taughtBytes == 1) {
        uint8_t id = 0;
        read = stream.ReadValue(id);
        taught = id;
    } else {
        uint16_t id = 0;
        read = stream.ReadValue(id);
        taught = id;
    }
    // The id is checked before the player list is read, and m_taught is assigned only when both
    // are accepted.
    if (!read || !CanTeach(taught) || !ReadPlayerList(stream, m_players, context.playerMask)) {
        return false;
    }
    m_taught = taught;
    return true;
}
