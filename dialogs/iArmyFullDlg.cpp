// SPDX-License-Identifier: GPL-3.0-or-later
// iArmyFullDlg: the offered stack above the hero's army, and the line that asks for room.
#include "dialogs/iArmyFullDlg.h"

#include "dialogs/TextStyles.h"
#include "shell/iTextMgr.h"

namespace {

constexpr int32_t cMakeRoomText = 140; // "Make room for the %s in your army."

} // namespace

iArmyFullDlg::iArmyFullDlg(iViewMgr* viewMgr, iHero& hero, const iArmyStack& offered)
    : iArmyPairDlg(viewMgr, hero),
      m_message(GameText(cMakeRoomText), GameText(CreatureText(offered.type, iCreatureForm::Plural)))
{
    m_offer.SetStack(0, offered.type, offered.count);
}

void iArmyFullDlg::OnCreate()
{
    const iRect client = GetClientRect();
    AddBars(iRect(client.x + 257, client.y + 20, 20, 71), cSplit, client.y + 56, iSize(35, 35), m_offer);
}

void iArmyFullDlg::DrawContent(const iRect& content)
{
    const iRect line(content.x, content.y, content.w, 15);
    gTextComposer.DrawText(style::Value, Surface(), line.Point(),
                           gTextComposer.Ellipsize(m_message, style::Value, line.w), line, AlignTop);
}
