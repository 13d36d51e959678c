// SPDX-License-Identifier: GPL-3.0-or-later
// iDwellingBar: filling the buttons and recruiting.
#include "screens/iDwellingBar.h"

#include "dialogs/iRecruitDlg.h"
#include "screens/iDwellingButton.h"
#include "world/iBldDwelling.h"
#include "world/iCastle.h"
#include "world/iPlayer.h"

namespace {

constexpr int32_t cColumns = 3;
constexpr iSize cButtonSize{106, 53};
// One pixel more than the button size in each direction, which leaves a line between neighbours
// for their outlines.
constexpr iSize cPitch{107, 54};

} // namespace

iDwellingBar::iDwellingBar(iViewMgr* viewMgr, const iRect& rect, uint32_t id)
    : iWidget(viewMgr, rect, WID_VIEW, id, WIDF_DEFAULT)
{
    for (int32_t k = 0; k < cButtons; ++k) {
        // Buttons fill row by row: button 4 is in column 1 of row 1, at (107, 54).
        const iPoint at(cPitch.w * (k % cColumns), cPitch.h * (k / cColumns));
        auto* button = new iDwellingButton(viewMgr, this, iRect(at, cButtonSize), cFirstButton + uint32_t(k));
        m_buttons[static_cast<size_t>(k)] = button;
        AddChild(button);
    }
}

// Packs the built dwellings into the buttons from the first on, without gaps, so a button's index
// is not the building's index. Dwellings beyond the last button are skipped, and a null castle
// empties the whole bar.
void iDwellingBar::Fill(iCastle* castle)
{
    m_castle = castle;
    size_t next = 0;
    if (castle) {
        for (iBuilding* building : castle->Buildings()) {
            auto* dwelling = DynamicCast<iBldDwelling>(building);
            if (dwelling && dwelling->IsBuilt() && next < m_buttons.size()) {
                m_buttons[next++]->SetDwelling(dwelling);
            }
        }
    }
    for (; next < m_buttons.size(); ++next) {
        m_buttons[next]->SetDwelling(nullptr);
    }
}

void iDwellingBar::OnCommand(iWidget* sender, int32_t, int32_t)
{
    const uint32_t id = sender->GetId();
    // The range check keeps the subtraction below within the array: id 52 is button 2.
    if (!m_castle || id < cFirstButton || id >= cFirstButton + cButtons) {
        return;
    }
    iBldDwelling* dwelling = m_buttons[id - cFirstButton]->GetDwelling();
    iPlayer* owner = m_castle->GetOwnerPlayer();
    if (!dwelling || !owner) {
        return;
    }
    // The dialog works on a local copy of the stock. The count goes back to the dwelling on OK
    // alone, so cancelling leaves it as it was.
    iArmyStack stock{dwelling->GetCreature(), dwelling->GetAvailable()};
    iRecruitDlg dialog(m_viewMgr, &stock, &m_castle->Garrison(), *owner);
    if (dialog.DoModal() == DRC_OK) {
        dwelling->SetAvailable(stock.count);
    }
}
