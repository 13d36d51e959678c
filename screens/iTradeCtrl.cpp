// SPDX-License-Identifier: GPL-3.0-or-later
// iTradeCtrl: the layout, the rates shown, the slider's lots and the trade.
#include "screens/iTradeCtrl.h"

#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iTradeResButton.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iPlayer.h"

#include <algorithm>

namespace {

// Lets the castle's owner swap one resource for another in whole lots. Choosing a resource on
// either side goes through Select to Refresh, which works out the rates and how many lots the
// stock allows, and sets the slider back to 0. Moving the slider or pressing Maximum enables the
// Trade button, and Trade changes the owner's stock directly. SetCastle starts everything afresh
// and also runs after a trade, so the selection is cleared each time. In m_give and m_get, -1
// stands for no selection.
constexpr iSize cCell{44, 40};
// Where each resource's give button lies; its get button lies a half width further right, but for gold,
// which stands in the right column there.
constexpr iPoint cGiveAt[RES_COUNT] = {
    {11, 98},  // gold
    {101, 16}, // ore
    {11, 16},  // wood
    {56, 16},  // mercury
    {101, 57}, // gems
    {56, 57},  // crystal
    {11, 57},  // sulfur
};
// Ore at 101 lands at 256 this way, the same column that gold's get button uses.
constexpr int32_t cGetOffset = 155;
constexpr iPoint cGetGoldAt{256, 98};

constexpr iRect cSliderRect{67, 136, 176, 15};
constexpr iRect cMaximumRect{100, 156, 50, 15};
constexpr int32_t cMaximumSprite = 65;
constexpr iRect cTradeRect{160, 156, 50, 15};
constexpr int32_t cTradeText = 26;

constexpr int32_t cKingdomText = 59;
constexpr int32_t cForTradeText = 60;
constexpr int32_t cWaresText = 149;
constexpr int32_t cOfferText = 150;
constexpr int32_t cOfferLineText = 151;
constexpr iRect cInfoBox{67, 100, 176, 32};
constexpr iTextStyle cHeadStyle{style::StandardFont, 0xC618, 0x0000, 255};
constexpr iTextStyle cOfferStyle{style::StandardFont, 0xFFE0, 0x0000, 255};

} // namespace

iTradeCtrl::iTradeCtrl(iViewMgr* viewMgr, const iRect& rect, uint32_t id)
    : iWidget(viewMgr, rect, WID_VIEW, id, WIDF_DEFAULT),
      m_trade(new iTextButton(viewMgr, this, cTradeRect, cTradeText, cTrade, WIDF_DEFAULT)),
      m_maximum(new iFramedIconButton(viewMgr, this, cMaximumRect, cMaximumSprite, cMaximum, WIDF_DEFAULT)),
      m_slider(new iGameScrollBar(viewMgr, this, cSliderRect, cSlider, iScrollBar::cHorizontal))
{
    // A button's id is its side's first id plus the resource, which OnCommand turns back into an
    // array index: resource 2 has give id 203 and get id 213. The two id ranges stay apart as long
    // as there are at most ten resources.
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        const iPoint give = cGiveAt[res];
        const iPoint get = res == RES_GOLD ? cGetGoldAt : iPoint(give.x + cGetOffset, give.y);
        auto* giveButton = new iTradeResButton(viewMgr, this, iRect(give, cCell), res, cFirstGive + uint32_t(res));
        auto* getButton = new iTradeResButton(viewMgr, this, iRect(get, cCell), res, cFirstGet + uint32_t(res));
        m_giveButtons[static_cast<size_t>(res)] = giveButton;
        m_getButtons[static_cast<size_t>(res)] = getButton;
        AddChild(giveButton);
        AddChild(getButton);
    }
    AddChild(m_slider);
    AddChild(m_maximum);
    AddChild(m_trade);
}

iResourceSet* iTradeCtrl::Stock() const
{
    // Null when there is no castle or the castle has no owning player; callers take that as
    // nothing to trade.
    iPlayer* owner = m_castle ? m_castle->GetOwnerPlayer() : nullptr;
    return owner ? &owner->Resources() : nullptr;
}

void iTradeCtrl::SetCastle(iCastle* castle)
{
    m_castle = castle;
    const iPlayer* owner = castle ? castle->GetOwnerPlayer() : nullptr;
    // Marketplaces beyond cMaxTradeMarkets do not change the rate.
    m_markets = owner ? std::min(owner->CountMarketplaces(), cMaxTradeMarkets) : 0;
    // The old buttons are unmarked before the selection is dropped, since afterwards nothing tells
    // which ones were marked. The -1 must not reach the arrays as an index.
    if (m_give != -1) {
        m_giveButtons[static_cast<size_t>(m_give)]->SetSelected(false);
    }
    if (m_get != -1) {
        m_getButtons[static_cast<size_t>(m_get)]->SetSelected(false);
    }
    m_give = m_get = -1;
    ShowAmounts();
    Refresh();
}

void iTradeCtrl::ShowAmounts()
{
    const iResourceSet* stock = Stock();
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        // With 1 as the second number the button's caption is the plain amount, even for 0.
        m_giveButtons[static_cast<size_t>(res)]->SetNumbers(stock ? (*stock)[res] : 0, 1);
    }
}

void iTradeCtrl::UpdateRates()
{
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        iTradeResButton& button = *m_getButtons[static_cast<size_t>(res)];
        // A resource cannot be traded for itself, so its get button shows no rate, and without a
        // give selection none of them does.
        if (m_give == -1 || res == m_give) {
            button.SetNumbers(-1, -1);
        } else {
            // In a rate, y is what one lot costs and x is what it brings. At 1 : 10, three lots
            // take 30 and give 3.
            const iTradeRate rate = TradeRate(m_give, res, m_markets);
            button.SetNumbers(rate.x, rate.y);
        }
    }
}

void iTradeCtrl::Refresh()
{
    UpdateRates();
    const iResourceSet* stock = Stock();
    // GetRate needs two different selected resources, so the rate is not asked for until this test
    // has passed.
    bool blocked = !stock || m_give == -1 || m_get == -1 || m_give == m_get;
    if (!blocked) {
        const int32_t lots = AffordableLots(GetRate(), (*stock)[m_give], (*stock)[m_get]);
        // The last position is the range minus the page, so lots + 1 with a page of 1 lets the
        // slider run from 0 to lots. Five lots give a range of 6 and positions 0 to 5.
        m_slider->SetMetrics(lots + 1, 1);
        blocked = lots < 1;
    } else {
        m_slider->SetMetrics(0, 0);
    }
    m_slider->SetPos(0);
    m_maximum->SetEnabled(!blocked);
    m_trade->SetEnabled(false);
    m_slider->SetEnabled(!blocked);
    Invalidate();
}

void iTradeCtrl::UpdateTradeButton()
{
    // Paint chooses its text by this button's state and shows the slider's amounts, so the control
    // is redrawn on each move.
    m_trade->SetEnabled(m_slider->GetPos() > 0);
    Invalidate();
}

// The array and the selection must belong to the same side. Choosing the marked resource again
// unmarks and marks it, and puts the slider back to 0.
void iTradeCtrl::Select(std::array<iTradeResButton*, RES_COUNT>& buttons, int32_t& selection, int32_t resource)
{
    if (selection != -1) {
        buttons[static_cast<size_t>(selection)]->SetSelected(false);
    }
    selection = resource;
    buttons[static_cast<size_t>(resource)]->SetSelected(true);
    Refresh();
}

void iTradeCtrl::Trade()
{
    iResourceSet* stock = Stock();
    const int32_t lots = m_slider->GetPos();
    if (!stock || lots <= 0 || m_give == -1 || m_get == -1 || m_give == m_get) {
        return;
    }
    // The slider never offers more lots than the stock pays for and the other amount can take.
    const iTradeRate rate = GetRate();
    (*stock)[m_give] -= rate.y * lots;
    (*stock)[m_get] += rate.x * lots;
    // Shows the new amounts and clears the pair, so another trade needs a new selection.
    SetCastle(m_castle);
}

void iTradeCtrl::OnCommand(iWidget* sender, int32_t, int32_t)
{
    const uint32_t id = sender->GetId();
    if (id >= cFirstGive && id < cFirstGive + RES_COUNT) {
        Select(m_giveButtons, m_give, static_cast<int32_t>(id - cFirstGive));
    } else if (id >= cFirstGet && id < cFirstGet + RES_COUNT) {
        Select(m_getButtons, m_get, static_cast<int32_t>(id - cFirstGet));
    } else if (id == cSlider) {
        UpdateTradeButton();
    } else if (id == cMaximum) {
        // The button is updated here directly, without counting on the slider to report a position
        // set by code.
        m_slider->SetPos(m_slider->GetRange() - m_slider->GetPage());
        UpdateTradeButton();
    } else if (id == cTrade) {
        Trade();
    }
}

void iTradeCtrl::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iPoint origin = GetScreenPos();
    const iRect kingdomBox(origin.x + 11, origin.y, 132, 16);
    const iRect forTradeBox(origin.x + 166, origin.y, 132, 16);
    gTextComposer.DrawText(cHeadStyle, surface, kingdomBox.Point(), GameText(cKingdomText), kingdomBox, AlignTop);
    gTextComposer.DrawText(cHeadStyle, surface, forTradeBox.Point(), GameText(cForTradeText), forTradeBox, AlignTop);
    iRect info(origin + cInfoBox.Point(), cInfoBox.Size());
    // Once SetCastle has run, an enabled Trade button means that a valid pair is selected and the
    // slider is above 0, so GetRate can be used here.
    if (m_trade->IsEnabled()) {
        const int32_t used = gTextComposer.DrawWrapped(style::SmallText, surface, GameText(cOfferText), info);
        info.y += used;
        info.h -= used;
        const iTradeRate rate = GetRate();
        const int32_t lots = m_slider->GetPos();
        // The amount received comes first in the text, then the amount paid.
        const iString offer(GameText(cOfferLineText), FormatResourceAmount(m_get, rate.x * lots),
                            FormatResourceAmount(m_give, rate.y * lots));
        gTextComposer.DrawText(cOfferStyle, surface, info.Point(), offer, info, AlignCenter);
    } else {
        gTextComposer.DrawWrapped(style::SmallText, surface, GameText(cWaresText), info);
    }
}
