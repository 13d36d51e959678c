// SPDX-License-Identifier: GPL-3.0-or-later
// iKingdomOverviewDlg: seven resource cells, four above and three below.
#include "dialogs/iKingdomOverviewDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iHero.h"
#include "world/iPlayer.h"
#include "world/iResourceSet.h"

#include <algorithm>

namespace {

// Shows what the kingdom earns per day, one cell per resource. DrawContent calls KingdomIncome for
// each cell at every paint, so the amounts follow the current stats of the player and the heroes.
// The dialog keeps only a reference to the player, who must outlive it. The Ok button has DRC_OK
// as its id, which OnCommand passes on as the result.
constexpr int32_t cTitleText = 39;
constexpr int32_t cDailyIncomeText = 42;
constexpr int32_t cResourcePicture = 1353; // + resource
constexpr iSize cCell{40, 30};

} // namespace

int32_t KingdomIncome(const iPlayer& player, int32_t resource)
{
    // Needs the income stats to stand in the same order as the resources, starting with gold.
    const int32_t stat = STAT_INCOME_GOLD + resource;
    // Summed in 64 bits and clamped at the end, so a total past the 32-bit range stops at the
    // limit instead of wrapping to the other sign.
    int64_t income = player.Stats()[stat];
    for (const iHero& hero : player.Heroes()) {
        income += int64_t{hero.GetBaseStats()[stat]} + hero.GetDerivedStats()[stat];
    }
    return int32_t(std::clamp<int64_t>(income, INT32_MIN, INT32_MAX));
}

iKingdomOverviewDlg::iKingdomOverviewDlg(iViewMgr* viewMgr, const iPlayer& player)
    : iGameDlg(viewMgr, player.GetId()), m_player(player)
{
}

void iKingdomOverviewDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iKingdomOverviewDlg::DrawContent(const iRect& content)
{
    iRect line(content.x, content.y, content.w, 15);
    gTextComposer.DrawText(style::Title, Surface(), line.Point(), GameText(cTitleText), line, AlignTop);
    line.y += 15;
    gTextComposer.DrawText(style::Value, Surface(), line.Point(), GameText(cDailyIncomeText), line, AlignTop);
    const int32_t top = line.y + 15;
    const int32_t middle = content.x + content.w / 2;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        // Both rows are centred: four cells of 40 start 80 left of the middle, three start 60 left
        // of it. Resource 5 is the second cell below, at middle - 20. The step of 50 holds the
        // picture of 30, the amount of 14 and a gap of 6.
        const iPoint at =
            res < 4 ? iPoint(middle - 80 + 40 * res, top) : iPoint(middle - 60 + 40 * (res - 4), top + 50);
        DrawSpriteCentered(Surface(), cResourcePicture + res, iRect(at, cCell), cSpriteOpaque);
        const int32_t income = KingdomIncome(m_player, res);
        // Only a positive income gets the value style; zero and losses are shown as plain text.
        const iTextStyle& style = income >= 1 ? style::Value : style::Text;
        const iRect amount(at.x, at.y + cCell.h, cCell.w, 14);
        gTextComposer.DrawText(style, Surface(), amount.Point(), FormatNumber(income, true), amount, AlignTop);
    }
}

void iKingdomOverviewDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(int32_t(sender->GetId()));
    }
}
