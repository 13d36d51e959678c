// SPDX-License-Identifier: GPL-3.0-or-later
// iHallOfFameDlg: the ten best won games, as the main menu shows them or with the game just won entered.
#pragma once

#include "dialogs/iGameDlg.h"
#include "dialogs/iHallOfFame.h"

class iHallOfFameDlg : public iGameDlg
{
public:
    // Shows the table of the score file at the path.
    iHallOfFameDlg(iViewMgr* viewMgr, const iString& path);
    // Enters the won game into the table of the score file and writes the file back at once, whether or not the
    // game ranked; its row is highlighted.
    iHallOfFameDlg(iViewMgr* viewMgr, const iString& path, const iHallOfFameEntry& entry);

    // The highlighted row, -1 for none.
    int32_t GetHighlighted() const { return m_highlighted; }
    const iHallOfFame& GetTable() const { return m_table; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {280, 195}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t m_highlighted = -1;
    iString m_path;
    iHallOfFame m_table;
};
