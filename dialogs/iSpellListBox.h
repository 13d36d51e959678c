// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellListBox: the spell book's list of spells, one row each with its school's icon, its name and its cost
// for the hero, faded when the hero lacks the spell points.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iListBox.h"

class iHero;

class iSpellListBox : public iListBox
{
public:
    static constexpr int32_t cRowHeight = 15;

    iSpellListBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    // Neither resets the content: the caller does once both are set.
    void SetHero(const iHero* hero) { m_hero = hero; }
    void SetSpells(const iDynArray<uint16_t>& spells) { m_spells = spells; }
    const iDynArray<uint16_t>& Spells() const { return m_spells; }
    // The spell of the selected row, -1 for none.
    int32_t SelectedSpell() const;

    void DrawBackground(const iRect& rect) override;
    void DrawItem(int32_t row, bool selected, const iRect& rect) override;
    int32_t RowHeight() const override { return cRowHeight; }
    int32_t ItemCount() const override { return static_cast<int32_t>(m_spells.GetSize()); }

private:
    iDynArray<uint16_t> m_spells;
    const iHero* m_hero = nullptr;
};

// The colour of spell names, levels and costs of a school 0-3.
uint16_t SchoolColour(int32_t school);
