// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellButton: a spell's icon on its plate as a button (the mage guild's shelves, the spell book).
#pragma once

#include "kdmlib/iButton.h"

class iSpellButton : public iButton
{
public:
    iSpellButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    // A spell id 0-44, or -1 for none; the button is enabled exactly while it shows a spell.
    void SetSpell(int32_t spell);
    int32_t GetSpell() const { return m_spell; }
    void Paint() override;

private:
    int32_t m_spell = -1;
};
