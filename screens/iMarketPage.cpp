// SPDX-License-Identifier: GPL-3.0-or-later
// iMarketPage: the page around the trade control.
#include "screens/iMarketPage.h"

#include "screens/iTradeCtrl.h"

namespace {

// To the page's bottom: the control's last row of buttons ends 171 pixels down.
constexpr iRect cTradeRect{5, 5, 310, iCastlePage::cRect.h - 5};

} // namespace

iMarketPage::iMarketPage(iViewMgr* viewMgr)
    : iCastlePage(viewMgr), m_trade(new iTradeCtrl(viewMgr, cTradeRect, cTradeCtrl))
{
    AddChild(m_trade);
}

void iMarketPage::SetCastle(iCastle* castle)
{
    iCastlePage::SetCastle(castle);
    m_trade->SetCastle(castle);
    Invalidate();
}
