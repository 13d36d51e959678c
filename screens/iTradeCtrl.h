// SPDX-License-Identifier: GPL-3.0-or-later
// iTradeCtrl: the marketplace: the resource to give on the left, the one to get on the right, the number of
// lots on a slider (or the most at once) and the Trade button.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iWidget.h"
#include "screens/TradeRate.h"
#include "world/iResourceSet.h"

#include <array>

class iButton;
class iCastle;
class iGameScrollBar;
class iTradeResButton;

class iTradeCtrl final : public iWidget, public iCmdListener
{
public:
    static constexpr uint32_t cSlider = 100;
    static constexpr uint32_t cMaximum = 101;
    static constexpr uint32_t cTrade = 102;
    static constexpr uint32_t cFirstGive = 201; // + resource
    static constexpr uint32_t cFirstGet = 211;  // + resource

    iTradeCtrl(iViewMgr* viewMgr, const iRect& rect, uint32_t id);

    // Trades for the castle's owner: the market count, the amounts and no selection.
    void SetCastle(iCastle* castle);

    int32_t GetMarkets() const { return m_markets; }
    int32_t GetGive() const { return m_give; }
    int32_t GetGet() const { return m_get; }
    // The rate of the selected pair; only while both are selected and differ.
    iTradeRate GetRate() const { return TradeRate(m_give, m_get, m_markets); }
    iTradeResButton& GiveButton(int32_t resource) const { return *m_giveButtons[static_cast<size_t>(resource)]; }
    iTradeResButton& GetButton(int32_t resource) const { return *m_getButtons[static_cast<size_t>(resource)]; }
    iGameScrollBar& Slider() const { return *m_slider; }
    iButton& MaximumButton() const { return *m_maximum; }
    iButton& TradeButton() const { return *m_trade; }

    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;
    void Paint() override;

private:
    // The give buttons show the kingdom's amounts.
    void ShowAmounts();
    // The get buttons show the rates for the give selection.
    void UpdateRates();
    // The rates, then the slider's lots for the selected pair, all at 0.
    void Refresh();
    void UpdateTradeButton();
    void Select(std::array<iTradeResButton*, RES_COUNT>& buttons, int32_t& selection, int32_t resource);
    void Trade();
    iResourceSet* Stock() const;

    iCastle* m_castle = nullptr;
    int32_t m_markets = 0;
    int32_t m_give = -1;
    int32_t m_get = -1;
    iButton* m_trade;
    iButton* m_maximum;
    iGameScrollBar* m_slider;
    std::array<iTradeResButton*, RES_COUNT> m_giveButtons{};
    std::array<iTradeResButton*, RES_COUNT> m_getButtons{};
};
