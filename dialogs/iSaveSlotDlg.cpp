// SPDX-License-Identifier: GPL-3.0-or-later
// iSaveSlotDlg: the slot list, the details of the selected saved game, picking and the overwrite question.
#include "dialogs/iSaveSlotDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iDynBuffer.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iArmy.h"
#include "world/iMapInfo.h"

namespace {

// Shows eight save slots beside the details of the selected one and lets the user pick a slot to
// write or to load. OnCreate reads the slot files into m_entries, one entry per slot with null for
// an unusable one, so a row number, a slot number and an array index are the same thing. The list
// draws from that array by reference, while the dialog owns the records and frees them when it is
// destroyed. A selection updates m_selected, from which the details, the pick button and the
// resulting path are derived. Both ways of picking, button and double tap, pass through CanPick
// and then ConfirmOverwrite.
constexpr int32_t cSaveTitleText = 33;
constexpr int32_t cLoadTitleText = 32;
constexpr int32_t cSaveText = 30;
constexpr int32_t cLoadText = 29;
constexpr int32_t cEmptySlotText = 31;
constexpr int32_t cSizeLetterText = 263; // + size class
constexpr int32_t cDifficultyLabelText = 272;
constexpr int32_t cDifficultyText = 273; // + difficulty
constexpr int32_t cDateLabelText = 58;
constexpr int32_t cSavedAtLabelText = 57;
constexpr int32_t cMonthLetterText = 329;
constexpr int32_t cWeekLetterText = 330;
constexpr int32_t cDayLetterText = 331;
constexpr int32_t cOverwriteText = 126;

constexpr iTextStyle cLabelStyle{style::SmallFont, 0xFFF0, 0x0000, 255};
constexpr iTextStyle cDetailStyle{style::SmallFont, 0xC618, 0x0000, 255};
// Rows of a slot that cannot be picked.
constexpr uint8_t cDimmedAlpha = 128;

// The detail lines' tops, from the content's top.
constexpr int32_t cDetailTops[6] = {32, 44, 60, 72, 88, 100};

} // namespace

// Months have 28 days and weeks 7, and all three numbers count from 1, so 1 is taken off before
// dividing. Day 40 gives 39: month 39 / 28 + 1 = 2, week 11 / 7 + 1 = 2, day 39 % 7 + 1 = 5.
iString iSaveSlotDlg::GameDate(int32_t day)
{
    return iString(u"%s:%d / %s:%d / %s:%d", GameText(cMonthLetterText), (day - 1) / 28 + 1, GameText(cWeekLetterText),
                   (day - 1) % 28 / 7 + 1, GameText(cDayLetterText), (day - 1) % 7 + 1);
}

// The list keeps a reference to the array, not a copy, so the array must stay alive for as long as
// the list draws or counts its rows.
iSaveSlotList::iSaveSlotList(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                             const iDynArray<const iMapInfo*>& entries, int32_t dimmedFrom)
    : iListBox(viewMgr, listener, rect, id), m_entries(entries), m_dimmedFrom(dimmedFrom)
{
}

void iSaveSlotList::DrawBackground(const iRect& rect)
{
    m_viewMgr->GetSurface().ShadeRect(rect);
}

void iSaveSlotList::DrawItem(int32_t row, bool selected, const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    DrawBevel(surface, rect, BLOOK_PRESSED);
    if (selected) {
        iRect inner = rect;
        // The tile is drawn one pixel inside the row, so the pressed border stays visible around a
        // selected row.
        inner.Deflate(1);
        gSpriteMgr.DrawTiled(spr::ButtonTile, surface, inner);
        DrawBevel(surface, inner, 0);
    }
    const uint8_t alpha = row >= m_dimmedFrom ? cDimmedAlpha : 255;
    // These repeat the shared small styles and replace only the alpha, so a dimmed row keeps its
    // normal colours.
    const iTextStyle text{style::SmallText.font, style::SmallText.colour, style::SmallText.shadow, alpha};
    const iTextStyle value{style::SmallValue.font, style::SmallValue.colour, style::SmallValue.shadow, alpha};
    const iMapInfo* info = m_entries[uint32_t(row)];
    // An empty slot must be dealt with before the fields below are read through info.
    if (!info) {
        gTextComposer.DrawText(text, surface, rect.Point(), GameText(cEmptySlotText), rect, AlignCenter);
        return;
    }
    gTextComposer.DrawText(text, surface, rect.Point(), GameText(cSizeLetterText + info->sizeClass),
                           iRect(rect.x, rect.y, 20, rect.h), AlignCenter);
    gTextComposer.DrawText(text, surface, rect.Point(),
                           iString(u"%d/%d", info->CountHumanPlayers(), int32_t(info->players.GetSize())),
                           iRect(rect.x + rect.w - 25, rect.y, 25, rect.h), AlignCenter);
    // The name gets what the two outer columns leave: 20 on the left for the size letter and 25 on
    // the right for the players, so 105 of a 150 wide row.
    const iRect nameBox(rect.x + 20, rect.y, rect.w - 45, rect.h);
    gTextComposer.DrawText(value, surface, nameBox.Point(), gTextComposer.Ellipsize(info->name, value, nameBox.w),
                           nameBox, AlignLeft);
}

iSaveSlotDlg::iSaveSlotDlg(iViewMgr* viewMgr, bool saveMode, const iString& folder)
    : iGameDlg(viewMgr, -1), m_saveMode(saveMode), m_folder(folder.Empty() ? GetFolder(iFolder::Save) : folder)
{
}

iSaveSlotDlg::~iSaveSlotDlg()
{
    // Empty slots hold null, which delete accepts.
    for (const iMapInfo* info : m_entries) {
        delete info;
    }
}

iString iSaveSlotDlg::SlotFileName(const iString& folder, int32_t slot)
{
    // The folder and the name are joined without a separator, so the folder must already end in
    // one.
    return folder.Concat(iString(u"save%02d.tws", slot + 1));
}

const iMapInfo* iSaveSlotDlg::GetSelected() const
{
    return m_selected >= 0 ? m_entries[uint32_t(m_selected)] : nullptr;
}

iString iSaveSlotDlg::GetSelectedPath() const
{
    // The path is built from the slot number and not taken from the entry, because in save mode
    // the selected slot may have no entry.
    return m_selected >= 0 ? SlotFileName(m_folder, m_selected) : iString();
}

// Appends one entry per slot and does not clear the array first, so it has to run exactly once per
// dialog.
void iSaveSlotDlg::ScanSlots()
{
    for (int32_t slot = 0; slot < cSlotCount; ++slot) {
        auto info = std::make_unique<iMapInfo>();
        info->newGame = 0;
        info->path = SlotFileName(m_folder, slot);
        iDynBuffer image;
        // The order matters: the header is parsed only if the file was loaded, and the kind is
        // looked at only after parsing succeeded.
        const bool readable =
            ReadMapImage(info->path, image) && info->Read(image) == MapError::None && info->kind == MAP_KIND_SAVE;
        // Null is stored for an unusable file too, which keeps later slots at their own index. In
        // that case the record is not released and is freed at the end of the pass.
        m_entries.PushBack(readable ? info.release() : nullptr);
    }
}

void iSaveSlotDlg::OnCreate()
{
    ScanSlots();
    const iRect c = GetClientRect();
    // In save mode dimming starts at row 7, the automatic save; in load mode it starts at 8, past
    // the last row. The height of 120 holds all eight rows of 15.
    AddChild(new iSaveSlotList(m_viewMgr, this, iRect(c.x, c.y + 22, 150, 120), CMD_LIST, m_entries,
                               m_saveMode ? cAutoSaveSlot : cSlotCount));
    // Only the visible flag is given here; OnCommand enables the button once the selected slot
    // passes CanPick.
    m_pick = AddTextButton(iRect(c.x + c.w / 2 - 65, c.y + c.h - 16, 60, 15), m_saveMode ? cSaveText : cLoadText,
                           CMD_PICK, WIDF_VISIBLE);
    AddTextButton(iRect(c.x + c.w / 2 + 5, c.y + c.h - 16, 60, 15), TXT_CANCEL, CMD_CANCEL);
}

void iSaveSlotDlg::DrawContent(const iRect& content)
{
    const int32_t x = content.x;
    const int32_t y = content.y;
    const iRect titleBox(x, y, content.w, 15);
    gTextComposer.DrawText(style::Title, Surface(), titleBox.Point(),
                           GameText(m_saveMode ? cSaveTitleText : cLoadTitleText), titleBox, AlignTop);
    // Each frame runs one pixel outside the area it surrounds, and the two share the column at x +
    // 150.
    Surface().FrameRect(iRect(x - 1, y + 21, 152, 122), 0x0000);
    Surface().FrameRect(iRect(x + 150, y + 21, 101, 122), 0x0000);
    const iRect panel(x + 151, y + 22, 99, 120);
    Surface().ShadeRect(panel);
    if (const iMapInfo* info = GetSelected()) {
        // The column takes its top from the content and not from the panel, because cDetailTops
        // counts from there: the first line, at 32, is 10 below the panel's top.
        DrawDetails(iRect(panel.x, content.y, panel.w, content.h), *info);
    } else {
        gTextComposer.DrawText(style::Text, Surface(), panel.Point(), u"-", panel, AlignCenter);
    }
}

// Each line centred across the panel, from the top of the content.
void iSaveSlotDlg::DrawDetails(const iRect& column, const iMapInfo& info)
{
    const iString lines[6] = {
        GameText(cDifficultyLabelText), GameText(cDifficultyText + info.difficulty),
        GameText(cDateLabelText),       GameDate(info.day),
        GameText(cSavedAtLabelText),    FormatTimestamp(info.timeStamp, true),
    };
    for (int32_t i = 0; i < 6; ++i) {
        // Labels and values alternate in the array, so even lines take the label style.
        const iTextStyle& style = i % 2 == 0 ? cLabelStyle : cDetailStyle;
        const iRect box(column.x, column.y + cDetailTops[i], column.w, 12);
        gTextComposer.DrawText(style, Surface(), box.Point(), gTextComposer.Ellipsize(lines[i], style, box.w), box,
                               AlignTop);
    }
}

bool iSaveSlotDlg::CanPick() const
{
    if (m_selected < 0) {
        return false;
    }
    // Saving may go to an empty slot but not to the automatic one; loading needs an entry and may
    // use the automatic slot.
    return m_saveMode ? m_selected != cAutoSaveSlot : m_entries[uint32_t(m_selected)] != nullptr;
}

bool iSaveSlotDlg::ConfirmOverwrite()
{
    // Loading destroys nothing and an empty slot holds no listed game, so neither raises the
    // question.
    if (!m_saveMode || !GetSelected()) {
        return true;
    }
    return iQuestionDlg(m_viewMgr, iString(), GameText(cOverwriteText), -1).DoModal() == DRC_YES;
}

void iSaveSlotDlg::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    switch (sender->GetId()) {
    case CMD_CANCEL:
        if (code == CMD_TAP) {
            EndDialog(DRC_CANCEL);
        }
        break;
    case CMD_LIST:
        if (code == CMD_SEL_CHANGED) {
            m_selected = param;
            m_pick->SetEnabled(CanPick());
            // The details are painted by the dialog and not by the list, so the dialog itself must
            // be redrawn.
            Invalidate();
        } else if (code == CMD_SEL_DOUBLE_TAP && CanPick() && ConfirmOverwrite()) {
            EndDialog(DRC_OK);
        }
        break;
    case CMD_PICK:
        // CanPick comes first, so the question is not asked for a slot that would be refused
        // anyway.
        if (code == CMD_TAP && CanPick() && ConfirmOverwrite()) {
            EndDialog(DRC_OK);
        }
        break;
    default:
        break;
    }
}
