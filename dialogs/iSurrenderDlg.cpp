// SPDX-License-Identifier: GPL-3.0-or-later
// iSurrenderDlg: the enemy's portrait and words.
#include "dialogs/iSurrenderDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"

#include <algorithm>

namespace {

// Shows the enemy's portrait beside a line with its name and the wrapped offer with the price. The
// offer's height decides the dialog's height, so GetContentSize and DrawContent must agree on the
// width of the words. The buttons carry the dialog results as their ids, which OnCommand hands to
// EndDialog.
constexpr int32_t cStatesText = 141;
constexpr int32_t cOfferText = 142;
constexpr int32_t cMargin = 5;      // around the portrait and the words
constexpr int32_t cTextX = 57;      // the words start right of the portrait
constexpr int32_t cOfferTop = 13;   // the offer starts under the hero's line
constexpr int32_t cButtonRoom = 24; // a gap and the button row under the offer

} // namespace

iSurrenderDlg::iSurrenderDlg(iViewMgr* viewMgr, const iHero& enemy, int32_t price)
    : iGameDlg(viewMgr, -1), m_enemy(enemy), m_price(price)
{
}

iString iSurrenderDlg::Offer() const
{
    return iString(GameText(cOfferText), m_price);
}

iSize iSurrenderDlg::GetContentSize() const
{
    // The width of DrawContent's text box, worked out before there is a content rectangle: 200 -
    // 10 - 57 + 2 = 135.
    const int32_t textWidth = 200 - 2 * cMargin - cTextX + 2;
    const int32_t offer = WrappedHeight(Offer(), textWidth, style::SmallText);
    // The fixed parts take 5 + 13 + 24 = 42, so an offer up to 38 high keeps the height at 80, and
    // one of 50 makes it 92.
    return {200, std::max(80, cMargin + cOfferTop + offer + cButtonRoom)};
}

void iSurrenderDlg::OnCreate()
{
    const iRect client = GetClientRect();
    const int32_t cx = client.x + client.w / 2, row = client.y + client.h - 16;
    AddTextButton(iRect(cx - 55, row, 50, 15), TXT_OK, DRC_OK);
    AddTextButton(iRect(cx + 5, row, 50, 15), TXT_CANCEL, DRC_CANCEL);
}

void iSurrenderDlg::DrawContent(const iRect& content)
{
    iRect inner = content;
    inner.Deflate(cMargin);
    DrawBevel(Surface(), iRect(inner.x, inner.y, 50, 50), BLOOK_PRESSED);
    // One pixel inside the bevel's box, so the portrait leaves its top and left edges visible.
    gSpriteMgr.Draw(static_cast<uint32_t>(m_enemy.GetTemplate().largePortrait), Surface(),
                    iPoint(inner.x + 1, inner.y + 1));
    const iRect box(inner.x + cTextX, inner.y, inner.w - cTextX + 2, 50);
    const iString states(GameText(cStatesText), m_enemy.GetName());
    gTextComposer.DrawText(style::Value, Surface(), box.Point(), gTextComposer.Ellipsize(states, style::Value, box.w),
                           box, AlignTop);
    gTextComposer.DrawWrapped(style::SmallText, Surface(), Offer(),
                              iRect(box.x, box.y + cOfferTop, box.w, box.h - cOfferTop));
}

void iSurrenderDlg::OnCommand(iWidget* sender, int32_t, int32_t)
{
    EndDialog(static_cast<int32_t>(sender->GetId()));
}
