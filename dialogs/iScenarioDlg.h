// SPDX-License-Identifier: GPL-3.0-or-later
// iScenarioDlg: the list of the scenario maps in the Maps folder, with their size, players and name, sorted
// by any of the three; the user reads a map's description and picks one for a new game.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iListBox.h"
#include "kdmlib/iString.h"

#include <cstdint>
#include <memory>

class iMapInfo;
class iTextButton;

class iScenarioList final : public iListBox
{
public:
    iScenarioList(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                  const iDynArray<iMapInfo*>& maps);

    void DrawBackground(const iRect& rect) override;
    void DrawItem(int32_t row, bool selected, const iRect& rect) override;
    int32_t RowHeight() const override { return 15; }
    int32_t ItemCount() const override { return int32_t(m_maps.GetSize()); }

private:
    const iDynArray<iMapInfo*>& m_maps;
};

class iScenarioDlg final : public iGameDlg
{
public:
    enum SortKey : int32_t
    {
        SORT_SIZE,
        SORT_PLAYERS,
        SORT_NAME
    };

    // The maps of folder (the Maps folder unless given); DoModal gives DRC_OK when one was picked.
    explicit iScenarioDlg(iViewMgr* viewMgr, const iString& folder = iString());
    ~iScenarioDlg() override;

    // The picked map, valid until the dialog is destroyed; null before a pick.
    const iMapInfo* GetSelected() const;
    // A map of another kind than a map or a saved game is listed greyed and cannot be played.
    static bool IsPlayable(const iMapInfo& info);

    // Reads the header of every "*.twm" file of the folder; files that cannot be read are left out.
    void ScanMaps();
    void ClearMaps();
    // A stable re-ordering: maps with equal keys keep their order, unplayable ones go last.
    void SortBy(int32_t key);
    const iDynArray<iMapInfo*>& Maps() const { return m_maps; }
    int32_t GetSelectedRow() const { return m_selected; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {280, 180}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    // Ok and Info follow the map on the selected row.
    void UpdateButtons();

    iString m_folder;
    iDynArray<iMapInfo*> m_maps; // owned, in display order
    int32_t m_selected = -1;
    iTextButton* m_ok = nullptr;
    iTextButton* m_info = nullptr;
};
