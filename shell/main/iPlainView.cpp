// SPDX-License-Identifier: GPL-3.0-or-later
// The still title picture of the start-up.
#include "shell/main/iPlainView.h"

void iPlainView::Compose(iRect& repainted)
{
    if (m_painted) {
        return;
    }
    m_surface.GradientRect(m_surface.GetRect(), 0x2945, 0x0841);
    m_surface.FrameRect(m_surface.GetRect(), 0x8410);
    m_painted = true;
    repainted = m_surface.GetRect();
}
