// SPDX-License-Identifier: GPL-3.0-or-later
// iSurrenderDlg: the enemy's portrait and words.
#include "dialogs/iSurrenderDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/TextStyles.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"

namespace {

constexpr int32_t cStatesText = 141;
constexpr int32_t cOfferText = 142;

} // namespace

iSurrenderDlg::iSurrenderDlg(iViewMgr* viewMgr, const iHero& enemy, int32_t price)
    : iGameDlg(viewMgr, -1), m_enemy(enemy), m_price(price)
{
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
    inner.Deflate(5);
    DrawBevel(Surface(), iRect(inner.x, inner.y, 50, 50), BLOOK_PRESSED);
    gSpriteMgr.Draw(static_cast<uint32_t>(m_enemy.GetTemplate().largePortrait), Surface(),
                    iPoint(inner.x + 1, inner.y + 1));
    const iRect box(inner.x + 57, inner.y, inner.w - 55, 50);
    const iString states(GameText(cStatesText), m_enemy.GetName());
    gTextComposer.DrawText(style::Value, Surface(), box.Point(), gTextComposer.Ellipsize(states, style::Value, box.w),
                           box, AlignTop);
    gTextComposer.DrawWrapped(style::SmallText, Surface(), iString(GameText(cOfferText), m_price),
                              iRect(box.x, box.y + 13, box.w, box.h - 13));
}

void iSurrenderDlg::OnCommand(iWidget* sender, int32_t, int32_t)
{
    EndDialog(static_cast<int32_t>(sender->GetId()));
}
