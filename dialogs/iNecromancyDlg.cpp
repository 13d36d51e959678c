// SPDX-License-Identifier: GPL-3.0-or-later
// iNecromancyDlg: the report and the raised stack.
#include "dialogs/iNecromancyDlg.h"

#include "dialogs/ArmyDraw.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "shell/iTextMgr.h"

namespace {

// Reports a raised stack with a centred title, a wrapped sentence and one cell that pictures the
// stack. The sentence gets its count once, in the constructor, and both the dialog's height and
// the cell's position follow from how tall it wraps.
constexpr int32_t cWidth = 150;
constexpr int32_t cTitleText = 363;
constexpr int32_t cRaisedText = 258;

} // namespace

iNecromancyDlg::iNecromancyDlg(iViewMgr* viewMgr, int32_t frameColour, int32_t type, int32_t count)
    : iGameDlg(viewMgr, frameColour), m_type(type), m_count(count), m_text(GameText(cRaisedText), count)
{
}

iSize iNecromancyDlg::GetContentSize() const
{
    // The 92 pixels are 20 above the text, 5 between text and cell, 42 for the cell and 25 below
    // it.
    return {cWidth, WrappedHeight(m_text, cWidth, style::SmallText) + 92};
}

void iNecromancyDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iNecromancyDlg::DrawContent(const iRect& content)
{
    const iRect titleBox(content.x, content.y, content.w, 15);
    gTextComposer.DrawText(style::Title, Surface(), titleBox.Point(), GameText(cTitleText), titleBox, AlignCenter);
    const int32_t text = gTextComposer.DrawWrapped(style::SmallText, Surface(), m_text,
                                                   iRect(content.x, content.y + 20, content.w, content.h - 20));
    DrawStackCell(Surface(), iRect(content.x + content.w / 2 - 18, content.y + text + 25, 36, 42), m_type, m_count,
                  ACM_NUMBER);
}

void iNecromancyDlg::OnCommand(iWidget*, int32_t, int32_t)
{
    // Neither sender nor code is checked, so whatever command arrives closes the dialog.
    EndDialog(DRC_OK);
}
