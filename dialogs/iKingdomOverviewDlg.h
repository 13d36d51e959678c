// SPDX-License-Identifier: GPL-3.0-or-later
// iKingdomOverviewDlg: the kingdom's daily income of each of the seven resources.
#pragma once

#include "dialogs/iGameDlg.h"

class iPlayer;

// The kingdom's daily income of a resource: the player's own, plus what each of its heroes brings in.
int32_t KingdomIncome(const iPlayer& player, int32_t resource);

class iKingdomOverviewDlg : public iGameDlg
{
public:
    // In the player's colour; DoModal gives DRC_OK.
    iKingdomOverviewDlg(iViewMgr* viewMgr, const iPlayer& player);

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {180, 150}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    const iPlayer& m_player;
};
