// SPDX-License-Identifier: GPL-3.0-or-later
// The built sprite file holds every sprite the game names, each a real picture of the size its screen needs.
#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const std::string cManifest = std::string(TARNWICK_TEST_DATA) + "/../../content/sprites/manifest.json";

class BuiltSprites : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        mgr = new iSpriteMgr;
        opened =
            mgr->OpenBank(0, iString::FromUtf8(std::string(TARNWICK_BUILT_DATA) + "/game.gfx"), iSpriteBank::Mapped);
    }
    static void TearDownTestSuite() { delete mgr; }

    // Pixels a sprite actually draws over a background colour that no picture uses.
    static int DrawnPixels(uint32_t id)
    {
        const iSize size = mgr->GetSize(id);
        iDib dib(iSize(size.w, size.h), iPixelFormat::RGB565);
        dib.Fill(0xF81F);
        const iPoint origin = mgr->GetOrigin(id);
        mgr->Draw(id, dib, iPoint(-origin.x, -origin.y));
        return static_cast<int>(
            std::count_if(dib.GetPtr(), dib.GetPtr() + size.w * size.h, [](uint16_t p) { return p != 0xF81F; }));
    }

    static bool IsCoded(uint32_t id) { return mgr->GetDesc(id)->IsCoded(); }

    static iSpriteMgr* mgr;
    static bool opened;
};

iSpriteMgr* BuiltSprites::mgr = nullptr;
bool BuiltSprites::opened = false;

TEST_F(BuiltSprites, EveryCatalogueIdHasAPicture)
{
    ASSERT_TRUE(opened);
    std::ifstream in(cManifest);
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false, true);
    ASSERT_FALSE(manifest.is_discarded());
    int checked = 0;
    for (const auto& range : manifest.at("catalogue")) {
        for (uint32_t id = range.at(0); id <= range.at(1).get<uint32_t>(); ++id, ++checked) {
            ASSERT_TRUE(mgr->IsValid(id)) << id;
            const iSize size = mgr->GetSize(id);
            EXPECT_GT(size.w, 0) << id;
            EXPECT_GT(size.h, 0) << id;
            EXPECT_GT(DrawnPixels(id), 0) << id;
        }
    }
    EXPECT_GT(checked, 1300);
}

// Sizes and kinds the screens rely on: a table of id ranges with their bounds.
TEST_F(BuiltSprites, SizesAndKindsFitTheirScreens)
{
    ASSERT_TRUE(opened);
    struct Rule
    {
        uint32_t first, last;
        int exactW, exactH; // 0: no exact size
        int maxW, maxH;
        int coded; // 1 coded, 0 raw, -1 either
    };
    const Rule rules[] = {
        {192, 231, 40, 20, 40, 20, 0},   // terrain tiles are raw blocks under the masks
        {232, 274, 40, 20, 40, 20, 1},   // masks, beaches and fog shapes
        {172, 172, 40, 20, 40, 20, 1},   // map grid
        {843, 843, 40, 20, 40, 20, 1},   // outside the map
        {46, 53, 0, 0, 18, 14, 1},       // bar buttons
        {88, 99, 0, 0, 10, 10, 1},       // in-line text icons
        {722, 743, 0, 0, 32, 24, -1},    // skills
        {744, 764, 0, 0, 32, 20, -1},    // castle icons
        {768, 812, 0, 0, 30, 22, -1},    // spell icons
        {822, 842, 0, 0, 14, 15, -1},    // abilities
        {844, 1293, 0, 0, 46, 40, 1},    // creatures (outline one pixel wider)
        {1294, 1338, 0, 0, 14, 13, 1},   // mini icons
        {1339, 1345, 0, 0, 17, 13, 1},   // top-bar resources
        {1346, 1352, 0, 0, 10, 10, 1},   // in-line resources
        {1353, 1359, 0, 0, 40, 30, -1},  // large resources
        {275, 706, 0, 0, 48, 48, 1},     // hero figures
        {1400, 1447, 32, 20, 32, 20, 0}, // small portraits
        {1500, 1547, 48, 48, 48, 48, 0}, // large portraits
        {1600, 1663, 0, 0, 28, 26, 1},   // artifacts
    };
    for (const Rule& r : rules) {
        for (uint32_t id = r.first; id <= r.last; ++id) {
            const iSize s = mgr->GetSize(id);
            if (r.exactW) {
                EXPECT_EQ(s, iSize(r.exactW, r.exactH)) << id;
            }
            EXPECT_LE(s.w, r.maxW) << id;
            EXPECT_LE(s.h, r.maxH) << id;
            if (r.coded >= 0) {
                EXPECT_EQ(IsCoded(id), r.coded == 1) << id;
            }
        }
    }
    // Masks, beaches, fog shapes, the grid and the outside cell lie inside the 40 x 20 diamond, so that the
    // shapes of neighbouring cells never overlap; sprite 246 (also the water tile with land at the top corner)
    // and fog shape 15 cover all of it.
    auto inDiamond = [](int x, int y) { return std::abs(2 * x + 1 - 40) + 2 * std::abs(2 * y + 1 - 20) < 40; };
    for (uint32_t id : {172u, 843u}) {
        EXPECT_LE(DrawnPixels(id), 400) << id;
    }
    for (uint32_t id = 232; id <= 274; ++id) {
        iDib dib(iSize(40, 20), iPixelFormat::RGB565);
        dib.Fill(0xF81F);
        mgr->Draw(id, dib, iPoint(0, 0));
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (!inDiamond(x, y)) {
                    ASSERT_EQ(*dib.GetPtr(iPoint(x, y)), 0xF81F) << id << " at " << x << "," << y;
                }
            }
        }
    }
    EXPECT_EQ(DrawnPixels(246), 400);
    EXPECT_EQ(DrawnPixels(274), 400);
    // Hero figures stand on the cell: their feet near the box's bottom, the figure above it.
    EXPECT_LT(mgr->GetOrigin(275).y, -10);
    EXPECT_EQ(mgr->GetShadowKind(275), 1);
}

// The main menu draws its title's two sprites at (44, 2) and (174, 3): together they make one word centred on
// the 320-pixel screen, the left one ending before the right one starts.
TEST_F(BuiltSprites, TheTitleStandsCentredOnTheMenu)
{
    ASSERT_TRUE(opened);
    EXPECT_LE(mgr->GetSize(0).w, 174 - 44);
    iDib screen(iSize(320, 240), iPixelFormat::RGB565);
    screen.Fill(0xF81F);
    mgr->Draw(0, screen, iPoint(44, 2));
    mgr->Draw(1, screen, iPoint(174, 3));
    int left = 320, right = -1;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (*screen.GetPtr(iPoint(x, y)) != 0xF81F) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left);
    EXPECT_GT(right - left, 160) << "the word spans half the screen";
    EXPECT_NEAR(left + right, 319, 4) << "drawn from x " << left << " to " << right;
}

} // namespace
