// SPDX-License-Identifier: GPL-3.0-or-later
// iGameDlg: size, frame and standard buttons of the game's dialogs.
#include "dialogs/iGameDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iViewMgr.h"

#include <algorithm>

// Sizes, frames and paints a dialog around content that the derived class supplies. GetContentSize
// leads to GetSize and from there to the client rectangle that places the buttons. Paint lets
// DrawContent fill a kept picture, with m_target turned to it meanwhile, and then copies the
// picture to the screen.
iGameDlg::iGameDlg(iViewMgr* viewMgr, int32_t frameColour)
    : iDialog(viewMgr), m_frameColour(frameColour), m_target(&viewMgr->GetSurface())
{
}

iSize iGameDlg::GetSize() const
{
    const iSize content = GetContentSize();
    // Content of 50 x 10 gives 70 x 38, which is raised to 80 x 40; GetClientRect then returns 60
    // x 12, more than was asked for.
    return {std::max(content.w + 2 * cMarginX, 80), std::max(content.h + 2 * cMarginY, 40)};
}

iRect iGameDlg::GetClientRect() const
{
    const iSize size = GetSize();
    return {cMarginX, cMarginY, size.w - 2 * cMarginX, size.h - 2 * cMarginY};
}

void iGameDlg::Paint()
{
    const iRect rect = GetScreenRect();
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    if (m_picture.Prepare(rect.Size(), m_frameColour)) {
        m_target = &m_picture.Face();
        DrawContent(iRect(cMarginX, cMarginY, rect.w - 2 * cMarginX, rect.h - 2 * cMarginY));
        m_target = &m_viewMgr->GetSurface();
    }
    m_picture.Show(m_viewMgr->GetSurface(), rect.Point(), true);
}

void iGameDlg::Invalidate()
{
    // Without this, Paint would go on showing the old content.
    m_picture.Invalidate();
    iDialog::Invalidate();
}

iTextButton* iGameDlg::AddTextButton(const iRect& rect, int32_t textId, uint32_t command, uint32_t flags)
{
    auto* button = new iTextButton(m_viewMgr, this, rect, textId, command, flags);
    AddChild(button);
    return button;
}

iTextButton* iGameDlg::AddBottomButton(int32_t textId, uint32_t command, int32_t dx)
{
    const iRect client = GetClientRect();
    return AddTextButton(iRect(client.x + client.w / 2 + dx, client.y + client.h - 16, 40, 15), textId, command);
}
