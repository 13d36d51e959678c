// SPDX-License-Identifier: GPL-3.0-or-later
// iMapEvent: an invisible trigger on a map cell that shows texts, gives rewards or makes a hero fight.
#pragma once

#include "kdmlib/iString.h"
#include "world/iArmy.h"
#include "world/iMapObj.h"
#include "world/iReward.h"

#include <cstdint>
#include <memory>

class iDynBuffer;
class iHero;
struct iRecordContext;

class iMapEvent final : public iTypedObj<iMapEvent, iMapObj>
{
public:
    explicit iMapEvent(const iPoint& pos) : iTypedObj(pos, false) {}

    iArmy& Guards() { return m_guards; }
    const iArmy& Guards() const { return m_guards; }
    iRewardList& Rewards() { return m_rewards; }
    const iRewardList& Rewards() const { return m_rewards; }
    uint32_t GetPlayerMask() const { return m_playerMask; }
    void SetPlayerMask(uint32_t mask) { m_playerMask = mask; }
    const iString& GetText() const { return m_text; }
    void SetText(const iString& text) { m_text = text; }
    const iString& GetMessage() const { return m_message; }
    void SetMessage(const iString& message) { m_message = message; }

    // Runs the event for the hero of one of its players; interactive for the human at the device;
    // showMessage is false when the hero has just beaten the event's guards. Guards attack at once (a human
    // is warned first); otherwise the message, then the rewards with the text, or the text alone. True when
    // the event is used up.
    bool Activate(iHero& hero, bool interactive, bool showMessage);

    // Position, guards, text, message, u32 player mask, reward list. False, writing nothing useful, when the
    // reward list passes its count.
    bool Save(iDynBuffer& stream) const;
    // Null on a short or hostile record: a position off the map, a reward artifact the game data does not
    // define or a spell id past the table.
    static std::unique_ptr<iMapEvent> Read(iDynBuffer& stream, const iRecordContext& context);

private:
    iRewardList m_rewards;
    uint32_t m_playerMask = 0; // bit p: player id p triggers it
    iString m_text;
    iString m_message;
    iArmy m_guards;
};

// Artifact and spell rewards of a map object name an artifact id and a spell id.
bool AreObjectRewardsValid(const iRewardList& rewards, const iRecordContext& context);
