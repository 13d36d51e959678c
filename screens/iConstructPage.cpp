// SPDX-License-Identifier: GPL-3.0-or-later
// iConstructPage: the layout, the selection and the Build command.
#include "screens/iConstructPage.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iBuildingInfoPanel.h"
#include "screens/iBuildingListBox.h"
#include "screens/iCastleView.h"
#include "world/iCastle.h"

namespace {

constexpr iRect cPanelRect{3, 3, 174, 176};
constexpr iRect cListRect{181, 3, 120, 176};
constexpr iRect cScrollBarRect{302, 4, 15, 174};
// One pixel larger than the scroll bar on each side, leaving room for the bevel that Paint draws
// round it.
constexpr iRect cScrollFrame{301, 3, 17, 176};

} // namespace

// The page listens to the panel and the list, whose ids OnCommand tells apart. The scroll bar gets
// no listener, as it works with the list it is attached to.
iConstructPage::iConstructPage(iViewMgr* viewMgr, iCastleView& view)
    : iCastlePage(viewMgr), m_view(view), m_panel(new iBuildingInfoPanel(viewMgr, this, cPanelRect)),
      m_list(new iBuildingListBox(viewMgr, this, cListRect, cList)),
      m_scrollBar(new iGameScrollBar(viewMgr, nullptr, cScrollBarRect, cScrollBar, 0))
{
    AddChild(m_panel);
    AddChild(m_list);
    AddChild(m_scrollBar);
    m_list->AttachScrollBar(m_scrollBar);
}

// A null castle empties the page: the panel gets no buildings and index -1. With a castle the
// first building is selected.
void iConstructPage::SetCastle(iCastle* castle)
{
    iCastlePage::SetCastle(castle);
    m_list->SetCastle(castle);
    m_list->ResetContent();
    m_panel->SetBuildings(castle ? &castle->Buildings() : nullptr, castle ? 0 : -1);
    UpdateBuildButton();
}

void iConstructPage::Activate()
{
    if (m_castle) {
        // The states are brought up to date first, because the button's state is derived from
        // them.
        m_castle->UpdateBuildStates();
    }
    UpdateBuildButton();
}

void iConstructPage::UpdateBuildButton()
{
    const iBuilding* building = m_panel->GetBuilding();
    m_panel->BuildButton().SetEnabled(building && building->GetState() == BS_AVAILABLE);
    m_panel->BuildButton().Invalidate();
    m_panel->Invalidate();
}

void iConstructPage::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    switch (sender->GetId()) {
    case cList:
        if (code != CMD_SEL_CHANGED) {
            return;
        }
        if (m_castle) {
            // The list reports the selected row, which serves directly as the panel's building
            // index.
            m_panel->SetIndex(param);
        } else {
            m_panel->SetBuildings(nullptr, 0);
        }
        UpdateBuildButton();
        break;
    case iBuildingInfoPanel::cBuild:
        // An index of -1 means no selection and would turn into a huge number in the cast below.
        if (m_castle && m_panel->GetIndex() >= 0) {
            m_castle->BuildByIndex(static_cast<uint32_t>(m_panel->GetIndex()));
        }
        // Building changes the state of the selected entry, so the button, the castle view's tabs
        // and the page are refreshed after it.
        UpdateBuildButton();
        m_view.UpdatePageTabs();
        Invalidate();
        break;
    default:
        break;
    }
}

void iConstructPage::Paint()
{
    iCastlePage::Paint();
    const iPoint origin = GetScreenPos();
    // The frame is given relative to the page, so the page's screen position is added.
    DrawBevel(m_viewMgr->GetSurface(), iRect(origin + cScrollFrame.Point(), cScrollFrame.Size()), BLOOK_PRESSED);
}
