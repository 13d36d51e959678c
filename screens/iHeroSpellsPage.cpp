// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroSpellsPage: the spell book on the page.
#include "screens/iHeroSpellsPage.h"

#include "dialogs/iSpellBookCtrl.h"

// Fills the page with a spell book, inset 5 pixels at the sides and 8 above and below; SetHero
// passes each hero on to it.
iHeroSpellsPage::iHeroSpellsPage(iViewMgr* viewMgr) : iHeroPage(viewMgr)
{
    const iSize page = cRect.Size();
    m_book = new iSpellBookCtrl(viewMgr, nullptr, iRect(5, 8, page.w - 10, page.h - 16), cBook, nullptr, false);
    m_book->SetKindFilter(SKM_ALL);
    m_book->Refresh();
    AddChild(m_book);
}

void iHeroSpellsPage::SetHero(iHero* hero)
{
    iHeroPage::SetHero(hero);
    m_book->SetHero(hero);
}
