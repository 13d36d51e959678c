// SPDX-License-Identifier: GPL-3.0-or-later
// iCreatureBank: the bank's drawn contents, its looting and its state.
#include "world/iCreatureBank.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/iArtifactMgr.h"
#include "world/iHero.h"
#include "world/iMapEvent.h"
#include "world/iRecordContext.h"
#include "world/iShrine.h"
#include "world/iVisitTemplate.h"

// Pays a creature bank's rewards to the first hero who activates it and keeps the flag that turns
// later visits into a message. DrawContents comes first: it picks one template entry by weighted
// chance and settles which artifacts and spells the rewards hold. Activate then hands out that
// list, and SaveState and LoadState carry the flag and the list between sessions.
void iCreatureBank::Activate(iHero& hero, bool interactive)
{
    if (m_looted) {
        if (interactive) {
            ShowMessage(hero, Name(), iString(GameText(592), Name()));
        }
    } else {
        if (interactive) {
            ShowRewards(hero, GameText(593), m_rewards);
        }
        // Set before the rewards are applied, so anything ApplyReward leads to that asks this bank
        // already finds it looted.
        m_looted = true;
        // The list stays as it was shown, whatever a reward does to the hero.
        const iRewardList rewards = m_rewards;
        for (const iReward& reward : rewards) {
            hero.ApplyReward(reward);
        }
    }
    AddVisitor(hero.GetId());
}

bool iCreatureBank::IsVisited(const iHero& hero) const
{
    static_cast<void>(hero);
    return m_looted;
}

bool iCreatureBank::SaveState(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint8_t>(m_looted));
    return WriteRewardList(stream, m_rewards);
}

bool iCreatureBank::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    uint8_t looted = 0;
    // The reads follow the order SaveState wrote in, and validation needs the list already read.
    // m_looted is assigned only after all checks pass, but m_rewards is read in place and may have
    // changed on failure.
    if (!stream.ReadValue(looted) || looted > 1 || !ReadRewardList(stream, m_rewards) ||
        !AreObjectRewardsValid(m_rewards, context)) {
        return false;
    }
    m_looted = looted != 0;
    return true;
}

void iCreatureBank::DrawContents(const iRecordContext& context)
{
    uint32_t& random = context.Random();
    m_looted = false;
    int32_t r = RandomUpTo(random, 100);
    for (const iBankEntry& entry : VisitParams<VK_CREATURE_BANK>(*m_template).entries) {
        // Each failed entry takes its chance off r. With chances 30 and 70 and r = 45, the first
        // fails, r becomes 15 and the second is taken.
        if (entry.chance >= r) {
            m_guards = entry.guards;
            m_rewards = entry.rewards;
            break;
        }
        r -= entry.chance;
    }
    // Template rewards name an artifact value and a spell level; the bank draws the artifact and the spell. A
    // draw that finds nothing gives nothing.
    iRewardList drawn;
    for (iReward item : m_rewards) {
        if (item.type == RIT_ARTIFACT) {
            item.parameter =
                context.artifacts ? context.artifacts->PickRandomArtifact(item.parameter, random) : cNoArtifact;
            if (item.parameter == cNoArtifact) {
                continue;
            }
        } else if (item.type == RIT_SPELL) {
            // Level 3 gives 1 << 2 = 0x04 and a full mask of 0x0F0403; level 0 sets the bits of
            // all five levels.
            const uint32_t levels = item.parameter == 0 ? 0x1Fu : 1u << (item.parameter - 1);
            item.parameter = PickOneSpell(random, 0x03 | levels << 8 | 0x0Fu << 16);
            if (item.parameter < 0) {
                continue;
            }
        }
        drawn.PushBack(item);
    }
    m_rewards = std::move(drawn);
}
