// SPDX-License-Identifier: GPL-3.0-or-later
// iShrine: the spell it teaches, what its players know, and its state.
#include "world/iShrine.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/SpellTable.h"
#include "world/VisitorLists.h"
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
    text.AppendFormat(u"\"%s\".", GameText(SpellNameText(m_spell)));
    if (hero.CanLearnSpell(static_cast<uint16_t>(m_spell))) {
        if (interactive) {
            Sink().ShowPictureMessage(Name(), text, cSpellSprite + m_spell, FrameColour(hero));
        }
        hero.LearnSpell(static_cast<uint16_t>(m_spell), false);
    } else if (interactive) {
        // The refusal begins with its own space.
        ShowMessage(hero, Name(), text.Concat(GameText(585)));
    }
    Remember(hero);
}

iString iShrine::TaughtName() const
{
    return GameText(SpellNameText(m_spell));
}

bool iShrine::SaveState(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint16_t>(m_spell));
    return WritePlayerList(stream, m_players);
}

bool iShrine::LoadState(iDynBuffer& stream, const iRecordContext& context)
{
    uint16_t spell = 0;
    if (!stream.ReadValue(spell) || !IsSpellId(spell) || !ReadPlayerList(stream, m_players, context.playerMask)) {
        return false;
    }
    m_spell = spell;
    return true;
}

void iShrine::DrawContents(const iRecordContext& context)
{
    const int32_t level = VisitParams<VK_SHRINE>(*m_template).spellLevel;
    m_spell = PickOneSpell(context.Random(), 0x03 | (1u << level) << 8 | 0x0Fu << 16);
}
