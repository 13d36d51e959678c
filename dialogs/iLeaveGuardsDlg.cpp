// SPDX-License-Identifier: GPL-3.0-or-later
// iLeaveGuardsDlg: the guards above the hero's army under their title.
#include "dialogs/iLeaveGuardsDlg.h"

#include "dialogs/TextStyles.h"
#include "shell/iTextMgr.h"
#include "world/iOwnable.h"

namespace {

// Sets up the exchange of creatures between a hero and a construction. OnCreate hands the
// construction's guards to the bars of iArmyPairDlg, which already has the hero, and DrawContent
// adds the title. The construction is held by reference and must outlive the dialog.
constexpr int32_t cLeaveGuardsText = 56; // "Leave Guards"

} // namespace

iLeaveGuardsDlg::iLeaveGuardsDlg(iViewMgr* viewMgr, iHero& hero, iOwnable& construction)
    : iArmyPairDlg(viewMgr, hero), m_construction(construction)
{
}

void iLeaveGuardsDlg::OnCreate()
{
    const iRect client = GetClientRect();
    AddBars(iRect(client.x + 257, client.y + 20, 18, 69), cSplit, client.y + 55, iSize(35, 34),
            m_construction.Guards());
}

void iLeaveGuardsDlg::DrawContent(const iRect& content)
{
    const iRect line(content.x, content.y, content.w, 15);
    gTextComposer.DrawText(style::Title, Surface(), line.Point(), GameText(cLeaveGuardsText), line, AlignCenter);
}
