// SPDX-License-Identifier: GPL-3.0-or-later
// School mastery, morale and luck icons, and artifact cells.
#include "dialogs/IconDraw.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"
#include "world/SpellTable.h"
#include "world/iArtifactMgr.h"
#include "world/iHero.h"

#include <algorithm>
#include <cstdlib>

namespace {

// n copies of the sprite, 6 pixels apart, the group centred in the rectangle.
void DrawIconGroup(iDib& surface, const iRect& r, int32_t sprite, int32_t n)
{
    // Origin and size belong to the same sprite id, so one lookup serves the whole group.
    const uint32_t id = static_cast<uint32_t>(sprite);
    const iSize size = gSpriteMgr.GetSize(id);
    const iPoint origin = gSpriteMgr.GetOrigin(id);
    // The group is as wide as one sprite plus 6 pixels for each further copy. Three copies of a 20
    // pixel sprite take 20 + 12 = 32 pixels, so the first starts 16 left of the middle.
    iPoint pos(r.x + r.w / 2 - (size.w + 6 * (n - 1)) / 2, r.y + r.h / 2 - size.h / 2);
    for (int32_t i = 0; i < n; ++i, pos.x += 6) {
        gSpriteMgr.Draw(id, surface, pos - origin);
    }
}

} // namespace

void DrawSchoolMastery(iDib& surface, const iRect& r, int32_t spell, const iHero* hero)
{
    // Must come before the table lookup, since an id outside the spells would index past
    // gSpellDesc.
    if (!IsSpellId(spell)) {
        return;
    }
    // The school number is an offset into both the mastery stats and the lit and dim sprites, so
    // the three sequences have to keep the same order.
    const int32_t school = gSpellDesc[static_cast<size_t>(spell)].school;
    const int32_t mastery = hero ? hero->GetStat(STAT_MASTERY_AIR + school) : 0;
    for (int32_t i = 1; i <= 3; ++i) {
        // With mastery 2, icons 1 and 2 are lit and icon 3 is dim.
        const int32_t sprite = (mastery >= i ? spr::SchoolLit : spr::SchoolDim) + school;
        // The icons start at -18, -6 and +6 pixels from the middle.
        gSpriteMgr.Draw(static_cast<uint32_t>(sprite), surface, iPoint(r.x + r.w / 2 - 18 + 12 * (i - 1), r.y));
    }
}

void DrawMoraleIcons(iDib& surface, const iRect& r, int8_t morale)
{
    // Zero needs its own branch, because a group of 0 copies would draw nothing.
    if (morale == 0) {
        DrawSpriteCentered(surface, spr::MoraleNeutral, r, cSpriteOpaque);
        return;
    }
    // Widened before abs, so -128 becomes 128 and is then cut to 3.
    DrawIconGroup(surface, r, morale > 0 ? spr::MoraleGood : spr::MoraleBad, std::min(std::abs(int32_t(morale)), 3));
}

void DrawLuckIcons(iDib& surface, const iRect& r, int8_t luck)
{
    if (luck > 0) {
        DrawIconGroup(surface, r, spr::LuckGood, std::min(int32_t(luck), 3));
    } else {
        DrawSpriteCentered(surface, luck == 0 ? spr::LuckNeutral : spr::LuckBad, r, cSpriteOpaque);
    }
}

void DrawArtifactCell(iDib& surface, const iRect& r, uint16_t artifact, bool pressed, const iArtifactMgr& artifacts)
{
    // A grown copy keeps the black line outside r, where the fill does not cover it.
    iRect outline = r;
    outline.Inflate(1);
    surface.FrameRect(outline, clr::Black);
    const bool empty = artifact == cNoArtifact;
    surface.FillRect(r, empty ? clr::ArtifactEmpty : clr::ArtifactFull, clr::ArtifactFillAlpha);
    DrawBevel(surface, r, pressed ? uint32_t{BLOOK_PRESSED} : 0u);
    // An id for which GetArtifact gives null still has the full cell's fill, but no picture.
    if (const iArtifactTemplate* tmpl = empty ? nullptr : artifacts.GetArtifact(artifact)) {
        DrawSpriteCentered(surface, tmpl->GetSprite(), r, cSpriteOpaque);
    }
}
