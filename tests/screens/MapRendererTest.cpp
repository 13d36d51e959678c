// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the map renderer on a small map: the sprite list's order and passes, the terrain cache, the fog,
// the cells beyond the map, the heroes and the selected hero's route.
#include "ScreenFixture.h"

#include "screens/MapPainter.h"
#include "screens/iMapView.h"
#include "shell/iSettings.h"
#include "shell/iSpriteMgr.h"

namespace {

using playworld::PlayWorld;

// The pixel a sprite drawn alone at the origin leaves at a point of an otherwise black surface.
uint16_t SpritePixel(uint32_t sprite, const iPoint& at)
{
    iDib surface(iSize(64, 64), iPixelFormat::RGB565);
    surface.Fill(0x0000);
    gSpriteMgr.Draw(sprite, surface, iPoint(16, 16) - gSpriteMgr.GetOrigin(sprite));
    return *surface.GetPtr(at + iPoint(16, 16));
}

// A point inside the sprite's picture where it is opaque (not black), relative to its top-left corner.
iPoint OpaquePoint(uint32_t sprite)
{
    const iSize size = gSpriteMgr.GetSize(sprite);
    for (int32_t y = 0; y < size.h; ++y) {
        for (int32_t x = 0; x < size.w; ++x) {
            if (SpritePixel(sprite, {x, y}) != 0) {
                return {x, y};
            }
        }
    }
    return {0, 0};
}

TEST(SpriteDrawList, EqualKeysKeepTheirOrderAndSpritesOffTheClipAreLeftOut)
{
    ASSERT_TRUE(LoadGameMedia());
    iSpriteDrawList list;
    list.Reset(iRect(0, 0, 100, 100));
    list.AddSprite(mapspr::OffMap, {10, 10}, cShadowNone, cLayerStanding, 20);
    list.AddSprite(mapspr::OffMap, {11, 10}, cShadowNone, cLayerStanding, 10);
    list.AddSprite(mapspr::OffMap, {12, 10}, cShadowNone, cLayerStanding, 20);
    list.AddSprite(mapspr::OffMap, {13, 10}, cShadowNone, cLayerStanding, 15);
    list.AddSprite(mapspr::OffMap, {500, 10}, cShadowNone, cLayerStanding, 1); // outside the clip
    list.AddSprite(mapspr::OffMap, {14, 10}, cShadowNone, cLayerStanding, 5);
    std::vector<int32_t> xs;
    for (const iSpriteDrawItem& item : list.Items()) {
        xs.push_back(item.pos.x);
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{14, 11, 13, 10, 12}));
}

TEST(SpriteDrawList, FlatSpritesGoUnderStandingOnesWhateverTheirKeys)
{
    ASSERT_TRUE(LoadGameMedia());
    const uint32_t flat = mapspr::DiamondMask, standing = mapspr::OffMap;
    const iPoint inside = OpaquePoint(standing);
    ASSERT_NE(SpritePixel(flat, inside), SpritePixel(standing, inside));
    iDib surface(iSize(64, 64), iPixelFormat::RGB565);
    surface.Fill(0x0000);
    iSpriteDrawList list;
    list.Reset(surface.GetRect());
    list.AddSprite(standing, iPoint(16, 16) - gSpriteMgr.GetOrigin(standing), cShadowNone, cLayerStanding, 1);
    list.AddSprite(flat, iPoint(16, 16) - gSpriteMgr.GetOrigin(flat), cShadowNone, cLayerFlat, 100);
    list.Draw(surface);
    EXPECT_EQ(*surface.GetPtr(inside + iPoint(16, 16)), SpritePixel(standing, inside));
}

class MapRendererTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        owner = std::make_unique<iWidget>(&mgr, iRect(0, 0, 320, 240), WID_VIEW, 0, WIDF_DEFAULT);
        view = std::make_unique<iMapView>(iRect(0, 15, 320, 204), *owner);
    }

    // A human player with a hero in the middle of the map, its sight revealed, and its turn begun.
    iHero& StartWithHero(iPoint cell = {10, 10}, int32_t travelPoints = 1000)
    {
        iPlayer& player = play.Player(0);
        iHero& hero = play.Hero(player, cell, travelPoints);
        play.Start();
        play.world.StartFirstTurn(0, true);
        return hero;
    }

    // The screen pixel at the centre of the cell's diamond.
    uint16_t CellCentre(const iPoint& cell)
    {
        const iPoint p = view->CellAnchor(cell) + iPoint(20, 10);
        return *mgr.GetSurface().GetPtr(p);
    }

    std::unique_ptr<iWidget> owner;
    std::unique_ptr<iMapView> view;
};

TEST_F(MapRendererTest, NeverSeenCellsAreBlackAndTheHerosSurroundingsShow)
{
    const iHero& hero = StartWithHero();
    view->CenterOnCell(hero.GetPos());
    view->Draw(mgr.GetSurface());
    // The hero sees a few cells around it; the corners of the view lie far outside its sight.
    EXPECT_NE(CellCentre(hero.GetPos() + iPoint(2, 0)), 0x0000);
    EXPECT_EQ(CellCentre(hero.GetPos() + iPoint(9, 0)), 0x0000);
    EXPECT_EQ(CellCentre(hero.GetPos() - iPoint(0, 9)), 0x0000);
}

TEST_F(MapRendererTest, CellsBeyondTheMapShowTheirOwnPicture)
{
    StartWithHero({1, 1});
    play.world.GetActivePlayer()->Fog().RevealDisc({0, 0}, 40); // no fog over what is tested
    view->CenterOnCell({0, 0});
    view->Draw(mgr.GetSurface());
    bool offMap = false;
    for (const iSpriteDrawItem& item : view->DrawList().Items()) {
        if (item.sprite == mapspr::OffMap && item.pos == view->CellAnchor({-1, 0})) {
            offMap = true;
            EXPECT_EQ(item.key, CellDepthKey({-1, 0})); // left of the map: no extra depth
        }
        if (item.sprite == mapspr::OffMap && item.pos == view->CellAnchor({20, 3})) {
            EXPECT_EQ(item.key, CellDepthKey({20, 3}) + 10); // right of the map
        }
    }
    EXPECT_TRUE(offMap);
}

TEST_F(MapRendererTest, TheTerrainIsDrawnAgainOnlyAfterMovingMoreThan32Pixels)
{
    StartWithHero();
    view->CenterOnCell({10, 10});
    view->Draw(mgr.GetSurface());
    const iPoint cached = view->GetCacheOrigin();
    ASSERT_EQ(cached, view->GetOrigin());
    view->SetOrigin(cached + iPoint(32, -32));
    view->Draw(mgr.GetSurface());
    EXPECT_EQ(view->GetCacheOrigin(), cached);
    view->SetOrigin(cached + iPoint(0, 33));
    view->Draw(mgr.GetSurface());
    EXPECT_EQ(view->GetCacheOrigin(), cached + iPoint(0, 33));
}

TEST_F(MapRendererTest, TheGridFollowsItsOptionWhenTheTerrainIsDrawnAgain)
{
    StartWithHero();
    gSettings.Set(iSettings::ShowMapGrid, 0);
    view->CenterOnCell({10, 10});
    view->Draw(mgr.GetSurface());
    const iDib plain(mgr.GetSurface());
    gSettings.Set(iSettings::ShowMapGrid, 1);
    view->Draw(mgr.GetSurface());
    EXPECT_EQ(std::memcmp(plain.GetPtr(), mgr.GetSurface().GetPtr(), plain.GetPixelCount() * 2), 0);
    view->InvalidateTerrain();
    view->Draw(mgr.GetSurface());
    EXPECT_NE(std::memcmp(plain.GetPtr(), mgr.GetSurface().GetPtr(), plain.GetPixelCount() * 2), 0);
    gSettings.Set(iSettings::ShowMapGrid, 0);
}

TEST_F(MapRendererTest, TheSelectedHeroShowsThroughWhatStandsInFrontOfIt)
{
    const iHero& hero = StartWithHero();
    view->CenterOnCell(hero.GetPos());
    view->Draw(mgr.GetSurface());
    const int32_t key = CellDepthKey(hero.GetPos());
    std::vector<std::pair<int32_t, uint8_t>> figures; // key and alpha of each copy of the hero's figure
    for (const iSpriteDrawItem& item : view->DrawList().Items()) {
        if (item.sprite == HeroSprite(hero)) {
            figures.emplace_back(item.key, item.alpha);
        }
    }
    EXPECT_EQ(figures, (std::vector<std::pair<int32_t, uint8_t>>{{key, 255}, {key + 1024, 32}}));
    EXPECT_EQ(view->DrawList().Items().Back().sprite, HeroFlagSprite(hero)); // the flag stays on top
}

TEST_F(MapRendererTest, AStandingHerosRouteMarksEveryStepButTheLast)
{
    iHero& hero = StartWithHero({10, 10}, 1000);
    hero.MoveTo({14, 10}); // plans a route of four steps and stores it
    ASSERT_EQ(hero.Route().Steps().GetSize(), 4u);
    view->CenterOnCell(hero.GetPos());
    view->Draw(mgr.GetSurface());
    std::vector<iPoint> marked;
    for (const iSpriteDrawItem& item : view->DrawList().Items()) {
        if (item.sprite == mapspr::RouteToday || item.sprite == mapspr::RouteLater) {
            EXPECT_EQ(item.sprite, mapspr::RouteToday);
            marked.push_back(item.pos);
        }
    }
    const std::vector<iPoint> expected = {view->CellAnchor({11, 10}), view->CellAnchor({12, 10}),
                                          view->CellAnchor({13, 10})};
    EXPECT_EQ(marked, expected);
}

TEST_F(MapRendererTest, StepsBeyondTodaysTravelPointsGetTheOtherMarker)
{
    iHero& hero = StartWithHero({10, 10}, 1000);
    hero.MoveTo({14, 10});
    const int32_t firstCost = hero.Route().Steps()[0].cost;
    hero.SetTravelPoints(firstCost); // enough for the first step only
    view->CenterOnCell(hero.GetPos());
    view->Draw(mgr.GetSurface());
    std::vector<uint32_t> markers;
    for (const iSpriteDrawItem& item : view->DrawList().Items()) {
        if (item.sprite == mapspr::RouteToday || item.sprite == mapspr::RouteLater) {
            markers.push_back(item.sprite);
        }
    }
    EXPECT_EQ(markers, (std::vector<uint32_t>{mapspr::RouteToday, mapspr::RouteLater, mapspr::RouteLater}));
}

} // namespace
