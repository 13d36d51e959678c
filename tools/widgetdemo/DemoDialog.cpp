// SPDX-License-Identifier: GPL-3.0-or-later
// The widget demo's nesting dialog.
#include "tools/widgetdemo/DemoDialog.h"

#include "kdmlib/iInput.h"
#include "kdmlib/iViewMgr.h"
#include "tools/widgetdemo/DemoControls.h"
#include "tools/widgetdemo/DemoLook.h"

namespace demo {

// Runs a modal message box that can open another of its kind on top of itself. OnCreate makes the
// buttons with this dialog as their listener, and their taps come back through OnCommand, which
// either ends the dialog with the button's id as the result or runs a nested dialog and reports
// its answer in m_status. The depth, 0 for the first dialog and one more for each nested one, sets
// the offset, the title's number and whether nesting may go on.
DemoDialog::DemoDialog(iViewMgr* mgr, const iString& message, int32_t depth)
    : iDialog(mgr), m_message(message), m_depth(depth)
{
}

iSize DemoDialog::GetSize() const
{
    return {200, 100};
}

// Shifts the position it is given: depth 0 moves by -16, -14, depth 1 stays put and depth 3 moves
// by 32, 28.
void DemoDialog::OnPlace(iRect& rect)
{
    // Each level sits a step down and right of the one below, which still shows.
    rect.x += 16 * (m_depth - 1);
    rect.y += 14 * (m_depth - 1);
}

void DemoDialog::OnCreate()
{
    const iSize size = GetSize();
    const int32_t y = size.h - 28;
    auto* nested = new TextButton(m_viewMgr, this, iRect(10, y, 60, 18), IdNested, u"Nested...");
    // With cMaxDepth at 4, depths 0 to 2 may nest; at depth 3 the sum is 4 and the button is
    // disabled, which ends the chain.
    nested->SetEnabled(m_depth + 1 < cMaxDepth);
    AddChild(nested);
    AddChild(new TextButton(m_viewMgr, this, iRect(size.w - 118, y, 52, 18), IdOk, u"OK"));
    AddChild(new TextButton(m_viewMgr, this, iRect(size.w - 62, y, 52, 18), IdCancel, u"Cancel"));
}

void DemoDialog::Paint()
{
    iDib& screen = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    DrawPanel(screen, rect);
    DrawCaption(screen, iRect(rect.x, rect.y + 6, rect.w, 14), iString(u"Dialog %d", m_depth + 1), true, 2);
    DrawCaption(screen, iRect(rect.x + 8, rect.y + 26, rect.w - 16, 14), m_message);
    DrawCaption(screen, iRect(rect.x + 8, rect.y + 42, rect.w - 16, 14), m_status, false, 0);
}

bool DemoDialog::KeyDown(int32_t key)
{
    if (key == KEY_START) { // Escape
        EndDialog(IdCancel);
        // Reporting the key as handled keeps Escape from going on to the application, which would
        // quit.
        return true;
    }
    return false;
}

void DemoDialog::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code != CMD_TAP) {
        return; // the second tap of a double tap
    }
    switch (sender->GetId()) {
    case IdNested: {
        DemoDialog nested(m_viewMgr, u"One more level", m_depth + 1);
        // DoModal returns once the nested dialog has ended, so the local object outlives its use.
        const int32_t result = nested.DoModal();
        m_status = result == IdOk ? u"The nested dialog said OK" : u"The nested dialog was cancelled";
        Invalidate();
        break;
    }
    case IdOk:
    case IdCancel:
        // The button ids double as dialog results, so callers compare with IdOk.
        EndDialog(static_cast<int32_t>(sender->GetId()));
        break;
    default:
        break;
    }
}

} // namespace demo
