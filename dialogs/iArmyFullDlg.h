// SPDX-License-Identifier: GPL-3.0-or-later
// iArmyFullDlg: creatures that join a hero find no room in its seven slots; the player drags, merges, splits
// or dismisses stacks until they fit. Whatever is left in the upper row when Ok closes the dialog is lost.
#pragma once

#include "dialogs/iArmyPairDlg.h"
#include "kdmlib/iString.h"
#include "world/iArmy.h"

class iArmyFullDlg : public iArmyPairDlg
{
public:
    static constexpr uint32_t cSplit = 100;

    // The offered stack stands alone in the upper row; DoModal gives DRC_OK.
    iArmyFullDlg(iViewMgr* viewMgr, iHero& hero, const iArmyStack& offered);

    // What is left of the offer.
    const iArmy& GetOffer() const { return m_offer; }
    const iString& GetMessage() const { return m_message; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {282, 117}; }

private:
    iArmy m_offer;
    iString m_message;
};
