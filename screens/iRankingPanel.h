// SPDX-License-Identifier: GPL-3.0-or-later
// iRankingPanel: the tavern's comparison of all players in seven categories; each castle with a built Tavern
// that the viewing player owns reveals one more category.
#pragma once

#include "kdmlib/iWidget.h"
#include "shell/iSortedPairArray.h"

#include <array>
#include <cstdint>

class iCastle;
class iPlayer;

class iRankingPanel final : public iWidget
{
public:
    static constexpr int32_t cCategories = 7;
    using Metrics = std::array<int32_t, cCategories>;
    // Player ids by the negated metric: the highest metric first, equal ones in the order of the player list.
    using Ranking = iSortedPairArray<int32_t>;

    iRankingPanel(iViewMgr* viewMgr, const iRect& rect, uint32_t id);

    // Towns, heroes, resources, obelisks, artifacts, army strength and income; every sum stops at the largest
    // 32-bit number.
    static Metrics Measure(const iPlayer& player);
    // Ranks every player of the castle's world; no castle draws nothing.
    void Fill(iCastle* castle);
    const Ranking& GetRanking(int32_t category) const { return m_rankings[static_cast<size_t>(category)]; }
    // The categories revealed: the number of the owner's castles whose Tavern is built.
    int32_t RevealedCategories() const;

    // Cell i of n across a strip: equal cells a pixel apart, the last widened by what the division leaves.
    static iRect CellRect(const iRect& strip, int32_t players, int32_t cell);
    // Where the first of g flags of a group stands in its cell: the group, flags 3 pixels apart, is centred.
    static int32_t FirstFlagX(const iRect& cell, int32_t pitch, int32_t flags);

    void Paint() override;

private:
    // One cell per player across the strip; when revealed, group j of equal metrics shows its flags in cell j.
    void DrawRow(const iRect& strip, const Ranking& ranking, bool revealed);

    iCastle* m_castle = nullptr;
    int32_t m_players = 0;
    std::array<Ranking, cCategories> m_rankings;
};
