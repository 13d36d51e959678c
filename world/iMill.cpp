// SPDX-License-Identifier: GPL-3.0-or-later
// iMill: the week's resources, the restock and the mill's state.
#include "world/iMill.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/RecordValues.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iRecordContext.h"

// Holds one weekly reward for whoever comes first. Restock draws it and clears m_taken, Activate
// pays it out and sets the flag, and NewWeek and DrawContents both draw again through Restock, so
// the flag and the reward are renewed together.
void iMill::Restock(uint32_t& random)
{
    m_taken = false;
    // The resource is drawn before the amount; swapping the two would change what a given random
    // state yields.
    m_resource = RandomUpTo(random, 6) + 1;
    m_amount = RandomUpTo(random, 4) + 3;
}

void iMill::Activate(iHero& hero, bool interactive)
{
    if (RepeatIfVisited(hero, interactive)) {
        return;
    }
    if (interactive) {
        ShowReward(hero, FirstText(), {RIT_RESOURCE, m_resource, m_amount});
    }
    hero.GetOwner()->AddResource(m_resource, m_amount);
    m_taken = true;
}

// The hero is ignored: once the week's reward is taken, the mill counts as visited for every
// player.
bool iMill::IsVisited(const iHero& hero) const
{
    static_cast<void>(hero);
    return m_taken;
}

void iMill::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    Restock(m_world->Random());
}

bool iMill::SaveState(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint8_t>(m_taken));
    stream.WriteValue(static_cast<uint32_t>(m_resource));
    return stream.WriteValue(static_cast<uint32_t>(m_amount));
}

bool iMill::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    static_cast<void>(context);
    uint8_t taken = 0;
    uint32_t resource = 0;
    // The reads follow SaveState's order. A flag above 1 or a resource index of RES_COUNT or more
    // fails the load.
    if (!stream.ReadValue(taken) || taken > 1 || !stream.ReadValue(resource) || resource >= RES_COUNT ||
        !ReadCount(stream, m_amount)) {
        return false;
    }
    m_taken = taken != 0;
    m_resource = static_cast<int32_t>(resource);
    return true;
}

void iMill::DrawContents(const iRecordContext& context)
{
    Restock(context.Random());
}
