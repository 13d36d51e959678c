// SPDX-License-Identifier: GPL-3.0-or-later
// iPuzzleMapDlg: a grey, half-size picture of the map around the hidden ultimate artifact under 45 tiles,
// those the player's obelisks uncovered taken away; newly uncovered tiles fade out over about a second.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iDib.h"

class iPlayer;

class iPuzzleMapDlg : public iGameDlg
{
public:
    static constexpr int32_t cFadeTimer = 1;

    // In the player's colour; newTiles: the tiles the visit of an obelisk has just uncovered (0 from the game
    // menu). DoModal gives DRC_OK.
    iPuzzleMapDlg(iViewMgr* viewMgr, const iPlayer& player, uint16_t newTiles);

    uint8_t GetFadeAlpha() const { return m_fadeAlpha; }
    const iDib& Picture() const { return m_picture; }

    void OnTimer(int32_t id) override;
    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {280, 185}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    void MakePicture();
    void MakeTile();

    uint8_t m_fadeAlpha;
    uint16_t m_newTiles;
    const iPlayer& m_player;
    iDib m_picture;
    iDib m_tile;
};
