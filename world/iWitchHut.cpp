// SPDX-License-Identifier: GPL-3.0-or-later
// iWitchHut: the skill it teaches, what its players know, and its state.
#include "world/iWitchHut.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/VisitorLists.h"
#include "world/iGameSink.h"
#include "world/iHero.h"
#include "world/iHeroTemplate.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"

namespace {

constexpr int32_t cLeadership = 1;
constexpr int32_t cNecromancy = 9;

} // namespace

void iWitchHut::Activate(iHero& hero, bool interactive)
{
    const iString skillName = GameText(SecSkillNameText(m_skill));
    if (IsVisited(hero)) {
        if (interactive) {
            ShowMessage(hero, Name(), iString(GameText(587), skillName));
        }
    } else if (!hero.HasSecSkill(m_skill) && hero.Skills().GetCount() < uint32_t{SECSKILL_MAX}) {
        if (interactive) {
            Sink().ShowWitchHut(m_skill, FrameColour(hero));
        }
        hero.Skills().Add(m_skill, 0);
    } else if (interactive) {
        ShowMessage(hero, Name(), iString(GameText(588), skillName));
    }
    Remember(hero);
}

iString iWitchHut::TaughtName() const
{
    return GameText(SecSkillNameText(m_skill));
}

bool iWitchHut::SaveState(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint8_t>(m_skill));
    return WritePlayerList(stream, m_players);
}

bool iWitchHut::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    uint8_t skill = 0;
    if (!stream.ReadValue(skill) || skill >= SECSKILL_COUNT || !ReadPlayerList(stream, m_players, context.playerMask)) {
        return false;
    }
    m_skill = skill;
    return true;
}

void iWitchHut::DrawContents(const iRecordContext& context)
{
    // A witch hut never teaches Leadership or Necromancy.
    do {
        m_skill = RandomUpTo(context.Random(), SECSKILL_COUNT);
    } while (m_skill == cLeadership || m_skill == cNecromancy);
}
