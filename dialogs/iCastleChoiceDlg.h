// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleChoiceDlg: a list of the player's castles to choose a destination from (a retreat or surrender, the
// town portal); iCastleListBox: the list.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iListBox.h"
#include "kdmlib/iString.h"

class iCastle;
class iHero;
class iPlayer;
class iTextButton;

// The hero standing in a castle (its visitor), or null.
iHero* CastleVisitor(const iPlayer& player, const iCastle& castle);

class iCastleListBox : public iListBox
{
public:
    static constexpr int32_t cRowHeight = 26;

    // The castles are the player's, in the order of its castle list.
    iCastleListBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, const iPlayer& player,
                   const iDynArray<iCastle*>& castles);

    void DrawBackground(const iRect& rect) override;
    void DrawItem(int32_t row, bool selected, const iRect& rect) override;
    int32_t RowHeight() const override { return cRowHeight; }
    int32_t ItemCount() const override { return static_cast<int32_t>(m_castles.GetSize()); }

private:
    const iPlayer& m_player;
    const iDynArray<iCastle*>& m_castles;
};

class iCastleChoiceDlg : public iGameDlg
{
public:
    static constexpr uint32_t cList = 101;
    static constexpr uint32_t cScrollBar = 102;

    // The frame is the player's colour; the confirm button has the given caption (a game text number).
    // DoModal gives DRC_OK with GetChosen set, or DRC_CANCEL.
    iCastleChoiceDlg(iViewMgr* viewMgr, iPlayer& player, const iString& title, int32_t confirmText);

    iCastle* GetChosen() const { return m_chosen; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {200, 175}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    bool IsFree(int32_t row) const;

    iCastle* m_chosen = nullptr;
    iPlayer& m_player;
    iString m_title;
    int32_t m_confirmText;
    iDynArray<iCastle*> m_castles;
    iCastleListBox* m_list = nullptr;
    iTextButton* m_confirm = nullptr;
};
