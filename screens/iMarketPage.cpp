// SPDX-License-Identifier: GPL-3.0-or-later
// iMarketPage: the page around the trade control.
#include "screens/iMarketPage.h"

#include "screens/iTradeCtrl.h"

namespace {

constexpr iRect cTradeRect{5, 5, 310, 200};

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
