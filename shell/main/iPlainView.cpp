// SPDX-License-Identifier: GPL-3.0-or-later
// The still title picture of the start-up.
#include "shell/main/iPlainView.h"

#include "shell/iTextComposer.h"

// Paints gradient, frame and title on the first call and reports the whole surface as repainted;
// later calls return early and leave the caller's rectangle untouched.
void iPlainView::Compose(iRect& repainted)
{
    if (m_painted) {
        return;
    }
    m_surface.GradientRect(m_surface.GetRect(), 0x2945, 0x0841);
    m_surface.FrameRect(m_surface.GetRect(), 0x8410);
    const iTextStyle title{2, 0xFFFF, 0x0000, 255};
    gTextComposer.DrawText(title, m_surface, iPoint(), u"Tarnwick", m_surface.GetRect());
    m_painted = true;
    repainted = m_surface.GetRect();
}
