// SPDX-License-Identifier: GPL-3.0-or-later
// The modal loop of dialogs.
#include "kdmlib/iDialog.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iTopView.h"
#include "kdmlib/iViewMgr.h"

// Runs a dialog as a nested main loop: DoModal places it, builds its controls, pushes it on the
// modal stack and cycles the application until a result other than -1 appears.
iDialog::iDialog(iViewMgr* viewMgr) : iWidget(viewMgr, iRect(), WID_DIALOG, 0, WIDF_ENABLED) {}

void iDialog::Invalidate()
{
    iWidget::Invalidate();
    if (iTopView* view = m_viewMgr ? m_viewMgr->GetMainView() : nullptr) {
        view->Invalidate();
    }
}

void iDialog::Center()
{
    iRect rect = AlignRect(GetSize(), m_viewMgr->GetSurface().GetRect(), AlignCenter);
    OnPlace(rect);
    SetRect(rect);
}

int32_t iDialog::DoModal()
{
    // Clears the result of an earlier run. As -1 keeps the loop going, EndDialog(-1) does not end
    // it.
    m_result = -1;
    Center();
    OnCreate();
    SetVisible(true);
    Invalidate();
    m_viewMgr->PushModal(this);
    do {
        if (!m_viewMgr->GetApp().Cycle()) {
            m_result = -1; // the window was closed
            break;
        }
    } while (m_result == -1);
    m_viewMgr->PopModal();
    return m_result;
}
