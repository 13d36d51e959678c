// SPDX-License-Identifier: GPL-3.0-or-later
// The secondary-skill boxes.
#include "dialogs/SkillDraw.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "kdmlib/iDib.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"

namespace {

void DrawCell(iDib& surface, const iRect& rect, uint32_t look)
{
    // The shading darkens what is already on the surface, so it goes before the bevel; drawing a
    // cell twice would darken it twice.
    surface.ShadeRect(rect);
    DrawBevel(surface, rect, look);
}

// The rectangle is taken by value, so growing it leaves the caller's unchanged.
void DrawOutline(iDib& surface, iRect rect)
{
    rect.Inflate(1);
    DrawRoundFrame(surface, rect, clr::Black);
}

} // namespace

void DrawSkillBox(iDib& surface, const iRect& r, int32_t skill, int32_t level, uint32_t look)
{
    // The cell is the background and has to be drawn before the icon and the texts. The skill is
    // not range checked here; it is added straight to the first skill sprite.
    DrawCell(surface, r, look);
    DrawSpriteCentered(surface, spr::SecSkill + skill, iRect(r.x + 2, r.y + 2, 32, 24), cSpriteOpaque);
    const iRect nameBox(r.x + 34, r.y, r.w - 30, 18);
    gTextComposer.DrawTextDefault(surface, nameBox.Point(), iString(u"#FFF5%s", GameText(SecSkillNameText(skill))),
                                  nameBox, AlignLeft);
    // Starts 13 pixels down, inside the last 5 rows of the 18 pixel name box, so the two lines sit
    // close together.
    const iRect levelBox(r.x + 34, r.y + 13, r.w - 30, 10);
    gTextComposer.DrawTextDefault(surface, levelBox.Point(), iString(u"#S0#FCCC(%s)", GameText(SkillLevelText(level))),
                                  levelBox, AlignLeft);
    DrawOutline(surface, r);
}

void DrawSkillIconBox(iDib& surface, const iRect& rect, int32_t skill)
{
    // The look is fixed at 0, as this box has no pressed state to show.
    DrawCell(surface, rect, 0);
    DrawSpriteCentered(surface, spr::SecSkill + skill, rect, cSpriteOpaque);
    DrawOutline(surface, rect);
}

void DrawSkillInfoFace(iDib& surface, const iRect& rect, uint32_t look)
{
    // Takes the look from the caller, so the face can follow its button's state.
    DrawCell(surface, rect, look);
    DrawSpriteCentered(surface, spr::InfoButton, rect, cSpriteOpaque);
    DrawOutline(surface, rect);
}
