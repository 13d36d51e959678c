// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the cell grid: sizes, addressing, initial values and freeing.
#include "shell/iGrid2D.h"

#include <gtest/gtest.h>

namespace {

// Checks a grid that keeps its cells in one row-major block and fills them on every successful
// Init. The tests write through At, then read the raw cells to prove the addressing. Width and
// height are kept apart from the cells, so they can hold a refused size while GetCells is null.
TEST(iGrid2D, InitAddressesCellsRowByRow)
{
    iGrid2D<uint8_t> grid;
    EXPECT_EQ(grid.GetCells(), nullptr);
    ASSERT_TRUE(grid.Init(4, 3));
    EXPECT_EQ(grid.GetWidth(), 4);
    EXPECT_EQ(grid.GetHeight(), 3);
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(grid.GetCells()[i], 0);
    }
    grid.At(3, 2) = 7;
    grid.At(1, 1) = 9;
    // At(3, 2) is cell 3 + 2 * 4 = 11, the last of the 12.
    EXPECT_EQ(grid.GetCells()[3 + 2 * 4], 7);
    EXPECT_EQ(grid.GetCells()[1 + 1 * 4], 9);

    EXPECT_TRUE(grid.IsValidPos(0, 0));
    EXPECT_TRUE(grid.IsValidPos(3, 2));
    EXPECT_FALSE(grid.IsValidPos(4, 0));
    EXPECT_FALSE(grid.IsValidPos(0, 3));
    EXPECT_FALSE(grid.IsValidPos(-1, 0));
}

TEST(iGrid2D, ReinitFreesAndRefills)
{
    // The second template argument is the fill value; without it cells start at 0.
    iGrid2D<int32_t, -1> distances;
    ASSERT_TRUE(distances.Init(13, 11));
    distances.At(5, 5) = 3;
    ASSERT_TRUE(distances.Init(4, 3));
    EXPECT_EQ(distances.GetWidth(), 4);
    for (int32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(distances.GetCells()[i], -1);
    }
}

TEST(iGrid2D, FreeWithoutCellsKeepsTheSize)
{
    iGrid2D<uint16_t> grid;
    ASSERT_TRUE(grid.Init(2, 2));
    grid.Free();
    EXPECT_EQ(grid.GetCells(), nullptr);
    EXPECT_EQ(grid.GetWidth(), 0);
    EXPECT_EQ(grid.GetHeight(), 0);

    // A failed Init keeps the size it was given and holds no cells; a later Free leaves it so.
    EXPECT_FALSE(grid.Init(-3, 5));
    EXPECT_EQ(grid.GetWidth(), -3);
    EXPECT_EQ(grid.GetHeight(), 5);
    grid.Free();
    EXPECT_EQ(grid.GetWidth(), -3);
    EXPECT_FALSE(grid.IsValidPos(0, 0));
}

TEST(iGrid2D, ImpossibleSizeFailsWithoutCells)
{
    iGrid2D<uint32_t> grid;
    EXPECT_FALSE(grid.Init(0x7FFFFFFF, 0x7FFFFFFF));
    // 0x10000 * 0x8000 is 2^31 cells, one more than an int32_t can count.
    EXPECT_FALSE(grid.Init(0x10000, 0x8000));
    EXPECT_EQ(grid.GetCells(), nullptr);
}

} // namespace
