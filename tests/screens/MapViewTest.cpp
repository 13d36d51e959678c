// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the map view's projection: centring, the origin's clamp and screen points to cells.
#include "ScreenFixture.h"

#include "screens/MapGeometry.h"
#include "screens/iMapView.h"

namespace {

class MapViewTest : public ScreenTest
{
protected:
    iWidget owner{&mgr, iRect(0, 0, 320, 240), WID_VIEW, 0, WIDF_DEFAULT};
    iMapView view{iRect(0, 15, 320, 204), owner};
};

TEST_F(MapViewTest, CentringOnACellGivesThatCellBackEverywhere)
{
    for (int32_t r = 0; r < play.world.GetHeight(); ++r) {
        for (int32_t c = 0; c < play.world.GetWidth(); ++c) {
            view.CenterOnCell({c, r});
            ASSERT_EQ(view.GetOrigin(), view.OriginForCell({c, r}, {0, 0}));
            ASSERT_EQ(view.GetCenterCell(), iPoint(c, r));
        }
    }
}

TEST_F(MapViewTest, TheCellsTopCornerLandsInTheMiddleOfTheView)
{
    view.CenterOnCell({7, 3});
    // The top corner of the diamond is half a tile right of the anchor.
    EXPECT_EQ(view.CellAnchor({7, 3}) + iPoint(20, 0), iPoint(160, 15 + 102));
    // The screen point at the diamond's centre is that cell.
    const iPoint centre = view.CellAnchor({7, 3}) + iPoint(20, 10);
    EXPECT_EQ(IsoPointToCell(cMapZoom, view.ScreenToMapPoint(centre)), iPoint(7, 3));
}

TEST_F(MapViewTest, TheCentreMayLieOneCellBeyondTheMapAndNoFurther)
{
    const int32_t w = play.world.GetWidth(), h = play.world.GetHeight();
    struct Case
    {
        iPoint cell;
        bool taken;
    };
    const Case cases[] = {
        {{-1, 5}, true},  {{w, 5}, true},      {{5, -1}, true},  {{5, h}, true},
        {{-2, 5}, false}, {{w + 1, 5}, false}, {{5, -2}, false}, {{5, h + 1}, false},
    };
    for (const Case& c : cases) {
        view.CenterOnCell({5, 5});
        const iPoint before = view.GetOrigin();
        view.CenterOnCell(c.cell);
        EXPECT_EQ(view.GetOrigin() != before, c.taken) << c.cell.x << "," << c.cell.y;
    }
    // A request beyond the edge on one axis is refused as a whole, even though the other axis was fine.
    view.CenterOnCell({5, 5});
    const iPoint before = view.GetOrigin();
    view.SetOrigin(view.OriginForCell({w + 1, 5}, {0, 0}) + iPoint(0, 7));
    EXPECT_EQ(view.GetOrigin(), before);
}

TEST_F(MapViewTest, AnOriginChangeRepaintsTheOwner)
{
    iRect repainted;
    owner.Compose(repainted);
    ASSERT_FALSE(owner.IsDirty());
    view.SetOrigin(view.GetOrigin() + iPoint(1000000, 0)); // refused, and still repainted
    EXPECT_TRUE(owner.IsDirty());
}

} // namespace
