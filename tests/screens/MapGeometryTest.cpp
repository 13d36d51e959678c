// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the isometric projection: cells to iso points and back, and the edges of the diamonds.
#include "screens/MapGeometry.h"

#include <gtest/gtest.h>

TEST(MapGeometry, ThePointsOfADiamondGiveItsCell)
{
    for (int32_t r = -3; r <= 8; ++r) {
        for (int32_t c = -3; c <= 8; ++c) {
            const iPoint top = CellToIsoPoint(cMapZoom, {c, r});
            // The top corner, the centre and points towards the other three corners (the last pixels before
            // the left, right and bottom corners already belong to the neighbours, as the corners do).
            for (const iPoint d : {iPoint(0, 0), iPoint(0, 10), iPoint(15, 10), iPoint(-15, 10), iPoint(0, 17)}) {
                EXPECT_EQ(IsoPointToCell(cMapZoom, top + d), iPoint(c, r))
                    << c << "," << r << " +" << d.x << "," << d.y;
            }
        }
    }
}

TEST(MapGeometry, OnTheEdgesTheLowerAndRightNeighboursWin)
{
    const iPoint cell(4, 2);
    const iPoint top = CellToIsoPoint(cMapZoom, cell);
    EXPECT_EQ(IsoPointToCell(cMapZoom, top + iPoint(20, 10)), iPoint(5, 2));  // right corner
    EXPECT_EQ(IsoPointToCell(cMapZoom, top + iPoint(0, 20)), iPoint(5, 3));   // bottom corner
    EXPECT_EQ(IsoPointToCell(cMapZoom, top + iPoint(-20, 10)), iPoint(4, 3)); // left corner
}

TEST(MapGeometry, IsoPointsAndDepthKeys)
{
    EXPECT_EQ(CellToIsoPoint(cMapZoom, {3, 1}), iPoint(40, 40));
    EXPECT_EQ(CellToIsoPoint(cMapZoom, {0, 2}), iPoint(-40, 20));
    EXPECT_EQ(CellDepthKey({3, 1}), 43);
    // Along a row of the screen, (c + 1, r - 1) is the next cell to the right: one key later.
    EXPECT_EQ(CellDepthKey({4, 1}), CellDepthKey({3, 2}) + 1);
    // The row below comes after the whole row above it on the visible part of the map.
    EXPECT_GT(CellDepthKey({3, 3}), CellDepthKey({5, 0}));
}
