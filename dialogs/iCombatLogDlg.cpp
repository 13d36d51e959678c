// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatLogDlg and iCombatLogList: the rows, the scrolling to the newest line and the whole line on demand.
#include "dialogs/iCombatLogDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iMessageDlg.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"

namespace {

// Shows the battle's log in a scrolling list. The dialog and its list refer to the caller's one
// array of lines, so a row number is the line's index there and the array must outlive both. Rows
// are cut to the list's width; a double tap reaches OnCommand, which opens the uncut line in a
// message box.
constexpr int32_t cTitleText = 224;

} // namespace

iCombatLogList::iCombatLogList(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                               const iDynArray<iString>& lines)
    : iListBox(viewMgr, listener, rect, id), m_lines(lines)
{
}

void iCombatLogList::DrawBackground(const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    surface.ShadeRect(rect);
    iRect outline = rect;
    // The outline goes one pixel inside the list's own rectangle, so nothing is drawn beyond it.
    outline.Deflate(1);
    surface.FrameRect(outline, clr::Black);
}

void iCombatLogList::DrawItem(int32_t row, bool selected, const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    if (selected) {
        gSpriteMgr.DrawTiled(spr::ButtonTile, surface, rect);
        DrawBevel(surface, rect, 0);
    }
    iRect inner = rect;
    inner.Deflate(2);
    const iString& line = m_lines[static_cast<uint32_t>(row)];
    // DrawTextDefault is given no style, so the cut is measured in SmallText; the two have to
    // agree for the line to fit its row.
    gTextComposer.DrawTextDefault(surface, inner.Point(), gTextComposer.Ellipsize(line, style::SmallText, inner.w),
                                  inner, AlignLeft);
}

iCombatLogDlg::iCombatLogDlg(iViewMgr* viewMgr, int32_t frameColour, const iDynArray<iString>& lines)
    : iGameDlg(viewMgr, frameColour), m_lines(lines)
{
}

void iCombatLogDlg::OnCreate()
{
    const iRect client = GetClientRect();
    // The height of 135 is cVisibleRows (9) times the row height of 15; change them together, or
    // the opening position below no longer ends at the last line.
    m_list =
        new iCombatLogList(m_viewMgr, this, iRect(client.x + 5, client.y + 20, client.w - 26, 135), cList, m_lines);
    auto* bar =
        new iGameScrollBar(m_viewMgr, nullptr, iRect(client.x + client.w - 20, client.y + 20, 15, 135), cScrollBar, 0);
    AddChild(m_list);
    AddChild(bar);
    m_list->AttachScrollBar(bar);
    const int32_t count = static_cast<int32_t>(m_lines.GetSize());
    // With 20 lines the top row becomes 11 and rows 11 to 19 show; with 9 or fewer the list stays
    // at the top. List and bar get the same value so that they agree.
    if (count > cVisibleRows) {
        m_list->SetTop(count - cVisibleRows);
        bar->SetPos(count - cVisibleRows);
    }
    AddBottomButton(TXT_OK, DRC_OK);
}

void iCombatLogDlg::DrawContent(const iRect& content)
{
    const iRect titleBox(content.x, content.y, content.w, 15);
    gTextComposer.DrawText(style::Title, Surface(), titleBox.Point(), iString(GameText(cTitleText)), titleBox);
}

void iCombatLogDlg::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    if (sender == m_list) {
        if (code == CMD_SEL_DOUBLE_TAP && param >= 0 && param < static_cast<int32_t>(m_lines.GetSize())) {
            // The message box is a temporary that runs modally inside this statement; the log
            // stays open beneath it.
            iMessageDlg(m_viewMgr, iString(GameText(cTitleText)), m_lines[static_cast<uint32_t>(param)], m_frameColour,
                        style::Title, style::Text)
                .DoModal();
        }
        return;
    }
    if (code == CMD_TAP && sender->GetId() == DRC_OK) {
        EndDialog(DRC_OK);
    }
}
