// SPDX-License-Identifier: GPL-3.0-or-later
// iShrine: the spell it teaches and who may learn it.
#include "world/iShrine.h"

#include "shell/iTextMgr.h"
#include "world/SpellTable.h"
#include "world/iArmy.h"
#include "world/iGameSink.h"
#include "world/iHero.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"
#include "world/iVisitTemplate.h"

int32_t PickOneSpell(uint32_t& random, uint32_t masks)
{
    iDynArray<uint16_t> spells;
    return PickRandomSpells(random, spells, masks, 1) > 0 ? spells[0] : -1;
}

void iShrine::Activate(iHero& hero, bool interactive)
{
    // The template's text ends where the spell's name follows in quotes.
    iString text = FirstText();
    text.AppendFormat(u"\"%s\".", GameText(SpellNameText(m_taught)));
    if (hero.CanLearnSpell(static_cast<uint16_t>(m_taught))) {
        if (interactive) {
            Sink().ShowPictureMessage(Name(), text, cSpellSprite + m_taught, FrameColour(hero));
        }
        hero.LearnSpell(static_cast<uint16_t>(m_taught), false);
    } else if (interactive) {
        // The refusal begins with its own space.
        ShowMessage(hero, Name(), text.Concat(GameText(585)));
    }
    Remember(hero);
}

iString iShrine::TaughtName() const
{
    return GameText(SpellNameText(m_taught));
}

bool iShrine::CanTeach(int32_t id) const
{
    return IsSpellId(id);
}

void iShrine::DrawContents(const iRecordContext& context)
{
    const int32_t level = VisitParams<VK_SHRINE>(*m_template).spellLevel;
    m_taught = PickOneSpell(context.Random(), 0x03 | (1u << level) << 8 | 0x0Fu << 16);
}
