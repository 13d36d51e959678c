// SPDX-License-Identifier: GPL-3.0-or-later
// iSurrenderDlg: the enemy hero's offer to accept a surrender for a price in gold.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iString.h"

class iHero;

class iSurrenderDlg : public iGameDlg
{
public:
    // DoModal gives DRC_OK (accept) or DRC_CANCEL.
    iSurrenderDlg(iViewMgr* viewMgr, const iHero& enemy, int32_t price);

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    // 200 x 80, taller only when the offer needs more lines than its box has.
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iString Offer() const;

    const iHero& m_enemy;
    int32_t m_price;
};
