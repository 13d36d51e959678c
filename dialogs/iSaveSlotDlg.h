// SPDX-License-Identifier: GPL-3.0-or-later
// iSaveSlotDlg: the eight save slots with what their files' headers say, to save the game into one or to load
// one; iSaveSlotList: the slots' rows.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iListBox.h"
#include "kdmlib/iString.h"

#include <array>
#include <memory>

class iMapInfo;
class iTextButton;

class iSaveSlotList : public iListBox
{
public:
    // The rows show the entries (null for a slot without a readable saved game); rows at or after dimmedFrom
    // are drawn dimmed.
    iSaveSlotList(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                  const iDynArray<const iMapInfo*>& entries, int32_t dimmedFrom);

    void DrawBackground(const iRect& rect) override;
    void DrawItem(int32_t row, bool selected, const iRect& rect) override;
    int32_t RowHeight() const override { return 15; }
    int32_t ItemCount() const override { return int32_t(m_entries.GetSize()); }

private:
    const iDynArray<const iMapInfo*>& m_entries;
    int32_t m_dimmedFrom;
};

class iSaveSlotDlg : public iGameDlg
{
public:
    static constexpr int32_t cSlotCount = 8;
    // The turn's automatic save goes to the last slot, so in save mode the player cannot pick it.
    static constexpr int32_t cAutoSaveSlot = 7;
    enum iCommand : uint32_t
    {
        CMD_PICK = 0,
        CMD_CANCEL = 1,
        CMD_LIST = 100,
    };

    // Lists the slots of the folder (with its trailing '/'); an empty folder means the game's Save folder.
    // DoModal gives DRC_OK (CMD_PICK) when a slot was picked, DRC_CANCEL, or -1 on a window close.
    iSaveSlotDlg(iViewMgr* viewMgr, bool saveMode, const iString& folder = iString());
    ~iSaveSlotDlg() override;

    // "save01.tws" to "save08.tws" for slots 0 to 7, in the folder.
    static iString SlotFileName(const iString& folder, int32_t slot);

    // "M:1 / W:2 / D:1" for a game's day counter (1 on the first day).
    static iString GameDate(int32_t day);

    // The picked slot's saved game (load mode: never null after DRC_OK); the dialog owns it.
    const iMapInfo* GetSelected() const;
    int32_t GetSelectedSlot() const { return m_selected; }
    // The picked slot's file, to write in save mode.
    iString GetSelectedPath() const;
    // The saved game listed for a slot, null for an empty or unreadable slot.
    const iMapInfo* GetEntry(int32_t slot) const { return m_entries[uint32_t(slot)]; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {250, 170}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    // Reads the header of every slot's file; a file that is missing or not a readable saved game of this
    // version leaves its slot empty.
    void ScanSlots();
    bool CanPick() const;
    // Asks before a filled slot is overwritten; a window close during the question counts as No.
    bool ConfirmOverwrite();
    void DrawDetails(const iRect& panel, const iMapInfo& info);

    bool m_saveMode;
    iString m_folder;
    int32_t m_selected = -1;
    iDynArray<const iMapInfo*> m_entries;
    iTextButton* m_pick = nullptr;
};
