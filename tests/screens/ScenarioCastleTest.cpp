// SPDX-License-Identifier: GPL-3.0-or-later
// The castle screen on a scenario as a new game starts it: the human's castle on every page, and the castles
// the player walks through with the title bar's buttons.
#include "CastleFixture.h"

#include "screens/iCastleTitleBar.h"
#include "shell/iDynBuffer.h"
#include "world/iMapInfo.h"

namespace {

class ScenarioCastle : public DialogTest
{
protected:
    void TearDown() override
    {
        SetGameHost(nullptr);
        world.Clear();
    }
    bool Start(const char* map)
    {
        world.SetClock({[] { return 7u; }, [] { return 220'000'000u; }});
        iDynBuffer image;
        iMapInfo info;
        info.newGame = 1;
        if (!ReadMapImage(iString::FromUtf8(std::string(TARNWICK_BUILT_MAPS) + "/" + map), image) ||
            info.Read(image) != MapError::None) {
            return false;
        }
        info.ArrangePlayers();
        if (!world.Load(info, image)) {
            return false;
        }
        world.StartFirstTurn(-1, true);
        SetGameHost(&host);
        return true;
    }

    iGameWorld world{BuiltGameData()};
    RecordingHost host{world};
};

TEST_F(ScenarioCastle, EveryPageOfTheHumansCastlesShows)
{
    for (const char* map : {"ford_of_tarn.twm", "four_banners.twm"}) {
        ASSERT_TRUE(Start(map)) << map;
        iPlayer* human = world.GetCurPlayer();
        ASSERT_NE(human, nullptr);
        ASSERT_EQ(human->GetType(), PT_HUMAN);
        ASSERT_NE(human->GetCurCastle(), nullptr) << map;
        {
            iCastleView view(&mgr);
            mgr.SetMainView(&view);
            for (int32_t castle = 0; castle < human->Castles().GetCount(); ++castle) {
                EXPECT_EQ(view.GetCastle(), human->GetCurCastle());
                for (int32_t page = 0; page < iCastleView::PAGE_COUNT; ++page) {
                    view.ShowPage(page);
                    iRect repainted;
                    mgr.Compose(repainted);
                    EXPECT_EQ(repainted, iRect(0, 0, 320, 240)) << map << " page " << page;
                }
                const iRect next = view.TitleBar().GetChildById(iCastleTitleBar::cNextCastle)->GetScreenRect();
                Tap(next.x + 5, next.y + 5);
            }
            mgr.SetMainView(nullptr);
        }
        TearDown();
    }
}

} // namespace
