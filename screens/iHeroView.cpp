// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroView: the screen's parts, its pages, keys and commands.
#include "screens/iHeroView.h"

#include "dialogs/iGameHost.h"
#include "dialogs/iKingdomListPopups.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpellBookCtrl.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iHeroArtifactsPage.h"
#include "screens/iHeroBottomBar.h"
#include "screens/iHeroSkillsPage.h"
#include "screens/iHeroSpellsPage.h"
#include "screens/iHeroTitleBar.h"
#include "screens/iPrimSkillBar.h"
#include "shell/iTextMgr.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

// Runs the hero screen by keeping one current hero and one visible page in step with the bars
// around them. Tab taps go through OnCommand straight to ShowPage, while the arrow keys go through
// StepPage, which also has to move the tab selection. A change of hero, from the title buttons or
// from outside, passes through SetHero, which hands the hero to the pages and bars. The
// constructor must create all the parts before it calls SetHero or ShowPage, since both use them
// without null checks.
constexpr int32_t cDismissQuestion = 134; // "Are you sure you want to dismiss this Hero?"
constexpr int32_t cTitleHeight = 22;
constexpr int32_t cBottomHeight = 21;
constexpr int32_t cSkillBarWidth = 56;

iPlayer* CurrentPlayer()
{
    return GameHost().World().GetCurPlayer();
}

} // namespace

iHeroView::iHeroView(iViewMgr* viewMgr, int32_t returnView) : iView(viewMgr, false, returnView)
{
    const iSize size = GetSize();
    m_pages[cSkillsPage] = new iHeroSkillsPage(viewMgr);
    m_pages[cArtifactsPage] = new iHeroArtifactsPage(viewMgr, GameHost().World().GetData().GetArtifacts());
    m_pages[cSpellsPage] = new iHeroSpellsPage(viewMgr);
    for (iHeroPage* page : m_pages) {
        AddChild(page);
    }
    m_skillBar = new iPrimSkillBar(viewMgr, iRect(0, cTitleHeight, cSkillBarWidth, iHeroPage::cRect.h));
    m_titleBar = new iHeroTitleBar(viewMgr, this, iRect(0, 0, size.w, cTitleHeight));
    m_bottomBar = new iHeroBottomBar(viewMgr, this, iRect(0, size.h - cBottomHeight, size.w, cBottomHeight));
    AddChild(m_skillBar);
    AddChild(m_titleBar);
    AddChild(m_bottomBar);
    const iPlayer* player = CurrentPlayer();
    // Without a current player the screen starts with no hero.
    SetHero(player ? player->GetCurHero() : nullptr);
    ShowPage(cSkillsPage);
}

// Pages are called only with a real hero, while the three bars are also given null, so they have
// to cope with it.
void iHeroView::SetHero(iHero* hero)
{
    m_hero = hero;
    if (hero) {
        for (iHeroPage* page : m_pages) {
            page->SetHero(hero);
        }
    }
    m_skillBar->SetHero(hero);
    m_titleBar->SetHero(hero);
    m_bottomBar->Update(hero, GetReturnView() != GV_ADVENTURE);
}

iHeroSpellsPage& iHeroView::SpellsPage() const
{
    return static_cast<iHeroSpellsPage&>(*m_pages[cSpellsPage]);
}

// An index out of range is ignored. m_page is -1 until the first call, so there is then no old
// page to hide. Asking for the page already shown hides it, shows it again and runs its OnShow
// once more. The tabs are not touched here.
void iHeroView::ShowPage(int32_t page)
{
    if (page < 0 || page >= cPageCount) {
        return;
    }
    if (m_page >= 0) {
        m_pages[m_page]->SetVisible(false);
    }
    m_page = page;
    m_pages[page]->SetVisible(true);
    m_pages[page]->OnShow();
}

// The step is 1 or -1; disabled tabs are passed over. From page 0 with tab 1 disabled, a step of 1
// tries 1, then shows 2; if no enabled tab lies that way, the page stays as it is.
void iHeroView::StepPage(int32_t step)
{
    iSegmentedCtrl& tabs = m_bottomBar->Tabs();
    for (int32_t page = m_page + step; page >= 0 && page < cPageCount; page += step) {
        if (tabs.IsItemEnabled(page)) {
            tabs.SetSelected(page);
            tabs.Invalidate();
            ShowPage(page);
            return;
        }
    }
}

void iHeroView::NextPage()
{
    StepPage(1);
}

void iHeroView::PrevPage()
{
    StepPage(-1);
}

void iHeroView::Paint()
{
    m_viewMgr->GetSurface().FillRect(GetScreenRect(), 0x0000);
}

bool iHeroView::KeyDown(int32_t key)
{
    switch (key) {
    case KEY_UP:
    case KEY_DOWN:
        if (m_page == cSpellsPage) {
            if (key == KEY_UP) {
                SpellsPage().Book().SelectPrev();
            } else {
                SpellsPage().Book().SelectNext();
            }
        }
        return true;
    case KEY_LEFT:
        PrevPage();
        return true;
    case KEY_RIGHT:
        NextPage();
        return true;
    default:
        return false;
    }
}

void iHeroView::Dismiss()
{
    // Only a hero with an owner can be dismissed; the owner's id also goes to the question dialog.
    iPlayer* owner = m_hero ? m_hero->GetOwner() : nullptr;
    if (!owner) {
        return;
    }
    iQuestionDlg question(m_viewMgr, m_hero->GetName(), GameText(cDismissQuestion), owner->GetId());
    if (question.DoModal() == DRC_YES) {
        // The game object hears of it and shows the next hero or leaves this screen.
        GameHost().World().RemoveHero(m_hero, true);
    }
}

void iHeroView::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    switch (sender->GetId()) {
    case iHeroBottomBar::cTabs:
        if (code == CMD_TAB_SELECTED) {
            ShowPage(param);
        }
        break;
    case iHeroBottomBar::cDismiss:
        if (code == CMD_TAP) {
            Dismiss();
        }
        break;
    case iHeroBottomBar::cClose:
        GameHost().ReturnFromView(GV_HERO);
        break;
    case iHeroBottomBar::cPortrait:
        if (code == CMD_TAP) {
            ShowHeroList(m_viewMgr, GameHost().World(), sender->GetScreenPos());
        }
        break;
    case iHeroTitleBar::cPrevHero:
    case iHeroTitleBar::cNextHero:
        // Both title buttons share this branch and the sender's id picks the direction. The player
        // object does the stepping, and its answer is then shown.
        if (iPlayer* player = CurrentPlayer()) {
            iHero* hero = sender->GetId() == iHeroTitleBar::cPrevHero ? player->PrevHero() : player->NextHero();
            SetHero(hero);
        }
        break;
    default:
        break;
    }
}
