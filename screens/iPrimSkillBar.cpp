// SPDX-License-Identifier: GPL-3.0-or-later
// iPrimSkillBar and iPrimSkillCell: the portrait, the skills and their explanations.
#include "screens/iPrimSkillBar.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/HeroLabels.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"

namespace {

// Paints a hero's portrait over four tappable skill cells. SetHero hands one hero pointer to the
// bar and its cells, which read the hero's values anew at each paint. Each cell registers itself
// as its own button's listener, so a tap comes back to its OnCommand and opens the explanation.
// Without a hero the cells draw nothing and ignore taps.
constexpr uint16_t cValueFrame = 0xC404;
constexpr iTextStyle cValueStyle{style::BigFont, 0xFFE0, 0x0000, 255};

iRect CellRect(int32_t skill)
{
    // The portrait's frame ends at 53, so skill 0 starts just below it at 55 and skill 3 covers
    // 160 to 194.
    return {1, 55 + 35 * skill, 54, 35};
}

} // namespace

iPrimSkillCell::iPrimSkillCell(iViewMgr* viewMgr, const iRect& rect, uint32_t id, int32_t skill)
    : iButton(viewMgr, this, rect, id, WIDF_DEFAULT), m_skill(skill)
{
}

void iPrimSkillCell::Paint()
{
    if (!m_hero) {
        return;
    }
    iDib& surface = m_viewMgr->GetSurface();
    const iRect r = GetScreenRect();
    const uint32_t icon = static_cast<uint32_t>(spr::PrimarySkill + m_skill);
    const iSize size = gSpriteMgr.GetSize(icon);
    // Taking the sprite's origin off the position cancels its built-in offset, so the icon is
    // centred by its size.
    gSpriteMgr.Draw(icon, surface, iPoint(r.x + (r.w - size.w) / 2, r.y + 1) - gSpriteMgr.GetOrigin(icon));
    const iRect box(r.x + r.w / 2 - 14, r.y + r.h - 13, 28, 13);
    DrawFramedBox(surface, box, cValueFrame, 0x0000);
    const iRect text(box.x - 1, box.y + 1, box.w, box.h);
    gTextComposer.DrawText(cValueStyle, surface, text.Point(), FormatNumber(m_hero->GetStat(m_skill)), text,
                           AlignCenter);
}

void iPrimSkillCell::OnCommand(iWidget*, int32_t, int32_t)
{
    if (!m_hero) {
        return;
    }
    // DoModal runs on a temporary, which lives until the call returns.
    iPictureMsgDlg(m_viewMgr, GameText(PrimarySkillText(m_skill)), GameText(PrimarySkillHelpText(m_skill)),
                   spr::PrimarySkill + m_skill, HeroFrameColour(*m_hero))
        .DoModal();
}

iPrimSkillBar::iPrimSkillBar(iViewMgr* viewMgr, const iRect& rect) : iWidget(viewMgr, rect, WID_VIEW, cId, WIDF_DEFAULT)
{
    for (int32_t skill = 0; skill < 4; ++skill) {
        // The ids run from 500 to 503 in skill order; m_cells keeps the pointers for SetHero and
        // Cell.
        m_cells[skill] = new iPrimSkillCell(viewMgr, CellRect(skill), cFirstCell + uint32_t(skill), skill);
        AddChild(m_cells[skill]);
    }
}

void iPrimSkillBar::SetHero(const iHero* hero)
{
    m_hero = hero;
    for (iPrimSkillCell* cell : m_cells) {
        cell->SetHero(hero);
    }
    // The cells' SetHero merely stores the pointer, so the repaint has to be asked for here.
    Invalidate();
}

void iPrimSkillBar::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect r = GetScreenRect();
    gSpriteMgr.DrawTiled(spr::BackTile, surface, r);
    DrawBevel(surface, r, 0);
    // Background and outer bevel are drawn even with no hero.
    if (m_hero) {
        DrawBevel(surface, iRect(r.x + 3, r.y + 3, 50, 50), BLOOK_PRESSED);
        gSpriteMgr.Draw(static_cast<uint32_t>(m_hero->GetTemplate().largePortrait), surface, iPoint(r.x + 4, r.y + 4));
    }
}
