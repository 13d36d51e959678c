// SPDX-License-Identifier: GPL-3.0-or-later
// The castle screen on a scenario as a new game starts it: the human's castle on every page, and the castles
// the player walks through with the title bar's buttons.
#include "CastleFixture.h"

#include "screens/iCastleTitleBar.h"

namespace {

using ScenarioCastle = DialogTest;

TEST_F(ScenarioCastle, EveryPageOfTheHumansCastlesShows)
{
    for (const char* map : {"ford_of_tarn.twm", "four_banners.twm"}) {
        ScenarioWorld scenario(map);
        iPlayer* human = scenario.world.GetCurPlayer();
        ASSERT_NE(human, nullptr);
        ASSERT_EQ(human->GetType(), PT_HUMAN);
        ASSERT_NE(human->GetCurCastle(), nullptr) << map;
        TestHost host(scenario.world);
        SetGameHost(&host);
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
        SetGameHost(nullptr);
    }
}

} // namespace
