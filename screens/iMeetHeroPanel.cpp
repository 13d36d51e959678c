// SPDX-License-Identifier: GPL-3.0-or-later
// iMeetHeroPanel and iMeetPortraitButton: layout, drawing and the panel's commands.
#include "screens/iMeetHeroPanel.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/HeroLabels.h"
#include "dialogs/iArmySlotBar.h"
#include "dialogs/iArtListCtrl.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iToggleButton.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

// Lays out and runs one hero's half of the meeting screen. SetHero hands the hero's army, backpack
// and portrait to the child controls, which send their commands back to the panel. Two panels are
// linked by Pair, after which a change of one split toggle is copied to the other. The hero is
// only pointed to, so SetHero has to be called again before he goes away.
constexpr iSize cPanelSize{320, 109};
constexpr int32_t cHeadHeight = 17;
constexpr iRect cPortraitRect{3, 20, 48, 48};
constexpr iPoint cBackpackPos{55, 38};
constexpr iSize cBackpackCell{32, 30};
constexpr int32_t cBackpackCells = 7;
constexpr iPoint cArmyOrigin{3, 71};
constexpr iSize cArmyCell{41, 36};

} // namespace

iMeetPortraitButton::iMeetPortraitButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id)
    : iButton(viewMgr, listener, rect, id, WIDF_VISIBLE)
{
}

void iMeetPortraitButton::SetHero(const iHero* hero)
{
    m_hero = hero;
    SetEnabled(hero != nullptr);
    Invalidate();
}

void iMeetPortraitButton::Paint()
{
    if (!m_hero) {
        return;
    }
    iDib& surface = m_viewMgr->GetSurface();
    iRect r = GetScreenRect();
    gSpriteMgr.Draw(static_cast<uint32_t>(m_hero->GetTemplate().largePortrait), surface, r.Point());
    const uint32_t look = ButtonLook(*this);
    DrawBevel(surface, r, look);
    if (look & BLOOK_DISABLED) {
        surface.ShadeRect(r);
    }
    // The frame is drawn one pixel outside the portrait, so it covers none of the picture: 50 x 50
    // around 48 x 48.
    r.Inflate(1);
    surface.FrameRect(r, clr::Black);
}

iMeetHeroPanel::iMeetHeroPanel(iViewMgr* viewMgr, const iPoint& pos, iArtDropList& drops)
    : iWidget(viewMgr, iRect(pos, cPanelSize), WID_VIEW, cId, WIDF_DEFAULT)
{
    m_portrait = new iMeetPortraitButton(viewMgr, this, cPortraitRect, cPortrait);
    m_backpack = new iArtListCtrl(drops, viewMgr, this, cBackpackPos, cBackpackCell, cBackpackCells,
                                  iArtListPager::cHorizontal, cBackpack);
    // Lies at (297, 71), level with the army row and as high as its cells. It is created before
    // the army bar, whose constructor takes it.
    m_split = new iToggleButton(viewMgr, this, iRect(cPanelSize.w - 23, cPanelSize.h - 38, 20, 36), spr::SplitToggle,
                                cSplit, WIDF_DEFAULT, false);
    m_army = new iArmySlotBar(viewMgr, this, cArmyOrigin, m_split, cArmyCell, cArmy);
    AddChild(m_portrait);
    AddChild(m_backpack);
    AddChild(m_split);
    AddChild(m_army);
}

// Links one way only, so it has to be called on both panels. Until then m_other is null and a
// change of the split toggle stays with this panel.
void iMeetHeroPanel::Pair(iMeetHeroPanel& other)
{
    m_other = &other;
    m_army->Link(other.m_army);
}

// Null empties the panel: army, backpack and portrait each get null, and the header is painted
// without a title.
void iMeetHeroPanel::SetHero(iHero* hero)
{
    m_hero = hero;
    m_army->SetArmy(hero ? &hero->Army() : nullptr, hero, false);
    m_backpack->SetBackpack(hero ? &hero->Artifacts().Backpack() : nullptr, hero);
    m_portrait->SetHero(hero);
    Invalidate();
}

void iMeetHeroPanel::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect r = GetScreenRect();
    gSpriteMgr.DrawTiled(spr::BackTile, surface, r);
    surface.ShadeRect(r);
    const iRect head(r.x, r.y, r.w, cHeadHeight);
    DrawBevel(surface, head, 0);
    if (m_hero) {
        gTextComposer.DrawTextDefault(surface, head.Point(), HeroTitleText(*m_hero), head, AlignCenter);
    }
    // A black line directly below the 17 pixel header.
    surface.FillRect(iRect(r.x, r.y + cHeadHeight, r.w, 1), clr::Black);
}

void iMeetHeroPanel::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    switch (sender->GetId()) {
    case cPortrait:
        if (m_hero) {
            iPlayer* owner = m_hero->GetOwner();
            // The hero screen is opened without being told which hero to show, so this one is
            // first made his owner's selected hero.
            if (owner && owner->GetCurHero() != m_hero) {
                owner->SelectHero(*m_hero);
            }
            GameHost().SwitchView(GV_HERO);
        }
        break;
    case cSplit:
        // Other codes from the toggle are ignored; only a change of state is passed on.
        if (code == CMD_STATE_CHANGED && m_other) {
            m_other->m_split->SetState(m_split->IsOn(), false);
            m_other->m_split->Invalidate();
        }
        break;
    default:
        break;
    }
}
