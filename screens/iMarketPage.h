// SPDX-License-Identifier: GPL-3.0-or-later
// iMarketPage: the castle screen's marketplace page, offered while the castle's Marketplace is built.
#pragma once

#include "screens/iCastlePage.h"

class iTradeCtrl;

class iMarketPage final : public iCastlePage
{
public:
    static constexpr uint32_t cTradeCtrl = 100;

    explicit iMarketPage(iViewMgr* viewMgr);

    void SetCastle(iCastle* castle) override;
    // Selections and the slider start afresh each time the page is shown.
    void Activate() override { SetCastle(m_castle); }

    iTradeCtrl& Trade() const { return *m_trade; }

private:
    iTradeCtrl* m_trade;
};
