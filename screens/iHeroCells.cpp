// SPDX-License-Identifier: GPL-3.0-or-later
// The skills page's cells: their pictures and values.
#include "screens/iHeroCells.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/IconDraw.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// Paints the skills page's cells from a hero pointer that SetHero stores. The shared Paint draws
// the bevel and calls DrawValue only when there is a hero; the points cells in turn draw icon and
// box and ask ValueText for the string. Secondary skill cells have their own Paint because they
// also draw something when empty. Values are read at each paint, so a changed hero needs only a
// repaint, but the hero must stay alive while a cell points to it.
constexpr uint16_t cValueFrame = 0xC404;
constexpr iTextStyle cValueStyle{style::SmallFont, 0xFFE0, 0x0000, 255};
constexpr iTextStyle cSkillNameStyle{style::StandardFont, 0xFEE8, 0x0000, 255};
constexpr iTextStyle cSkillLevelStyle{style::SmallFont, 0xC618, 0x0000, 255};
constexpr uint8_t cEmptySkillAlpha = 32;

int8_t AsIconValue(int32_t value)
{
    // Clamped before narrowing, because a plain cast would wrap: 200 becomes 127 here instead of
    // -56.
    return static_cast<int8_t>(std::clamp(value, -128, 127));
}

} // namespace

iHeroCell::iHeroCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iButton(viewMgr, listener, rect, id, WIDF_DEFAULT)
{
}

void iHeroCell::SetHero(const iHero* hero)
{
    m_hero = hero;
    Invalidate();
}

void iHeroCell::Paint()
{
    const iRect rect = GetScreenRect();
    DrawBevel(m_viewMgr->GetSurface(), rect, ButtonLook(*this));
    if (m_hero) {
        DrawValue(*m_hero, rect);
    }
}

iHeroPointsCell::iHeroPointsCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                                 int32_t sprite, int32_t raise)
    : iHeroCell(viewMgr, listener, rect, id), m_sprite(sprite), m_raise(raise)
{
}

void iHeroPointsCell::DrawValue(const iHero& hero, const iRect& r)
{
    iDib& surface = m_viewMgr->GetSurface();
    // The rectangle moves up by m_raise with its size unchanged, so the centred icon rises by the
    // same amount and leaves room for the value box.
    DrawSpriteCentered(surface, m_sprite, iRect(r.x, r.y - m_raise, r.w, r.h), cSpriteOpaque);
    // In a 53 by 36 cell at the origin the box starts at x 26 - 20 = 6 and y 24, and ends two
    // pixels above the cell's bottom.
    const iRect box(r.x + r.w / 2 - 20, r.y + r.h - 12, 40, 10);
    DrawFramedBox(surface, box, cValueFrame, 0x0000);
    // Same size as the box but one pixel further left, which shifts the centred text by that
    // pixel.
    const iRect text(box.x - 1, box.y, box.w, box.h);
    gTextComposer.DrawText(cValueStyle, surface, text.Point(), ValueText(hero), text, AlignCenter);
}

iExpCell::iExpCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iHeroPointsCell(viewMgr, listener, rect, id, spr::Experience, 2)
{
}

iString iExpCell::ValueText(const iHero& hero) const
{
    return FormatNumber(hero.GetExperience());
}

iManaCell::iManaCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iHeroPointsCell(viewMgr, listener, rect, id, spr::SpellPoints, 5)
{
}

iString iManaCell::ValueText(const iHero& hero) const
{
    return iString(u"%d/%d", hero.GetSpellPoints(), hero.MaxSpellPoints());
}

iTravelCell::iTravelCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iHeroPointsCell(viewMgr, listener, rect, id, spr::TravelPoints, 1)
{
}

iString iTravelCell::ValueText(const iHero& hero) const
{
    return iString(u"%d/%d", hero.GetTravelPoints(), hero.MaxTravelPoints());
}

void iMoraleCell::DrawValue(const iHero& hero, const iRect& rect)
{
    DrawMoraleIcons(m_viewMgr->GetSurface(), rect, AsIconValue(hero.GetStat(STAT_MORALE)));
}

void iLuckCell::DrawValue(const iHero& hero, const iRect& rect)
{
    DrawLuckIcons(m_viewMgr->GetSurface(), rect, AsIconValue(hero.GetStat(STAT_LUCK)));
}

iSecSkillCell::iSecSkillCell(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id, uint32_t index)
    : iButton(viewMgr, listener, rect, id, WIDF_DEFAULT), m_index(index)
{
}

void iSecSkillCell::SetHero(const iHero* hero)
{
    m_hero = hero;
    Invalidate();
}

const iSecSkill* iSecSkillCell::GetSkill() const
{
    const iDynArray<iSecSkill>* skills = m_hero ? &m_hero->Skills().List() : nullptr;
    // With three skills, cells 0 to 2 find a record and cell 3 gets null. The pointer leads into
    // the hero's list itself, so use it at once and do not keep it across changes to the list.
    return skills && m_index < skills->GetSize() ? &(*skills)[m_index] : nullptr;
}

void iSecSkillCell::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect r = GetScreenRect();
    DrawBevel(surface, r, ButtonLook(*this));
    const iSecSkill* skill = GetSkill();
    if (!skill) {
        // Laid over the bevel, so the frame is darkened too. The return is needed because the
        // drawing below dereferences the skill.
        surface.FillRect(r, 0x0000, cEmptySkillAlpha);
        return;
    }
    // Skill icons follow one another from spr::SecSkill in the order of the skill numbers. The 32
    // pixel icon area ends at x + 34, just before the texts at x + 35.
    DrawSpriteCentered(surface, spr::SecSkill + skill->skill, iRect(r.x + 2, r.y + 3, 32, 24), cSpriteOpaque);
    gTextComposer.DrawText(cSkillNameStyle, surface, iPoint(r.x + 35, r.y + 3),
                           GameText(SecSkillNameText(skill->skill)));
    gTextComposer.DrawText(cSkillLevelStyle, surface, iPoint(r.x + 35, r.y + 13),
                           GameText(SkillLevelText(skill->level)));
}
