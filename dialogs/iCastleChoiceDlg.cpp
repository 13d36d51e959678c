// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleChoiceDlg and iCastleListBox: the castle rows and the choice.
#include "dialogs/iCastleChoiceDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

namespace {

// Lists a player's castles with the hero standing in each, and lets the player choose one that has
// no visitor. The constructor collects the castle pointers and OnCreate builds the list over that
// same array, so a row number is an index into it. CastleVisitor decides what a row says and,
// through IsFree, whether the row can be chosen.
constexpr int32_t cUnoccupiedText = 44;
constexpr int32_t cPictureBox = 36; // the black box with the picture and its gap

} // namespace

iHero* CastleVisitor(const iPlayer& player, const iCastle& castle)
{
    // Only the castle's owner can stand in it: another player's hero would have taken it.
    for (iHero& hero : player.Heroes()) {
        // The off-map test keeps a hero who is not on the map from counting as a visitor through a
        // position that happens to match.
        if (!hero.IsOffMap() && hero.GetPos() == castle.GetPos()) {
            return &hero;
        }
    }
    return nullptr;
}

// Player and array are kept as references, so both must outlive the list; the dialog passes its
// own array.
iCastleListBox::iCastleListBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                               const iPlayer& player, const iDynArray<iCastle*>& castles)
    : iListBox(viewMgr, listener, rect, id), m_player(player), m_castles(castles)
{
}

void iCastleListBox::DrawBackground(const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    surface.ShadeRect(rect);
    iRect outline = rect;
    outline.Inflate(1);
    surface.FrameRect(outline, clr::Black);
}

void iCastleListBox::DrawItem(int32_t row, bool selected, const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    if (selected) {
        gSpriteMgr.DrawTiled(spr::ButtonTile, surface, rect);
        DrawBevel(surface, rect, 0);
    }
    // The row is not checked here: ItemCount gives the size of this same array, which bounds it.
    const iCastle& castle = *m_castles[static_cast<uint32_t>(row)];
    iRect inner = rect;
    inner.Deflate(2);
    surface.FillRect(iRect(inner.x, inner.y, 34, 22), clr::Black);
    gSpriteMgr.Draw(static_cast<uint32_t>(spr::CastleIcon(castle.GetNation(), castle.GetSize())), surface,
                    iPoint(inner.x + 1, inner.y + 1));
    // A row is 26 high; 2 off the top and bottom leave 22, filled by the black box and enough for
    // two text lines of 10. The text starts at 36, which is the box's 34 and a gap of 2.
    const iRect nameBox(inner.x + cPictureBox, inner.y, inner.w - cPictureBox, 10);
    gTextComposer.DrawText(style::Value, surface, nameBox.Point(),
                           gTextComposer.Ellipsize(castle.GetName(), style::Value, nameBox.w), nameBox, AlignTop);
    const iHero* visitor = CastleVisitor(m_player, castle);
    const iTextStyle visitorStyle{style::SmallFont, visitor ? clr::CastleVisitor : clr::CastleUnoccupied, clr::Black,
                                  255};
    const iString visitorText = visitor ? visitor->GetName() : iString(GameText(cUnoccupiedText));
    const iRect visitorBox(nameBox.x, nameBox.y + 10, nameBox.w, 10);
    gTextComposer.DrawText(visitorStyle, surface, visitorBox.Point(),
                           gTextComposer.Ellipsize(visitorText, visitorStyle, visitorBox.w), visitorBox, AlignTop);
}

iCastleChoiceDlg::iCastleChoiceDlg(iViewMgr* viewMgr, iPlayer& player, const iString& title, int32_t confirmText)
    : iGameDlg(viewMgr, player.GetId()), m_player(player), m_title(title), m_confirmText(confirmText)
{
    for (iCastle& castle : player.Castles()) {
        m_castles.PushBack(&castle);
    }
}

// Takes any row a report or GetSelection gives: a negative row or one past the end is not free,
// and the range test must stay in front of the index.
bool iCastleChoiceDlg::IsFree(int32_t row) const
{
    return row >= 0 && row < static_cast<int32_t>(m_castles.GetSize()) &&
           !CastleVisitor(m_player, *m_castles[static_cast<uint32_t>(row)]);
}

void iCastleChoiceDlg::OnCreate()
{
    const iRect client = GetClientRect();
    // In a client 200 wide the list spans 5 to 179 and the bar 180 to 195. The height of 130 shows
    // five whole rows of 26.
    m_list = new iCastleListBox(m_viewMgr, this, iRect(client.x + 5, client.y + 20, client.w - 26, 130), cList,
                                m_player, m_castles);
    auto* bar =
        new iGameScrollBar(m_viewMgr, nullptr, iRect(client.x + client.w - 20, client.y + 20, 15, 130), cScrollBar, 0);
    AddChild(m_list);
    AddChild(bar);
    m_list->AttachScrollBar(bar);
    const int32_t cx = client.x + client.w / 2, row = client.y + client.h - 16;
    // Starts visible but not enabled, as no free castle has been selected yet; OnCommand enables
    // it.
    m_confirm = AddTextButton(iRect(cx - 65, row, 60, 15), m_confirmText, DRC_OK, WIDF_VISIBLE);
    AddTextButton(iRect(cx + 5, row, 60, 15), TXT_CANCEL, DRC_CANCEL);
}

void iCastleChoiceDlg::DrawContent(const iRect& content)
{
    const iRect titleBox(content.x, content.y, content.w, 15);
    gTextComposer.DrawText(style::Title, Surface(), titleBox.Point(),
                           gTextComposer.Ellipsize(m_title, style::Title, titleBox.w), titleBox, AlignTop);
}

void iCastleChoiceDlg::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    if (sender == m_list) {
        if (code == CMD_SEL_CHANGED) {
            // An occupied castle can be selected, but it leaves the confirm button disabled; a
            // double tap on it does nothing either.
            m_confirm->SetEnabled(IsFree(param));
        } else if (code == CMD_SEL_DOUBLE_TAP && IsFree(param)) {
            m_chosen = m_castles[static_cast<uint32_t>(param)];
            EndDialog(DRC_OK);
        }
        return;
    }
    if (code != CMD_TAP) {
        return;
    }
    // OK reads the selection afresh and tests it once more, so m_chosen is set only from a free
    // row.
    if (sender->GetId() == DRC_CANCEL) {
        EndDialog(DRC_CANCEL);
    } else if (sender->GetId() == DRC_OK && IsFree(m_list->GetSelection())) {
        m_chosen = m_castles[static_cast<uint32_t>(m_list->GetSelection())];
        EndDialog(DRC_OK);
    }
}
