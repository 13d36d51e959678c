// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the main menu: its loop through the scenario list and the setup, loading a saved game, the hall of
// fame, the credits roll, and the ways out of the loop.
#include "ScreenFixture.h"
#include "dialogs/ScenarioRows.h"

#include "dialogs/iHallOfFameDlg.h"
#include "dialogs/iNewGameDlg.h"
#include "dialogs/iSaveSlotDlg.h"
#include "dialogs/iScenarioDlg.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iListBox.h"
#include "screens/iMainMenuView.h"

namespace {

class MainMenuTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        menu = std::make_unique<iMainMenuView>(&mgr);
        mgr.SetMainView(menu.get());
    }
    void TearDown() override
    {
        mgr.SetMainView(nullptr);
        menu.reset();
        ScreenTest::TearDown();
    }

    // A tap on the row of "The Ford of Tarn", wherever the list sorts it.
    Step TapTheFord()
    {
        return [this] {
            const std::optional<iPoint> at = ScenarioRowPoint(mgr.TopModal(), "The Ford of Tarn");
            ASSERT_TRUE(at) << "no row of The Ford of Tarn in the scenario list";
            PostTap(at->x, at->y);
        };
    }

    std::unique_ptr<iMainMenuView> menu;
};

TEST_F(MainMenuTest, StartsTheChosenScenarioWithItsSetup)
{
    Script({TapOn(iMainMenuDlg::CMD_NEW_GAME), Wait(0), TapTheFord(), Wait(600), TapButton(DRC_OK), Wait(0),
            Expect<iNewGameDlg>("the setup"), TapButton(DRC_OK)});
    menu->RunMenu();
    EXPECT_EQ(host.started, std::vector<std::string>{"The Ford of Tarn new"});
}

TEST_F(MainMenuTest, CancellingTheSetupGoesBackToTheMenuNotToTheList)
{
    Script({TapOn(iMainMenuDlg::CMD_NEW_GAME), Wait(0), TapTheFord(), Wait(600), TapButton(DRC_OK), Wait(0),
            TapButton(DRC_CANCEL), Wait(0), Expect<iMainMenuDlg>("the menu"), TapOn(iMainMenuDlg::CMD_QUIT)});
    menu->RunMenu();
    EXPECT_TRUE(host.started.empty());
    EXPECT_EQ(host.quits, 1);
}

TEST_F(MainMenuTest, TheHallOfFameAndACancelledLoadShowTheMenuAgain)
{
    Script({TapOn(iMainMenuDlg::CMD_LOAD_GAME), Wait(0), Expect<iSaveSlotDlg>("the save slots"), TapButton(DRC_CANCEL),
            Wait(0), Expect<iMainMenuDlg>("the menu after Load"), TapOn(iMainMenuDlg::CMD_HALL_OF_FAME), Wait(0),
            Expect<iHallOfFameDlg>("the hall of fame"), TapButton(DRC_OK), Wait(0),
            Expect<iMainMenuDlg>("the menu after the hall of fame"), TapOn(iMainMenuDlg::CMD_QUIT)});
    menu->RunMenu();
    EXPECT_TRUE(host.started.empty());
    EXPECT_EQ(host.quits, 1);
}

TEST_F(MainMenuTest, LoadsTheSavedGameOfTheChosenSlotWithItsSetup)
{
    ScenarioWorld scenario("ford_of_tarn.twm");
    ASSERT_TRUE(CreateDirPath(GetFolder(iFolder::Save)));
    const iString path = iSaveSlotDlg::SlotFileName(GetFolder(iFolder::Save), 2);
    ASSERT_TRUE(scenario.world.SaveFile(path));
    Script({TapOn(iMainMenuDlg::CMD_LOAD_GAME), Wait(0),
            [this] {
                const iRect list = mgr.TopModal()->GetChildById(iSaveSlotDlg::CMD_LIST)->GetScreenRect();
                PostTap(list.x + 40, list.y + 15 * 2 + 7); // the third slot
            },
            Wait(0), TapButton(iSaveSlotDlg::CMD_PICK), Wait(0), Expect<iNewGameDlg>("the setup"), TapButton(DRC_OK)});
    menu->RunMenu();
    EXPECT_EQ(host.started, std::vector<std::string>{"The Ford of Tarn loaded"});
    RemoveFile(path);
}

TEST_F(MainMenuTest, AClosedWindowEndsTheMenuLoop)
{
    Script({Close()});
    menu->RunMenu();
    EXPECT_TRUE(app.IsQuitPending());
    EXPECT_EQ(host.quits, 0);
}

TEST_F(MainMenuTest, TheCreditsRollUntilATapOrTheirEnd)
{
    Script({TapOn(iMainMenuDlg::CMD_CREDITS)});
    menu->RunMenu();
    EXPECT_TRUE(menu->Backdrop().IsRunning());
    // The test world's game data has no credit lines: the first frame draws none and ends the roll, and the
    // menu opens again on the next pass.
    Compose();
    EXPECT_TRUE(menu->Backdrop().IsDone());
    Script({Expect<iMainMenuDlg>("the menu after the credits"), TapOn(iMainMenuDlg::CMD_QUIT)});
    menu->Process(0);
    EXPECT_FALSE(menu->Backdrop().IsRunning());
    EXPECT_EQ(host.quits, 1);
}

TEST(MenuBackdrop, TheFirstCreditsFrameShowsTheFirstLineAloneAtTheBottom)
{
    ASSERT_TRUE(LoadGameMedia());
    iDynArray<iString> credits;
    credits.PushBack(u"Tarnwick");
    credits.PushBack(u"Second line");
    iMenuBackdropFx backdrop(credits);
    iDib surface(iSize(320, 240), iPixelFormat::RGB565);
    backdrop.StartCredits();
    backdrop.Compose(surface);
    EXPECT_EQ(backdrop.GetFrame(), 16);
    EXPECT_FALSE(backdrop.IsDone());
    // 14 lines of 14 frames later both lines have scrolled out of the top.
    for (int i = 0; i < 14 * 14; ++i) {
        backdrop.Compose(surface);
    }
    EXPECT_TRUE(backdrop.IsDone());
    backdrop.StartCredits(); // from the beginning again
    EXPECT_EQ(backdrop.GetFrame(), 15);
    EXPECT_FALSE(backdrop.IsDone());
}

} // namespace
