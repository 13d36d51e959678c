// SPDX-License-Identifier: GPL-3.0-or-later
// iWitchHut: the skill it teaches and to whom.
#include "world/iWitchHut.h"

#include "shell/RandomUpTo.h"
#include "shell/iTextMgr.h"
#include "world/iGameSink.h"
#include "world/iHero.h"
#include "world/iHeroTemplate.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"

namespace {

constexpr int32_t cLeadership = 1;
constexpr int32_t cNecromancy = 9;

} // namespace

// Dialogs depend on interactive, but learning and remembering don't, so a computer hero gains the
// skill silently.
void iWitchHut::Activate(iHero& hero, bool interactive)
{
    const iString skillName = GameText(SecSkillNameText(m_taught));
    if (IsVisited(hero)) {
        if (interactive) {
            ShowMessage(hero, Name(), iString(GameText(587), skillName));
        }
    } else if (!hero.HasSecSkill(m_taught) && hero.Skills().GetCount() < uint32_t{SECSKILL_MAX}) {
        if (interactive) {
            Sink().ShowWitchHut(m_taught, FrameColour(hero));
        }
        // Level 0 is the basic level. The check above keeps the list free of duplicates and within
        // SECSKILL_MAX entries.
        hero.Skills().Add(m_taught, 0);
    } else if (interactive) {
        ShowMessage(hero, Name(), iString(GameText(588), skillName));
    }
    // Reached from every branch, so a hero turned away with a full skill list is remembered too.
    Remember(hero);
}

iString iWitchHut::TaughtName() const
{
    return GameText(SecSkillNameText(m_taught));
}

bool iWitchHut::CanTeach(int32_t id) const
{
    // Leadership (1) and Necromancy (9) pass this test; only the random draw excludes them.
    return id >= 0 && id < SECSKILL_COUNT;
}

void iWitchHut::DrawContents(const iRecordContext& context)
{
    // A witch hut never teaches Leadership or Necromancy.
    do {
        // Drawing again after a 1 or 9, instead of moving to a neighbouring id, favours no
        // remaining skill.
        m_taught = RandomUpTo(context.Random(), SECSKILL_COUNT);
    } while (m_taught == cLeadership || m_taught == cNecromancy);
}
