// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatLogDlg: every line the battle has logged so far, opened at the newest; a double tap on a row shows
// the line whole. iCombatLogList: its list of lines.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iListBox.h"
#include "kdmlib/iString.h"

class iCombatLogList : public iListBox
{
public:
    static constexpr int32_t cRowHeight = 15;

    // The lines are not owned.
    iCombatLogList(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                   const iDynArray<iString>& lines);

    void DrawBackground(const iRect& rect) override;
    void DrawItem(int32_t row, bool selected, const iRect& rect) override;
    int32_t RowHeight() const override { return cRowHeight; }
    int32_t ItemCount() const override { return static_cast<int32_t>(m_lines.GetSize()); }

private:
    const iDynArray<iString>& m_lines;
};

class iCombatLogDlg : public iGameDlg
{
public:
    static constexpr uint32_t cList = 101;
    static constexpr uint32_t cScrollBar = 102;
    static constexpr int32_t cVisibleRows = 9;

    // The lines (the combat screen's, not owned) stay unchanged while the dialog runs. DoModal gives DRC_OK.
    iCombatLogDlg(iViewMgr* viewMgr, int32_t frameColour, const iDynArray<iString>& lines);

    iCombatLogList* GetList() const { return m_list; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {260, 180}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    const iDynArray<iString>& m_lines;
    iCombatLogList* m_list = nullptr;
};
