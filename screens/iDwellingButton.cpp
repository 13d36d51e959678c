// SPDX-License-Identifier: GPL-3.0-or-later
// iDwellingButton: the creature's picture and its numbers.
#include "screens/iDwellingButton.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/iBldDwelling.h"

namespace {

constexpr int32_t cGrowthText = 47;
constexpr int32_t cAvailableText = 48;

} // namespace

// Just the visible flag is passed on; whether the button can be pressed is decided by SetDwelling.
iDwellingButton::iDwellingButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iButton(viewMgr, listener, rect, id, WIDF_VISIBLE)
{
}

// Null empties the button and disables it in one step, so an empty one cannot send a command for a
// missing dwelling.
void iDwellingButton::SetDwelling(iBldDwelling* dwelling)
{
    m_dwelling = dwelling;
    SetEnabled(dwelling != nullptr);
    Invalidate();
}

void iDwellingButton::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    if (!m_dwelling) {
        // An empty button shades what is already on the surface and then gets the same bevel and
        // outline as a filled one.
        surface.ShadeRect(rect);
    }
    DrawBevel(surface, rect, ButtonLook(*this));
    if (m_dwelling) {
        const int32_t type = m_dwelling->GetCreature();
        DrawSpriteCentered(surface, spr::CreatureRight + type, iRect(rect.x + 1, rect.y + 11, 40, 38), cSpriteOpaque);
        const iRect nameBox(rect.x + 1, rect.y + 1, 102, 12);
        gTextComposer.DrawTextDefault(surface, nameBox.Point(),
                                      iString(u"#FFF6%s", GameText(CreatureText(type, iCreatureForm::PluralTitle))),
                                      nameBox, AlignCenter);
        // The text column starts right of the picture, which ends 41 pixels in. The box moves down
        // for each entry, to 13, 24 and 37 pixels below the button's top: available, weekly
        // growth, price.
        iRect box(rect.x + 41, rect.y + 13, rect.w - 41, 24);
        const int32_t available = m_dwelling->GetAvailable();
        gTextComposer.DrawTextDefault(
            surface, box.Point(),
            iString(u"#S0#FB95%s: #S1%s%d", GameText(cAvailableText), available > 0 ? u"#FFF0" : u"#FCA6", available),
            box, AlignTop);
        box.y += 11;
        gTextComposer.DrawTextDefault(
            surface, box.Point(), iString(u"#S0#FB95%s: #S1#FCA6%d", GameText(cGrowthText), m_dwelling->WeeklyGrowth()),
            box, AlignTop);
        box.y += 13;
        gTextComposer.DrawTextDefault(surface, box.Point(),
                                      iString(u"#S1#FFED").Concat(FormatResourceList(gCreatureDesc[type].cost)), box,
                                      AlignTop);
    }
    // The outline lies one pixel outside the button, in the gap the bar leaves. With buttons 106
    // wide and 107 apart, the right edge of one and the left edge of the next fall on the same
    // line.
    iRect outline = rect;
    outline.Inflate(1);
    surface.FrameRect(outline, clr::Black);
}
