// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle map: which tiles cover the grey picture, the fade of the tiles just uncovered and its timers,
// which never outlive the dialog.
#include "ScreenFixture.h"

#include "screens/iPuzzleMapDlg.h"

#include <array>
#include <numeric>

namespace {

class PuzzleMap : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        player = &play.Player(2);
        std::array<uint8_t, PUZZLE_PIECES> order{};
        std::iota(order.begin(), order.end(), uint8_t(0)); // tile i is uncovered i-th
        player->SetPuzzleOrder(order);
        play.world.SetUltimateCell({20, 20});
        play.world.SetObeliskCount(9); // five tiles an obelisk
    }
    // The middle of tile t on the screen, for the dialog centred on it.
    iPoint TileCentre(const iPuzzleMapDlg& dialog, int32_t t) const
    {
        const iRect placed = AlignRect(dialog.GetSize(), iRect(0, 0, 320, 240), AlignCenter);
        const iPoint x1(placed.x + iGameDlg::cMarginX + 280 / 2 - 127 + 1, placed.y + iGameDlg::cMarginY + 20 + 1);
        return x1 + iPoint(t % 9 * 28 + 14, t / 9 * 28 + 14);
    }
    // Whether the picture shows at tile t (every pixel of the tile's middle row is the picture's).
    bool Uncovered(const iPuzzleMapDlg& dialog, int32_t t)
    {
        const iPoint centre = TileCentre(dialog, t);
        const iPoint x1 = TileCentre(dialog, 0) - iPoint(14, 14);
        for (int32_t dx = -12; dx <= 12; ++dx) {
            const iPoint p = centre + iPoint(dx, 0) - x1 - iPoint(1, 1);
            if (PixelAt(centre.x + dx, centre.y) != *dialog.Picture().GetPtr(p)) {
                return false;
            }
        }
        return true;
    }

    iPlayer* player = nullptr;
};

TEST_F(PuzzleMap, TheVisitedObelisksUncoverTheirTilesInThePlayersOrder)
{
    player->SetObelisksVisited(2); // tiles 0 to 9
    iPuzzleMapDlg dialog(&mgr, *player, 0);
    EXPECT_EQ(dialog.GetSize(), iSize(300, 213));
    EXPECT_EQ(dialog.GetFrameColour(), 2);
    Script({Wait(40), Wait(0), Check([&] {
                EXPECT_EQ(dialog.Picture().GetSize(), iSize(251, 139));
                EXPECT_EQ(dialog.GetFadeAlpha(), 0); // nothing new: no fade
                for (int32_t t = 0; t < PUZZLE_PIECES; ++t) {
                    EXPECT_EQ(Uncovered(dialog, t), t < 10) << t;
                }
            }),
            TapButton(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

TEST_F(PuzzleMap, NoneOrAllOfThePicture)
{
    for (uint16_t visited : {0, 9}) {
        player->SetObelisksVisited(visited);
        iPuzzleMapDlg dialog(&mgr, *player, 0);
        Script({Wait(40), Wait(0), Check([&] {
                    for (int32_t t = 0; t < PUZZLE_PIECES; t += 11) {
                        EXPECT_EQ(Uncovered(dialog, t), visited == 9) << t;
                    }
                }),
                TapButton(DRC_OK)});
        dialog.DoModal();
    }
}

TEST_F(PuzzleMap, NewTilesFadeOutOverASecond)
{
    player->SetObelisksVisited(2);
    iPuzzleMapDlg dialog(&mgr, *player, 5); // tiles 5 to 9 are new; the first check comes 40 ms in
    const uint8_t alphas[] = {223, 191, 159, 127, 95, 63, 31, 0};
    Script({Wait(40), Wait(0), Check([&] {
                EXPECT_EQ(dialog.GetFadeAlpha(), 255);
                EXPECT_TRUE(Uncovered(dialog, 4));
                EXPECT_FALSE(Uncovered(dialog, 5)); // still under its fading tile
            }),
            // Each pass takes a millisecond of its own: the checks come half a step from each change.
            Wait(410), Wait(0), Check([&] { EXPECT_EQ(dialog.GetFadeAlpha(), 255); }), Wait(100), Wait(0),
            Check([&] { EXPECT_EQ(dialog.GetFadeAlpha(), alphas[0]); })});
    for (size_t i = 1; i < std::size(alphas); ++i) {
        Script({Wait(100), Wait(0), Check([&, i] { EXPECT_EQ(dialog.GetFadeAlpha(), alphas[i]) << i; })});
    }
    Script({Wait(40), Wait(0), Check([&] {
                for (int32_t t = 5; t < 10; ++t) {
                    EXPECT_TRUE(Uncovered(dialog, t)) << t;
                }
            }),
            TapButton(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
}

TEST_F(PuzzleMap, NoFadeTimerOutlivesTheDialog)
{
    player->SetObelisksVisited(1);
    for (const bool byOk : {true, false}) {
        {
            iPuzzleMapDlg dialog(&mgr, *player, 5);
            Script({Wait(600), Wait(0), byOk ? TapButton(DRC_OK) : Close()});
            EXPECT_EQ(dialog.DoModal(), byOk ? DRC_OK : -1);
            EXPECT_LT(dialog.GetFadeAlpha(), 255);
        }
        // The time of every remaining step passes with the dialog gone.
        platform.Time().Advance(2000);
        mgr.ProcessTimers(2000);
    }
}

} // namespace
