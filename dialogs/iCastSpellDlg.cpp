// SPDX-License-Identifier: GPL-3.0-or-later
// iCastSpellDlg: the header, the book of castable spells and the Cast button that follows the selection.
#include "dialogs/iCastSpellDlg.h"

#include "dialogs/HeroLabels.h"
#include "dialogs/iSpellBookCtrl.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iInput.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"
#include "world/iSpell.h"

namespace {

// Lets a hero pick a spell from the book and returns the choice to the caller. The book holds the
// selection, and its messages reach OnCommand, which enables Cast according to CanCast. Cast, or a
// double tap on an affordable spell, ends the dialog with cCast. ChooseSpellToCast then reads the
// selection back from the dialog, which is why it does so before the dialog goes out of scope.
constexpr int32_t cCastText = 10; // "Cast"
constexpr int32_t cManaText = 52; // "Mana"

} // namespace

iCastSpellDlg::iCastSpellDlg(iViewMgr* viewMgr, iHero& hero, iCastMode mode)
    : iGameDlg(viewMgr, HeroFrameColour(hero)), m_hero(hero), m_mode(mode)
{
}

int32_t iCastSpellDlg::GetSpell() const
{
    return m_book ? m_book->GetSpell() : -1;
}

bool iCastSpellDlg::CanCast() const
{
    const int32_t spell = GetSpell();
    // The -1 test comes first, as the cast to 16 bits would turn -1 into 65535. Points equal to
    // the cost are enough: 10 points pay for a spell costing 10.
    return spell != -1 && m_hero.GetSpellPoints() >= GetSpellCost(static_cast<uint16_t>(spell), &m_hero);
}

void iCastSpellDlg::OnCreate()
{
    const iRect client = GetClientRect();
    m_book = new iSpellBookCtrl(m_viewMgr, this, iRect(client.x + 5, client.y + 30, client.w - 10, client.h - 59),
                                cBook, &m_hero, m_mode == CSM_BATTLE);
    AddChild(m_book);
    const int32_t row = client.y + client.h - 16, centre = client.x + client.w / 2;
    // OnCommand uses m_cast unchecked when the book reports a selection, so the button is made
    // before the book is filtered and refreshed below.
    m_cast = AddTextButton(iRect(centre - 62, row, 60, 15), cCastText, cCast, WIDF_VISIBLE);
    AddTextButton(iRect(centre + 3, row, 60, 15), TXT_CANCEL, DRC_CANCEL);
    m_book->SetKindFilter(m_mode);
    m_book->Refresh();
}

void iCastSpellDlg::DrawContent(const iRect& content)
{
    gTextComposer.DrawTextDefault(Surface(), content.Point(), HeroTitleText(m_hero), content, AlignTop);
    iRect rest = content;
    // Only the top edge moves down for the mana line. The height shrinks by the same 13, so the
    // bottom edge stays where it was.
    rest.y += 13;
    rest.h -= 13;
    const iString mana(u"#FC83%s: #FFB5%d / %d", GameText(cManaText), m_hero.GetSpellPoints(), m_hero.MaxSpellPoints());
    gTextComposer.DrawTextDefault(Surface(), rest.Point(), mana, rest, AlignTop);
}

bool iCastSpellDlg::KeyDown(int32_t key)
{
    if (key == KEY_UP) {
        m_book->SelectPrev();
        return true;
    }
    if (key == KEY_DOWN) {
        m_book->SelectNext();
        return true;
    }
    return false;
}

void iCastSpellDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (sender->GetId() == cBook) {
        if (code == CMD_SEL_CHANGED || code == CMD_SEL_DOUBLE_TAP) {
            m_cast->SetEnabled(CanCast());
            m_cast->Invalidate();
            // A double tap skips the Cast button, so the cost is tested again here. With too few
            // points the dialog stays open.
            if (code == CMD_SEL_DOUBLE_TAP && CanCast()) {
                EndDialog(cCast);
            }
        }
        // Messages from the book stop here, so none of them can reach the tap branch and close the
        // dialog with the book's id.
        return;
    }
    if (code == CMD_TAP) {
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}

int32_t ChooseSpellToCast(iViewMgr* viewMgr, iHero& hero, iCastMode mode)
{
    iCastSpellDlg dialog(viewMgr, hero, mode);
    // Any result other than cCast gives -1, even if a spell was selected at the time.
    return dialog.DoModal() == int32_t(iCastSpellDlg::cCast) ? dialog.GetSpell() : -1;
}

bool CastMapSpellFromBook(iViewMgr* viewMgr, iHero& hero)
{
    const int32_t spell = ChooseSpellToCast(viewMgr, hero, CSM_MAP);
    // False covers both a cancelled choice and a cast that the hero reports as failed; the caller
    // cannot tell them apart.
    return spell != -1 && hero.CastMapSpell(static_cast<uint16_t>(spell));
}
