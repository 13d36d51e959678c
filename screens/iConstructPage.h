// SPDX-License-Identifier: GPL-3.0-or-later
// iConstructPage: the castle screen's construction page: the list of the castle's buildings, coloured by
// state, and the panel on the selected one with its Build button.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "screens/iCastlePage.h"

class iBuildingInfoPanel;
class iBuildingListBox;
class iCastleView;
class iGameScrollBar;

class iConstructPage final : public iCastlePage, public iCmdListener
{
public:
    static constexpr uint32_t cList = 111;
    static constexpr uint32_t cScrollBar = 112;

    // The castle view's tabs follow what is built here.
    iConstructPage(iViewMgr* viewMgr, iCastleView& view);

    void SetCastle(iCastle* castle) override;
    // The states may have changed since the page was last shown.
    void Activate() override;
    // Build is enabled exactly while the selected building can be built now.
    void UpdateBuildButton();

    iBuildingListBox& List() const { return *m_list; }
    iBuildingInfoPanel& Panel() const { return *m_panel; }

    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;
    void Paint() override;

private:
    iCastleView& m_view;
    iBuildingInfoPanel* m_panel;
    iBuildingListBox* m_list;
    iGameScrollBar* m_scrollBar;
};
