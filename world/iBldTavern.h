// SPDX-License-Identifier: GPL-3.0-or-later
// iBldTavern: a castle's tavern: a rumour each week, a hero for hire and a morale bonus for the hero inside.
#pragma once

#include "world/iBuilding.h"

inline constexpr int32_t TAVERN_RUMOURS = 39;
inline constexpr int32_t MAX_HEROES = 4; // a player hires no more while it has this many

// Why a tavern cannot hire now; HS_OK when it can.
enum HireState : int32_t
{
    HS_OK,
    HS_NO_HERO,        // the owner offers no hero
    HS_HIRED,          // this tavern has hired this week
    HS_OCCUPIED,       // a hero stands in the castle
    HS_UNAFFORDABLE,   // the owner cannot pay the hero's price
    HS_TOO_MANY_HEROES // the owner has four heroes
};

class iBldTavern final : public iTypedObj<iBldTavern, iBuilding>
{
public:
    using iTypedObj::iTypedObj;

    bool HiredThisWeek() const { return m_hired != 0; }
    int32_t GetRumour() const { return m_rumour; }

    // The hero the castle's owner offers for hire, or null when this tavern has hired this week.
    iHero* GetHeroForHire() const;
    HireState GetHireState() const;
    bool CanHireHero() const { return GetHireState() == HS_OK; }
    // The owner hires the offered hero into the castle; nothing changes and false comes back unless it can.
    bool HireHero();

    bool Save(iDynBuffer& stream) const override;
    bool Load(iDynBuffer& stream, const iRecordContext& context) override;
    void OnActivate() override;
    void NewWeek(const iWeekInfo& week) override;
    // A hero in a castle with a tavern has +1 morale, which it loses when it leaves.
    void OnHeroEnter(iHero& hero) override;
    void OnHeroLeave(iHero& hero) override;
    void OnHeroRestored(iHero& hero) override { OnHeroEnter(hero); }

private:
    uint8_t m_hired = 0;
    int32_t m_rumour = 0;
};
