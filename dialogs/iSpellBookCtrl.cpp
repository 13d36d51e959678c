// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellBookCtrl: layout, filling, the information panel and the commands of the spell book.
#include "dialogs/iSpellBookCtrl.h"

#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/IconDraw.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpellButton.h"
#include "dialogs/iSpellInfoDlg.h"
#include "dialogs/iSpellListBox.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iTextMgr.h"
#include "world/iCombatSpell.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <algorithm>
#include <vector>

namespace {

// Lays out a spell book and keeps its list, tabs and information panel in step. A tab change is
// remembered in the hero and refills the list through Refresh; a list selection sets m_selected,
// which feeds the spell button, the panel and the outer listener. The constructor leaves the list
// unfilled, so Refresh must follow once the kind filter is set. The hero may be null, and -1
// stands for no spell.
constexpr int32_t cTabSprites[6] = {139, 131, 132, 133, 134, 140};
constexpr int32_t cNarrowListWidth = 140;
constexpr int32_t cWideFrom = 282;
constexpr uint16_t cWarningColour = 0xFB00;
constexpr uint16_t cDescriptionColour = 0xFFE0;
constexpr int32_t cLevelText = 53;    // "Level"
constexpr int32_t cCostText = 19;     // "Cost:"
constexpr int32_t cNoManaText = 155;  // "Not enogh mana to cast the spell."
constexpr int32_t cNoSpellText = 161; // "No spell selected"

// The schools a tab 0-4 shows, by school bit.
uint32_t SchoolMask(int32_t tab)
{
    // Tab 0 admits all four schools; tab 3 gives 1 << 2 = 4, which admits school 2 alone. The cast
    // tab must not come here.
    return tab == 0 ? 0xF : 1u << (tab - 1);
}

} // namespace

iSpellBookCtrl::iSpellBookCtrl(iViewMgr* viewMgr, iCmdListener* outer, const iRect& rect, uint32_t id, iHero* hero,
                               bool withCastTab)
    : iWidget(viewMgr, rect, WID_VIEW, id, WIDF_DEFAULT), m_hero(hero), m_outer(outer)
{
    const int32_t tabs = withCastTab ? 6 : 5;
    const int32_t w = rect.w, h = rect.h;
    int32_t d = w < cWideFrom ? cNarrowListWidth : w / 2;
    // Rounding down to a multiple of the tab count gives the tabs equal whole widths: 140 stays
    // 140 with five tabs and becomes 138 with six.
    d -= d % tabs;
    // The bar takes the last 15 pixels of the list part and the list ends one pixel before it.
    // Both stop 16 pixels above the bottom, leaving room for the 15-pixel tabs and a gap.
    m_scrollBar = new iGameScrollBar(viewMgr, this, iRect(d - 15, 0, 15, h - 16), id + cScrollBarOffset, 0);
    m_list = new iSpellListBox(viewMgr, this, iRect(0, 0, d - 16, h - 16), id);
    m_list->SetHero(hero);
    m_tabs = new iSegmentedCtrl(viewMgr, this, iRect(0, h - 15, d, 15), tabs, id + cTabsOffset);
    for (int32_t tab = 0; tab < tabs; ++tab) {
        m_tabs->AddItem(cTabSprites[tab]);
    }
    m_spellButton =
        new iSpellButton(viewMgr, this, iRect(d + (w - d - 5) / 2 - 25, 30, 61, 36), id + cSpellButtonOffset);
    AddChild(m_scrollBar);
    AddChild(m_list);
    AddChild(m_tabs);
    AddChild(m_spellButton);
    m_list->AttachScrollBar(m_scrollBar);
    // RememberedTab reads the hero, so it may only be called when there is one.
    if (hero) {
        m_tabs->SetSelected(RememberedTab());
    }
}

int32_t iSpellBookCtrl::TabCount() const
{
    return m_tabs->ItemCount();
}

int32_t iSpellBookCtrl::ListWidth() const
{
    return m_tabs->GetSize().w;
}

int32_t iSpellBookCtrl::RememberedTab() const
{
    const int32_t tab = m_hero->GetSpellBookPage();
    // A hero who last looked at tab 5 gets tab 0 in a book that has only five tabs.
    return tab >= 0 && tab < TabCount() ? tab : cAllSchoolsTab;
}

void iSpellBookCtrl::SetHero(iHero* hero)
{
    m_hero = hero;
    m_list->SetHero(hero);
    // The old rows are cleared here because Refresh returns early without a hero and would leave
    // them standing.
    m_list->SetSpells({});
    if (hero) {
        m_tabs->SetSelected(RememberedTab());
    }
    Refresh();
}

void iSpellBookCtrl::Refresh()
{
    if (!m_hero) {
        return;
    }
    const iSpellBook& book = m_hero->SpellBook();
    const int32_t tab = m_tabs->GetSelected();
    std::vector<uint16_t> taken;
    for (uint16_t spell : tab == cCastTab ? book.Cast() : book.Known()) {
        // The id is checked before it is used as an index into gSpellDesc.
        if (!IsSpellId(spell)) {
            continue;
        }
        const iSpellDesc& desc = gSpellDesc[spell];
        // A spell must pass the kind filter on every tab; the school test is skipped on the cast
        // tab, which mixes schools.
        if ((m_kinds & (1 << desc.kind)) && (tab == cCastTab || (SchoolMask(tab) & (1u << desc.school)))) {
            taken.push_back(spell);
        }
    }
    // By level; spells of one level keep the book's order.
    std::stable_sort(taken.begin(), taken.end(),
                     [](uint16_t a, uint16_t b) { return gSpellDesc[a].level < gSpellDesc[b].level; });
    iDynArray<uint16_t> rows;
    for (uint16_t spell : taken) {
        rows.PushBack(spell);
    }
    m_list->SetSpells(rows);
    m_list->ResetContent();
}

void iSpellBookCtrl::SelectNext()
{
    m_list->SelectNext();
}

void iSpellBookCtrl::SelectPrev()
{
    m_list->SelectPrev();
}

void iSpellBookCtrl::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    if (sender == m_tabs) {
        if (m_hero) {
            m_hero->SetSpellBookPage(m_tabs->GetSelected());
        }
        Refresh();
    } else if (sender == m_spellButton) {
        // The check for -1 must come before the cast, which would turn it into 65535.
        if (code == CMD_TAP && m_selected != -1) {
            const uint16_t spell = static_cast<uint16_t>(m_selected);
            // Without a hero or an owner the frame colour is -1.
            const int32_t colour = m_hero && m_hero->GetOwner() ? m_hero->GetOwner()->GetId() : -1;
            iSpellInfoDlg(m_viewMgr, m_selected, GetSpellMastery(spell, m_hero), colour).DoModal();
        }
    } else if (sender == m_list && (code == CMD_SEL_CHANGED || code == CMD_SEL_DOUBLE_TAP)) {
        // The selection is stored before the outer listener is called, so a listener that asks
        // GetSpell gets the new spell.
        m_selected = m_list->SelectedSpell();
        m_spellButton->SetSpell(m_selected);
        Invalidate();
        if (m_outer) {
            m_outer->OnCommand(sender, code, param);
        }
    }
}

void iSpellBookCtrl::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect c = GetScreenRect();
    const iRect tabs = m_tabs->GetRect();
    iRect tabFrame(c.x + tabs.x, c.y + tabs.y, tabs.w, tabs.h);
    tabFrame.Inflate(1);
    surface.FrameRect(tabFrame, clr::Black);

    // The panel begins 4 pixels right of the tabs and reaches one pixel beyond the control at the
    // top, right and bottom, so its frame lies just outside those edges.
    iRect panel(c.x + tabs.x + tabs.w + 4, c.y - 1, c.w - (tabs.x + tabs.w + 3), c.h + 2);
    surface.FrameRect(panel, clr::Black);
    iRect inside = panel;
    inside.Deflate(1);
    surface.ShadeRect(inside);
    panel.Deflate(3);
    DrawPanel(surface, panel);
}

// The checks run in order: no selection, too few spell points, then the spell's own description.
// Without a hero the points are not checked, and a spell that is not a combat spell gives an empty
// string.
iString iSpellBookCtrl::Explanation() const
{
    if (m_selected == -1) {
        return GameText(cNoSpellText);
    }
    const uint16_t spell = static_cast<uint16_t>(m_selected);
    if (m_hero && m_hero->GetSpellPoints() < GetSpellCost(spell, m_hero)) {
        return GameText(cNoManaText);
    }
    const std::unique_ptr<iSpell> object = MakeSpell(spell);
    const auto* combat = DynamicCast<iCombatSpell>(object.get());
    return combat ? combat->Describe(m_hero) : iString();
}

// q is a copy that shrinks from the top as rows are drawn, so each row starts where the last one
// ended.
void iSpellBookCtrl::DrawPanel(iDib& surface, iRect q) const
{
    const iTextStyle warning{style::SmallFont, cWarningColour, clr::Black, 255};
    if (m_selected == -1) {
        gTextComposer.DrawWrapped(warning, surface, Explanation(), q);
        return;
    }
    const uint16_t spell = static_cast<uint16_t>(m_selected);
    const iSpellDesc& desc = gSpellDesc[spell];
    const uint16_t colour = SchoolColour(desc.school);
    const iTextStyle name{style::StandardFont, colour, clr::Black, 255};
    const iTextStyle line{style::SmallFont, colour, clr::Black, 255};
    auto drawLine = [&](const iTextStyle& textStyle, const iString& text, int32_t down) {
        gTextComposer.DrawText(textStyle, surface, q.Point(), gTextComposer.Ellipsize(text, textStyle, q.w), q,
                               AlignTop);
        q.y += down;
        q.h -= down;
    };
    drawLine(name, GameText(SpellNameText(spell)), 13);
    // Levels are stored from 0 and shown from 1. The step of 56 clears the spell button: q starts
    // at 2, so the next row is at 2 + 13 + 56 = 71, below the button's end at 66.
    drawLine(line, iString(u"%s: %d", GameText(cLevelText), desc.level + 1), 56);
    DrawSchoolMastery(surface, q, spell, m_hero);
    q.y += 12;
    q.h -= 12;
    const int32_t cost = GetSpellCost(spell, m_hero);
    drawLine(line, iString(u"%s %d", GameText(cCostText), cost), 20);
    // This is the opposite of the test in Explanation, so the warning colour and the warning text
    // appear together. Exactly enough points counts as affordable.
    const bool affordable = !m_hero || m_hero->GetSpellPoints() >= cost;
    gTextComposer.DrawWrapped(affordable ? iTextStyle{style::SmallFont, cDescriptionColour, clr::Black, 255} : warning,
                              surface, Explanation(), q);
}
