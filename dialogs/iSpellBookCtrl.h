// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellBookCtrl: a hero's spell book: on the left the spells of the tab chosen below them (all schools, one
// school, or in battle those cast before), by spell level; on the right the selected spell's name, level, the
// hero's mastery of its school, its cost and what it does, with a button that explains it. The hero screen
// hosts it to browse the book, the spell casting dialog to choose a spell on the map or in battle.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iString.h"
#include "kdmlib/iWidget.h"

class iDib;
class iGameScrollBar;
class iHero;
class iSegmentedCtrl;
class iSpellButton;
class iSpellListBox;

// Which spells a book shows, by kind (bit k admits kind k).
enum iSpellKindMask : int32_t
{
    SKM_MAP = 1,    // adventure-map spells
    SKM_BATTLE = 2, // combat spells
    SKM_ALL = 3
};

class iSpellBookCtrl : public iWidget, public iCmdListener
{
public:
    // The tabs: every school, the four schools, and the spells cast before.
    static constexpr int32_t cAllSchoolsTab = 0;
    static constexpr int32_t cCastTab = 5;
    // Command ids of the children, from the control's own id.
    static constexpr uint32_t cScrollBarOffset = 1;
    static constexpr uint32_t cTabsOffset = 10;
    static constexpr uint32_t cSpellButtonOffset = 20;

    // The outer listener (may be null) hears the list's selection changes and double taps, with the list as
    // sender. With the cast tab the book has six tabs, else five. The host then sets the kind filter and calls
    // Refresh.
    iSpellBookCtrl(iViewMgr* viewMgr, iCmdListener* outer, const iRect& rect, uint32_t id, iHero* hero,
                   bool withCastTab);

    void SetKindFilter(int32_t mask) { m_kinds = mask; }
    // Shows another hero's book (null: none), on the tab the hero showed last.
    void SetHero(iHero* hero);
    // Fills the list from the hero's book with the kind filter and the tab; the first row is then selected.
    void Refresh();
    void SelectNext();
    void SelectPrev();
    // The selected spell, -1 for none.
    int32_t GetSpell() const { return m_selected; }
    iHero* GetHero() const { return m_hero; }

    const iSpellListBox& List() const { return *m_list; }
    const iSegmentedCtrl& Tabs() const { return *m_tabs; }
    int32_t TabCount() const;
    // The width of the list part with its tabs.
    int32_t ListWidth() const;
    // What the panel says under the selected spell's cost: the warning when the hero lacks the spell points,
    // else what the spell does (combat spells only); "No spell selected" without a selection.
    iString Explanation() const;

    // The frames and the information panel; the children draw themselves over them.
    void Paint() override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    // The hero's remembered tab, or the first one when this book has no such tab.
    int32_t RememberedTab() const;
    void DrawPanel(iDib& surface, iRect panel) const;

    iSpellListBox* m_list;
    iGameScrollBar* m_scrollBar;
    iSpellButton* m_spellButton;
    iSegmentedCtrl* m_tabs;
    int32_t m_kinds = SKM_ALL;
    int32_t m_selected = -1;
    iHero* m_hero;
    iCmdListener* m_outer;
};
