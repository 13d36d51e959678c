// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellListBox: drawing the rows of spells.
#include "dialogs/iSpellListBox.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"
#include "world/iSpell.h"

namespace {

// Draws the spell list's rows and supplies the school colours, which the spell book's panel uses
// too. A row shows the school's symbol, the spell's name and its cost for the current hero, so
// rows stay blank without a hero.
constexpr uint16_t cSchoolColours[SPELL_SCHOOL_COUNT] = {0x95F8, 0x8F4D, 0xE4F3, 0x84BF};
constexpr uint8_t cUnaffordableAlpha = 128;

} // namespace

uint16_t SchoolColour(int32_t school)
{
    // A school outside the table gets white instead of reading past its end.
    return school >= 0 && school < SPELL_SCHOOL_COUNT ? cSchoolColours[school] : clr::White;
}

iSpellListBox::iSpellListBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iListBox(viewMgr, listener, rect, id)
{
}

int32_t iSpellListBox::SelectedSpell() const
{
    const int32_t row = GetSelection();
    // The selection is checked against the item count, so an empty list or no selection gives -1.
    return row >= 0 && row < ItemCount() ? m_spells[uint32_t(row)] : -1;
}

void iSpellListBox::DrawBackground(const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    surface.ShadeRect(rect);
    iRect inner = rect;
    inner.Deflate(1);
    surface.FrameRect(inner, clr::Black);
}

void iSpellListBox::DrawItem(int32_t row, bool selected, const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    if (selected) {
        gSpriteMgr.DrawTiled(spr::ButtonTile, surface, rect);
        DrawBevel(surface, rect, 0);
    }
    iRect r = rect;
    r.Deflate(2);
    // Cost and spell points both need the hero, so only the selection's background is drawn
    // without one.
    if (!m_hero) {
        return;
    }
    const uint16_t spell = m_spells[uint32_t(row)];
    const int32_t school = gSpellDesc[spell].school;
    const int32_t cost = GetSpellCost(spell, m_hero);
    gSpriteMgr.Draw(static_cast<uint32_t>(spr::SchoolLit + school), surface, r.Point());
    // A spell that costs more than the hero's points is drawn at alpha 128, about half strength;
    // an equal cost stays at 255.
    const iTextStyle text{style::SmallFont, SchoolColour(school), clr::Black,
                          m_hero->GetSpellPoints() < cost ? cUnaffordableAlpha : uint8_t(255)};
    // The first 12 pixels are left to the school's symbol, and the caption is shortened to the
    // remaining width.
    const iRect line(r.x + 12, r.y, r.w - 12, r.h);
    const iString caption = iString(u"%s (%d)", GameText(SpellNameText(spell)), cost);
    gTextComposer.DrawText(text, surface, line.Point(), gTextComposer.Ellipsize(caption, text, line.w), line,
                           AlignLeft);
}
