// SPDX-License-Identifier: GPL-3.0-or-later
// iCastSpellDlg: the hero chooses a spell to cast, on the adventure map or in battle, from its spell book
// showing only the spells that can be cast there. The caller reads the spell and casts it.
#pragma once

#include "dialogs/iGameDlg.h"

class iHero;
class iSpellBookCtrl;
class iTextButton;

// Where the spell is cast; also the spell book's kind filter.
enum iCastMode : int32_t
{
    CSM_MAP = 1,
    CSM_BATTLE = 2
};

class iCastSpellDlg : public iGameDlg
{
public:
    static constexpr uint32_t cBook = 500;
    static constexpr uint32_t cCast = 2;

    // Framed in the colour of the hero's owner. DoModal gives cCast when the spell is to be cast, else
    // DRC_CANCEL (or -1 when the window closed).
    iCastSpellDlg(iViewMgr* viewMgr, iHero& hero, iCastMode mode);

    // The spell selected in the book, -1 for none; read after DoModal gave cCast.
    int32_t GetSpell() const;
    // A spell is selected that the hero has the spell points for.
    bool CanCast() const;
    iSpellBookCtrl* GetBook() const { return m_book; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {280, 195}; }
    // Up and Down move the selection.
    bool KeyDown(int32_t key) override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iHero& m_hero;
    iCastMode m_mode;
    iSpellBookCtrl* m_book = nullptr;
    iTextButton* m_cast = nullptr;
};

// Opens the dialog and gives the spell the player chose to cast, or -1 when the player cancelled. The spell
// book of the adventure map and of the combat screen both come through here.
int32_t ChooseSpellToCast(iViewMgr* viewMgr, iHero& hero, iCastMode mode);
// The adventure map's cast command: the hero casts the chosen map spell (iHero::CastMapSpell), which tells
// the player what stops it. True when a spell took place.
bool CastMapSpellFromBook(iViewMgr* viewMgr, iHero& hero);
