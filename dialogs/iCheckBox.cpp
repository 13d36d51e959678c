// SPDX-License-Identifier: GPL-3.0-or-later
// iCheckBox: drawing a check box.
#include "dialogs/iCheckBox.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iTextComposer.h"

namespace {

// Paints a framed square with its mark, and the caption to its right. The on and pressed states
// come from the base class and are only read here.
constexpr int32_t cBoxSize = 11;
constexpr int32_t cCaptionIndent = 14;

} // namespace

iCheckBox::iCheckBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, const iString& caption, uint32_t id,
                     uint32_t flags, bool checked)
    : iStateButton(viewMgr, listener, rect, id, flags, checked, true), m_caption(caption)
{
}

void iCheckBox::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    const bool pressed = IsPressed();
    iRect box(rect.x, rect.y + 1, cBoxSize, cBoxSize);
    DrawFramedBox(surface, box, clr::Black, clr::CheckBoxFill);
    // Shrinking the box from 11 to 9 leaves the frame line outside, so the shade of a pressed box
    // does not darken it.
    box.Deflate(1);
    if (IsOn()) {
        DrawSpriteCentered(surface, spr::CheckMark, box, cSpriteOpaque);
    }
    if (pressed) {
        surface.ShadeRect(box);
    }
    // The last value drops from 255 to 128 while the box is disabled, which sets its caption
    // apart.
    const iTextStyle caption{style::StandardFont, pressed ? clr::CheckCaptionPressed : clr::CheckCaption, clr::Black,
                             static_cast<uint8_t>(IsEnabledInTree() ? 255 : 128)};
    // The indent comes off the width too: a box 100 wide leaves 86 for the caption before it is
    // cut.
    const iRect text(rect.x + cCaptionIndent, rect.y, rect.w - cCaptionIndent, rect.h);
    gTextComposer.DrawText(caption, surface, text.Point(), gTextComposer.Ellipsize(m_caption, caption, text.w), text,
                           AlignLeft | AlignTop);
}
