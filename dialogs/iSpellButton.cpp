// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellButton: the spell and its picture.
#include "dialogs/iSpellButton.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "kdmlib/iViewMgr.h"
#include "world/SpellTable.h"

// Shows a spell's icon on a plate, or an empty picture without a spell. It starts with no spell
// and without the enabled flag; SetSpell then keeps spell, enabled state and picture together.
iSpellButton::iSpellButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iButton(viewMgr, listener, rect, id, WIDF_VISIBLE)
{
}

void iSpellButton::SetSpell(int32_t spell)
{
    // Any invalid id becomes -1, so Paint can add the value to the first icon's sprite number.
    m_spell = IsSpellId(spell) ? spell : -1;
    SetEnabled(m_spell != -1);
    Invalidate();
}

void iSpellButton::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    if (m_spell == -1) {
        DrawSpriteCentered(surface, spr::SpellEmpty, rect, cSpriteOpaque);
        return;
    }
    DrawSpriteCentered(surface, spr::SpellPlate, rect, cSpriteOpaque);
    DrawSpriteCentered(surface, spr::SpellIcon + m_spell, rect, cSpriteOpaque);
}
