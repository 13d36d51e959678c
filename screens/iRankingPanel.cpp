// SPDX-License-Identifier: GPL-3.0-or-later
// iRankingPanel: the metrics, the rankings and their rows of flags.
#include "screens/iRankingPanel.h"

#include "dialogs/TextStyles.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iBuilding.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <algorithm>
#include <limits>

namespace {

// Ranks all players of a castle's world in seven categories and draws each ranking as a row of
// flags. Fill measures the players and sorts their ids into one array per category; Paint draws
// from these arrays. The rankings are therefore a snapshot that needs another Fill after the world
// changes, while the number of revealed categories is counted anew at each paint.
constexpr int32_t cRowPitch = 26;
constexpr int32_t cHeadHeight = 13;
constexpr int32_t cCellsOffset = 14;
constexpr int32_t cCellsHeight = 11;
constexpr int32_t cFlagSprite = 160; // + player id
constexpr int32_t cFlagStep = 3;
constexpr int32_t cFlagWidth = 7;
constexpr iTextStyle cRevealedStyle{style::StandardFont, 0xFFE0, 0x0000, 255};
constexpr iTextStyle cHiddenStyle{style::StandardFont, 0xC618, 0x0000, 255};

// Sums are made in 64 bits and narrowed here. The range from 0 up also lets Fill negate the result
// without overflow.
int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

iRankingPanel::iRankingPanel(iViewMgr* viewMgr, const iRect& rect, uint32_t id)
    : iWidget(viewMgr, rect, WID_VIEW, id, WIDF_DEFAULT)
{
}

iRankingPanel::Metrics iRankingPanel::Measure(const iPlayer& player)
{
    const iResourceSet& res = player.Resources();
    int64_t artifacts = 0;
    int64_t strength = 0;
    int64_t income = player.Stats()[STAT_INCOME_GOLD];
    for (const iHero& hero : player.Heroes()) {
        artifacts += hero.Artifacts().Count();
        strength += hero.Army().Strength();
        // The cast widens the first term, so the addition is done in 64 bits.
        income += int64_t{hero.GetBaseStats()[STAT_INCOME_GOLD]} + hero.GetDerivedStats()[STAT_INCOME_GOLD];
    }
    for (const iCastle& castle : player.Castles()) {
        strength += castle.Garrison().Strength();
    }
    // Gold counts per thousand, ore and wood by halves, the rest in full. Each division drops its
    // own remainder: 2500 gold, 5 ore and 3 wood give 2 + 2 + 1 = 5.
    const int64_t resources = int64_t{res[RES_GOLD]} / 1000 + res[RES_ORE] / 2 + res[RES_WOOD] / 2 +
                              int64_t{res[RES_MERCURY]} + res[RES_GEMS] + res[RES_CRYSTAL] + res[RES_SULFUR];
    // The order here fixes the category index used by m_rankings and the heading texts.
    return {player.Castles().GetCount(), player.Heroes().GetCount(), Clamped(resources), player.PuzzlePieces(),
            Clamped(artifacts),          Clamped(strength),          Clamped(income)};
}

void iRankingPanel::Fill(iCastle* castle)
{
    m_castle = castle;
    m_players = 0;
    // Emptied first, or a second Fill would list the players twice.
    for (Ranking& ranking : m_rankings) {
        ranking.Clear();
    }
    if (castle) {
        for (const iPlayer& player : castle->World().Players()) {
            const Metrics metrics = Measure(player);
            for (size_t k = 0; k < metrics.size(); ++k) {
                m_rankings[k].Insert(player.GetId(), -metrics[k]);
            }
            ++m_players;
        }
    }
    Invalidate();
}

// Gives 0 without a castle or an owner. The result may exceed seven, which does no harm as Paint
// just compares each category's index with it.
int32_t iRankingPanel::RevealedCategories() const
{
    const iPlayer* owner = m_castle ? m_castle->GetOwnerPlayer() : nullptr;
    int32_t taverns = 0;
    if (owner) {
        for (const iCastle& castle : owner->Castles()) {
            taverns += castle.Buildings().FindBuilt(BLD_TAVERN) != nullptr;
        }
    }
    return taverns;
}

void iRankingPanel::Paint()
{
    if (!m_castle) {
        return;
    }
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    const int32_t revealed = RevealedCategories();
    for (int32_t k = 0; k < cCategories; ++k) {
        // A row takes 13 pixels of heading, a gap of 1 and 11 of cells, which leaves 1 pixel
        // before the next at 26.
        const int32_t top = rect.y + cRowPitch * k;
        const iRect head(rect.x, top, rect.w, cHeadHeight);
        surface.DarkenRect(head);
        gTextComposer.DrawText(k < revealed ? cRevealedStyle : cHiddenStyle, surface, head.Point(),
                               GameText(RankingCategoryText(k)), head, AlignCenter);
        DrawRow(iRect(rect.x, top + cCellsOffset, rect.w, cCellsHeight), m_rankings[static_cast<size_t>(k)],
                k < revealed);
    }
}

iRect iRankingPanel::CellRect(const iRect& strip, int32_t players, int32_t cell)
{
    // Needs at least one player. A strip of 200 for 6 players gives pitch 33 and rest 2: five
    // cells 32 wide, the last 34.
    const int32_t pitch = strip.w / players;
    const int32_t rest = cell == players - 1 ? strip.w - players * pitch : 0;
    return {strip.x + cell * pitch, strip.y, pitch - 1 + rest, strip.h};
}

int32_t iRankingPanel::FirstFlagX(const iRect& cell, int32_t pitch, int32_t flags)
{
    // Uses the pitch, not the cell's width, so the widened last cell places its flags like the
    // others. Three flags are 13 wide; at pitch 33 they start at 16 - 6 = 10.
    return cell.x + pitch / 2 - (cFlagWidth + cFlagStep * (flags - 1)) / 2;
}

void iRankingPanel::DrawRow(const iRect& strip, const Ranking& ranking, bool revealed)
{
    // Guards the divisions by the player count below and in CellRect.
    if (m_players <= 0) {
        return;
    }
    iDib& surface = m_viewMgr->GetSurface();
    for (int32_t i = 0; i < m_players; ++i) {
        surface.ShadeRect(CellRect(strip, m_players, i));
    }
    // A hidden category still shows its empty cells.
    if (!revealed) {
        return;
    }
    const int32_t pitch = strip.w / m_players;
    uint32_t entry = 0;
    // Sorting puts equal keys side by side, so each run is one group. Metrics 5, 5, 2 give two
    // flags in cell 0, one in cell 1 and an empty cell 2.
    for (int32_t group = 0; entry < ranking.Size() && group < m_players; ++group) {
        const int32_t key = ranking.At(entry).key;
        uint32_t end = entry;
        while (end < ranking.Size() && ranking.At(end).key == key) {
            ++end;
        }
        int32_t x = FirstFlagX(CellRect(strip, m_players, group), pitch, static_cast<int32_t>(end - entry));
        // Flags are 7 wide but 3 apart, so each overlaps the one before it.
        for (; entry < end; ++entry, x += cFlagStep) {
            gSpriteMgr.Draw(static_cast<uint32_t>(cFlagSprite + ranking.At(entry).value), surface,
                            iPoint(x, strip.y + 1));
        }
    }
}
