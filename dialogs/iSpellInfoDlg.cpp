// SPDX-License-Identifier: GPL-3.0-or-later
// iSpellInfoDlg: the spell's texts and its picture on its plate.
#include "dialogs/iSpellInfoDlg.h"

#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"

#include <algorithm>

namespace {

// Shows a spell's name and description as a message, with its picture below. This height is given
// to the base class and added again in GetContentSize, so both use the same value.
constexpr int32_t cPictureRoom = 46;

} // namespace

// Mastery is clamped to 0 to 3 before it selects the description, so a value of 5 shows the text
// for 3.
iSpellInfoDlg::iSpellInfoDlg(iViewMgr* viewMgr, int32_t spell, int32_t mastery, int32_t frameColour)
    : iMessageDlg(viewMgr, GameText(SpellNameText(spell)), GameText(SpellDescText(spell, std::clamp(mastery, 0, 3))),
                  frameColour, style::Title, style::Text, cPictureRoom),
      m_spell(spell)
{
}

iSize iSpellInfoDlg::GetContentSize() const
{
    const iSize message = MessageSize();
    return {message.w, message.h + cPictureRoom};
}

void iSpellInfoDlg::DrawContent(const iRect& content)
{
    DrawMessage(content);
    // The picture is placed from the bottom centre, so it stays put whatever the text's height.
    const int32_t cx = content.x + content.w / 2, bottom = content.y + content.h;
    gSpriteMgr.Draw(spr::SpellPlate, Surface(), iPoint(cx - 30, bottom - 62));
    gSpriteMgr.Draw(static_cast<uint32_t>(spr::SpellIcon + m_spell), Surface(), iPoint(cx - 15, bottom - 55));
}
