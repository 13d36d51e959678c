// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroSpellsPage: the hero screen's third page: the hero's spell book, map and combat spells alike.
#pragma once

#include "screens/iHeroPage.h"

class iSpellBookCtrl;

class iHeroSpellsPage final : public iHeroPage
{
public:
    static constexpr uint32_t cBook = 100;

    explicit iHeroSpellsPage(iViewMgr* viewMgr);

    void SetHero(iHero* hero) override;
    iSpellBookCtrl& Book() const { return *m_book; }

private:
    iSpellBookCtrl* m_book;
};
