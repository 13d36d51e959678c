// SPDX-License-Identifier: GPL-3.0-or-later
// The overview map: pen points to cells at every zoom, the zoom buttons, the centre and the pen frame, what
// each cell's block shows under the fog, owners and heroes, and the way back with the chosen centre.
#include "GameFixture.h"
#include "ScreenFixture.h"

#include "kdmlib/iSpans.h"
#include "screens/iAdvScreen.h"
#include "screens/iWorldMapView.h"
#include "world/iCastle.h"
#include "world/iOwnable.h"

#include <memory>

namespace {

constexpr uint16_t cGrassColour = 0x1B02; // terrain type 3

class WorldMapTest : public ScreenTest
{
protected:
    void Begin()
    {
        play.Start();
        play.world.StartFirstTurn(0, true);
        view = std::make_unique<iWorldMapView>(&mgr, play.world);
        mgr.SetMainView(view.get());
    }
    void TearDown() override
    {
        mgr.SetMainView(nullptr);
        view.reset();
        ScreenTest::TearDown();
    }
    // Every corner of the active player's fog in one state.
    void FillFog(uint8_t value)
    {
        iFogMap& fog = play.world.GetActivePlayer()->Fog();
        std::fill_n(fog.GetBytes(), fog.GetByteCount(), value);
    }
    void SetCorner(iPoint point, uint8_t value)
    {
        iFogMap& fog = play.world.GetActivePlayer()->Fog();
        fog.GetBytes()[(point.y + iFogMap::cMargin) * fog.GetGridWidth() + point.x + iFogMap::cMargin] = value;
    }
    uint16_t BlockPixel(iPoint cell)
    {
        const iPoint p = view->BlockOrigin(cell);
        return PixelAt(p.x, p.y);
    }
    iWidget& Bar() { return *view->GetChildById(iWorldMapToolbar::cId); }

    std::unique_ptr<iWorldMapView> view;
};

TEST_F(WorldMapTest, EveryPixelOfABlockLeadsToItsCell)
{
    play.Player(0);
    play.Hero(play.world.Players().First()[0], {20, 20});
    Begin();
    for (int32_t zoom = 1; zoom <= 4; ++zoom) {
        while (view->GetZoom() != zoom) {
            TapWidget(
                *Bar().GetChildById(view->GetZoom() < zoom ? iWorldMapView::CMD_ZOOM_IN : iWorldMapView::CMD_ZOOM_OUT));
        }
        view->SetCenter({6, 9});
        for (int32_t r = 0; r < 20; ++r) {
            for (int32_t c = 0; c < 20; ++c) {
                const iPoint block = view->BlockOrigin({c, r});
                for (int32_t dy = 0; dy < zoom; ++dy) {
                    for (int32_t dx = 0; dx < 2 * zoom; ++dx) {
                        ASSERT_EQ(view->CellAt(block + iPoint(dx, dy)), iPoint(c, r))
                            << "zoom " << zoom << " pixel " << dx << "," << dy;
                    }
                }
            }
        }
    }
    // Left of the centre column as on its right: the right half of cell (1, 4)'s block at zoom 3.
    TapWidget(*Bar().GetChildById(iWorldMapView::CMD_ZOOM_OUT)); // from 4 to 3
    ASSERT_EQ(view->GetZoom(), 3);
    view->SetCenter({0, 0});
    EXPECT_EQ(view->CellAt(view->BlockOrigin({1, 4}) + iPoint(5, 1)), iPoint(1, 4));
}

TEST_F(WorldMapTest, ZoomRunsFromOneToFourAndADisabledButtonDoesNothing)
{
    play.Player(0);
    Begin();
    iWidget& in = *Bar().GetChildById(iWorldMapView::CMD_ZOOM_IN);
    iWidget& out = *Bar().GetChildById(iWorldMapView::CMD_ZOOM_OUT);
    EXPECT_EQ(view->GetZoom(), 3);
    TapWidget(in);
    EXPECT_EQ(view->GetZoom(), 4);
    EXPECT_FALSE(in.IsEnabled());
    TapWidget(in);
    EXPECT_EQ(view->GetZoom(), 4);
    for (int i = 0; i < 4; ++i) {
        TapWidget(out);
    }
    EXPECT_EQ(view->GetZoom(), 1);
    EXPECT_FALSE(out.IsEnabled());
    EXPECT_TRUE(in.IsEnabled());
    EXPECT_EQ(Bar().GetRect(), iRect(0, 219, 320, 21));
    EXPECT_EQ(Bar().GetChildById(iWorldMapView::CMD_BACK)->GetRect(), iRect(290, 1, 30, 20));
}

TEST_F(WorldMapTest, DraggingMovesTheFrameAndLiftingThePenMovesTheCentre)
{
    play.Player(0);
    Begin();
    view->SetCenter({20, 20});
    const iPoint target = view->BlockOrigin({24, 18}) + iPoint(1, 1);
    Down(160, 120);
    Move(target.x, target.y);
    EXPECT_EQ(view->GetCenter(), iPoint(20, 20));
    Compose();
    const iPoint frame = view->BlockOrigin({24, 18});
    EXPECT_EQ(PixelAt(frame.x - 24, frame.y - 27), 0xFFE0); // the yellow frame's corner, around the pen cell
    Up(target.x, target.y);
    EXPECT_EQ(view->GetCenter(), iPoint(24, 18));
    Compose();
    const iPoint centre = view->BlockOrigin({24, 18});
    EXPECT_EQ(PixelAt(centre.x - 24, centre.y - 27), 0xFFFF);
    EXPECT_EQ(centre, iPoint(160, 120)); // the centre cell's block sits at the middle of the view

    // Off the map the centre stops at the nearest edge cell.
    Tap(2, 2);
    EXPECT_EQ(view->GetCenter().x, 0);
    EXPECT_GE(view->GetCenter().y, 0);
    view->SetCenter({500, -3});
    EXPECT_EQ(view->GetCenter(), iPoint(39, 0));
}

TEST_F(WorldMapTest, BlocksShowTheFogOwnersAndHeroesOfTheActivePlayer)
{
    iPlayer& me = play.Player(0);
    iPlayer& other = play.Player(1);
    play.Hero(me, {20, 20});
    iHero& stranger = play.Hero(other, {10, 10});
    iHero& seen = play.Hero(other, {22, 22});
    iCastle& castle = play.Castle({24, 20}, &other);
    iOwnable& mine = play.Ownable({18, 18}, &me);
    play.world.At(16, 20) = MakeCell(3, 3, 3, 3, 0); // a decoration on open ground
    play.world.At(14, 22) = MakeCell(8, 5, 1, 0);    // the second corner's terrain gives the colour
    Begin();
    FillFog(FOG_VISIBLE);
    SetCorner({30, 30}, FOG_UNEXPLORED); // a corner of cells (29..30, 29..30)
    SetCorner({32, 20}, FOG_SEEN);       // in fog mode, seen before but not in sight
    for (int32_t y = 10; y <= 11; ++y) {
        for (int32_t x = 10; x <= 11; ++x) {
            SetCorner({x, y}, FOG_SEEN); // the stranger's cell is hidden
        }
    }
    view->SetCenter({20, 20});
    Compose();
    EXPECT_EQ(BlockPixel({29, 29}), 0x0000);
    EXPECT_EQ(BlockPixel({30, 30}), 0x0000);
    EXPECT_EQ(BlockPixel({32, 20}), BlendToward(cGrassColour, 0x0000, 64));
    EXPECT_EQ(BlockPixel({31, 19}), BlendToward(cGrassColour, 0x0000, 64));
    EXPECT_EQ(BlockPixel({27, 20}), cGrassColour);
    const uint16_t decorated = uint16_t(((cGrassColour >> 1) & 0x7BEF) + ((cGrassColour >> 2) & 0x39E7));
    EXPECT_EQ(view->CellColour({16, 20}), decorated);
    EXPECT_EQ(view->CellColour({14, 22}), 0x3186);
    EXPECT_EQ(BlockPixel({16, 20}), BlendToward(decorated, 0x0000, 32));
    EXPECT_EQ(BlockPixel(castle.GetPos()), 0x0600); // green owns it
    EXPECT_EQ(BlockPixel(mine.GetPos()), 0xF800);   // red
    EXPECT_EQ(BlockPixel(seen.GetPos()), 0x0600);   // a hero's mark in its owner's colour
    EXPECT_EQ(BlockPixel(stranger.GetPos()), BlendToward(cGrassColour, 0x0000, 64)); // in the fog: no mark
}

TEST_F(WorldMapTest, TheBackButtonReturnsToTheAdventureMap)
{
    play.Player(0);
    Begin();
    TapWidget(*Bar().GetChildById(iWorldMapView::CMD_BACK));
    EXPECT_EQ(host.returns, std::vector<int32_t>{GV_OVERVIEW});
}

class WorldMapGameTest : public GameTest
{
};

TEST_F(WorldMapGameTest, TheAdventureMapTakesTheCentreChosenOnTheOverview)
{
    InitToMenu();
    ASSERT_TRUE(game.StartGame(Scenario("ford_of_tarn.twm"), true));
    iMapView& map = game.GetMapScreen()->MapView();
    const iPoint before = map.GetCenterCell();
    game.SwitchView(GV_OVERVIEW);
    ASSERT_EQ(game.GetCurrentView(), GV_OVERVIEW);
    auto* overview = static_cast<iWorldMapView*>(game.GetView(GV_OVERVIEW));
    EXPECT_EQ(overview->GetCenter(), before);
    const iPoint chosen(before.x + 6 < 30 ? before.x + 6 : before.x - 6, 12);
    overview->SetCenter(chosen);
    game.ReturnFromView(GV_OVERVIEW);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    EXPECT_EQ(map.GetCenterCell(), chosen);
}

} // namespace
