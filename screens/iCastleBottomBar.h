// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleBottomBar: the castle screen's bottom bar: the castle button, the page tabs and the back button.
#pragma once

#include "kdmlib/iWidget.h"

class iCastle;
class iCastleButton;
class iCmdListener;
class iSegmentedCtrl;

class iCastleBottomBar final : public iWidget
{
public:
    static constexpr uint32_t cId = 0x10028;
    static constexpr uint32_t cCastleButton = 150;
    static constexpr uint32_t cPageTabs = 103;
    static constexpr uint32_t cBack = 0x10131;

    // The buttons and tabs report to the listener; the tabs have one segment a page.
    iCastleBottomBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect);

    // The bar and its castle button show the castle.
    void SetCastle(iCastle* castle);
    iCastle* GetCastle() const { return m_castle; }
    iSegmentedCtrl& PageTabs() const { return *m_tabs; }
    iCastleButton& CastleButton() const { return *m_castleButton; }
    void Paint() override;

private:
    iCastle* m_castle = nullptr;
    iCastleButton* m_castleButton;
    iSegmentedCtrl* m_tabs;
};
