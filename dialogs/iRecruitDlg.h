// SPDX-License-Identifier: GPL-3.0-or-later
// iRecruitDlg: buys creatures of one type from a limited stock into an army: the count on a slider (or the most
// at once), the cost of one and of all; Ok buys them.
#pragma once

#include "dialogs/iGameDlg.h"
#include "world/iResourceSet.h"

class iArmy;
class iButton;
class iPlayer;
class iScrollBar;
struct iArmyStack;

class iRecruitDlg final : public iGameDlg
{
public:
    static constexpr uint32_t cMaximum = 100;
    static constexpr uint32_t cSlider = 101;
    static constexpr uint32_t cPicture = 201;

    // The stock {creature type, available count} belongs to the caller, who copies its count back after a
    // purchase; the player buys and pays, and frames the dialog in its colour. DoModal gives DRC_OK once the
    // creatures are in the army and paid for, DRC_CANCEL with nothing changed.
    iRecruitDlg(iViewMgr* viewMgr, iArmyStack* stock, iArmy* army, iPlayer& player);

    // The most the player can buy: what the stock has, the resources pay for and the army's stack of the type
    // can still hold.
    int32_t GetMaximum() const { return m_maximum; }
    int32_t GetCount() const { return m_count; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {220, 130}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    void SetCount(int32_t count);
    void Buy();
    void ShowCreature();

    int32_t m_type;
    int32_t m_available;
    int32_t m_count = 0;
    int32_t m_maximum = 0;
    iResourceSet m_cost;
    iArmyStack* m_stock;
    iArmy* m_army;
    iPlayer& m_player;
    iScrollBar* m_slider = nullptr;
    iButton* m_maximumButton = nullptr;
    iButton* m_ok = nullptr;
};
