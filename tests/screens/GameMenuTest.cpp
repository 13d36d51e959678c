// SPDX-License-Identifier: GPL-3.0-or-later
// The game menu on the running game: its popup, each row's dialog, and from the system menu saving to a slot,
// loading a saved game in place of the running one, leaving for the main menu and quitting with the resume
// file.
#include "GameFixture.h"

#include "dialogs/SavedGames.h"
#include "dialogs/iKingdomOverviewDlg.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iNewGameDlg.h"
#include "dialogs/iSaveSlotDlg.h"
#include "dialogs/iSettingsDlg.h"
#include "dialogs/iSystemMenuDlg.h"
#include "kdmlib/iFolders.h"
#include "screens/iAdvScreen.h"
#include "screens/iAdvTopBar.h"
#include "screens/iGameMenuPopup.h"
#include "screens/iPuzzleMapDlg.h"

#include <fstream>

namespace {

// Works the game menu of a running game by calling its row action with scripted answers, and
// judges the outcome by the current view, the files on disk and the bytes of a saved image. Equal
// images taken before and after an action mean that the game is unchanged or fully restored. Tests
// share slot 1 and the resume file on disk, so both are removed around each test.
class GameMenuTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartFirstScenario();
        // Constant clock values keep the time of the run out of the images that the tests compare.
        // They are set after the scenario has started, so they do not govern its start.
        game.World().SetClock({[] { return 1u; }, [] { return 220'000'000u; }});
        RemoveFile(Slot(1));
    }
    void TearDown() override
    {
        RemoveFile(Slot(1));
        RemoveFile(iGame::ResumeFilePath());
        GameTest::TearDown();
    }
    // Slots count from 0 while file names count from 1: slot 1 is save02.tws.
    static iString Slot(int32_t slot) { return iSaveSlotDlg::SlotFileName(GetFolder(iFolder::Save), slot); }
    std::string SavedBytes()
    {
        iDynBuffer image;
        EXPECT_TRUE(game.World().SaveImage(image));
        return {reinterpret_cast<const char*>(image.GetData()), image.GetSize()};
    }
    Step TapSlot(int32_t slot)
    {
        // The lambda runs later, when the slot dialog is on top, so the list is looked up then and
        // `slot` is captured by value.
        return [this, slot] {
            const iRect list = mgr.TopModal()->GetChildById(iSaveSlotDlg::CMD_LIST)->GetScreenRect();
            // Rows are 15 pixels high and the tap lands in the middle of one: slot 1 gives 15 + 7
            // = 22 pixels below the list's top, inside its row of 15 to 29.
            PostTap(list.x + 60, list.y + 15 * slot + 7);
        };
    }
    // The system menu's choice, as the menu's last row opens it.
    void System(std::initializer_list<Step> then, int32_t command)
    {
        // The caller's steps are queued behind these, and Wait(0) gives the dialog chosen by the
        // command time to open. All steps must be queued before GameMenuAction, which runs the
        // menu.
        Script({Expect<iSystemMenuDlg>("the system menu"), TapButton(uint32_t(command)), Wait(0)});
        Script(then);
        GameMenuAction(&mgr, iGameMenuPopup::ROW_SYSTEM);
    }
};

TEST_F(GameMenuTest, TheMenuButtonOpensTheFourRowsUnderTheTopBar)
{
    iAdvScreen& screen = *game.GetMapScreen();
    screen.OnCommand(screen.TopBar().GetChildById(CMD_GAME_MENU), CMD_TAP, 0);
    auto* popup = dynamic_cast<iGameMenuPopup*>(mgr.GetPopup());
    ASSERT_NE(popup, nullptr);
    // The popup ends at the right edge of a 320-pixel screen, so x is 198. Its height is 74: four
    // rows of 18 and a pixel of border above and below.
    EXPECT_EQ(popup->GetScreenRect(), iRect(320 - 122, 15, 122, 4 * 18 + 2));
    EXPECT_EQ(popup->GetScrollBar(), nullptr);
    mgr.ClosePopup();
}

TEST_F(GameMenuTest, EachRowOpensItsDialogForTheCurrentPlayer)
{
    Script({Expect<iKingdomOverviewDlg>("the kingdom overview"), TapButton(DRC_OK)});
    GameMenuAction(&mgr, iGameMenuPopup::ROW_KINGDOM);
    Script({Expect<iPuzzleMapDlg>("the puzzle map"), TapButton(DRC_OK)});
    GameMenuAction(&mgr, iGameMenuPopup::ROW_PUZZLE);
    Script({Expect<iSettingsDlg>("the settings"), TapButton(iSettingsDlg::CMD_OK)});
    GameMenuAction(&mgr, iGameMenuPopup::ROW_SETTINGS);
    System({}, iSystemMenuDlg::CMD_RETURN);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
}

TEST_F(GameMenuTest, SavingWritesTheGameToTheChosenSlotAndLoadingBringsItBack)
{
    const std::string before = SavedBytes();
    // The tap on the row only selects the slot; CMD_PICK confirms it, after a wait that lets the
    // posted tap arrive.
    System({Expect<iSaveSlotDlg>("the slots"), TapSlot(1), Wait(0), TapButton(iSaveSlotDlg::CMD_PICK)},
           iSystemMenuDlg::CMD_SAVE);
    ASSERT_TRUE(FileExists(Slot(1)));

    // The game goes on and changes; loading the slot brings back the game as it was saved.
    game.World().GetCurPlayer()->Resources()[RES_GOLD] += 1234;
    System({Expect<iQuestionDlg>("your game will be lost"), TapButton(DRC_YES), Wait(0),
            Expect<iSaveSlotDlg>("the slots"), TapSlot(1), Wait(0), TapButton(iSaveSlotDlg::CMD_PICK), Wait(0),
            Expect<iNewGameDlg>("the setup"), TapButton(DRC_OK)},
           iSystemMenuDlg::CMD_LOAD);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    // The added 1234 gold would show here if any of the running game had survived the load.
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(GameMenuTest, AnsweringNoOrCancellingChangesNothing)
{
    const std::string before = SavedBytes();
    System({Expect<iQuestionDlg>("load?"), TapButton(DRC_NO)}, iSystemMenuDlg::CMD_LOAD);
    System({Expect<iSaveSlotDlg>("the slots"), TapButton(iSaveSlotDlg::CMD_CANCEL)}, iSystemMenuDlg::CMD_SAVE);
    System({Expect<iQuestionDlg>("main menu?"), TapButton(DRC_NO)}, iSystemMenuDlg::CMD_MAIN_MENU);
    System({Expect<iQuestionDlg>("quit?"), TapButton(DRC_NO)}, iSystemMenuDlg::CMD_QUIT);
    // Leaving for the main menu waits for a pass, so without this one a wrongly accepted answer
    // would go unnoticed.
    game.Process(0);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    EXPECT_FALSE(FileExists(Slot(1)));
    EXPECT_FALSE(FileExists(iGame::ResumeFilePath()));
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(GameMenuTest, ExitEndsTheGameIntoTheMainMenuOnTheNextPass)
{
    System({Expect<iQuestionDlg>("main menu?"), TapButton(DRC_YES)}, iSystemMenuDlg::CMD_MAIN_MENU);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE); // not under the dialog that asked
    Script({TapOn(iMainMenuDlg::CMD_QUIT)});
    game.Process(0);
    EXPECT_EQ(game.GetCurrentView(), GV_MAIN_MENU);
    // A width of 0 shows that the world was emptied, not just hidden behind the menu.
    EXPECT_EQ(game.World().GetWidth(), 0);
}

TEST_F(GameMenuTest, QuitKeepsTheGameInTheResumeFile)
{
    const std::string before = SavedBytes();
    System({Expect<iQuestionDlg>("quit?"), TapButton(DRC_YES)}, iSystemMenuDlg::CMD_QUIT);
    std::ifstream file(iGame::ResumeFilePath().ToUtf8(), std::ios::binary);
    // The resume file must match the saved image byte for byte, hence the binary mode. A file that
    // is absent reads as an empty string and fails.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), before);
}

TEST_F(GameMenuTest, ASavedGameWhoseBodyIsCutSaysSoAndTheGameGoesOn)
{
    // Nothing has been saved through the menu yet, so the folder may not exist.
    ASSERT_TRUE(CreateDirPath(GetFolder(iFolder::Save)));
    ASSERT_TRUE(game.World().SaveFile(Slot(1)));
    std::string cut;
    {
        // The inner block closes this stream before the same file is truncated and rewritten.
        std::ifstream in(Slot(1).ToUtf8(), std::ios::binary);
        cut.assign(std::istreambuf_iterator<char>(in), {});
    }
    cut.resize(cut.size() - 100); // the header is whole: the slot lists and can be picked
    std::ofstream(Slot(1).ToUtf8(), std::ios::binary | std::ios::trunc) << cut;
    game.World().GetCurPlayer()->Resources()[RES_GOLD] += 77;
    // Taken after the gold was changed, so the last comparison tells the running game from the one
    // in the slot.
    const std::string before = SavedBytes();
    std::string told;
    // The header alone brings the load as far as the setup dialog, which the first DRC_OK accepts.
    // The body is unpacked after that but before the running game is given up, so the message
    // leaves the game intact.
    System({Expect<iQuestionDlg>("your game will be lost"), TapButton(DRC_YES), Wait(0), TapSlot(1), Wait(0),
            TapButton(iSaveSlotDlg::CMD_PICK), Wait(0), TapButton(DRC_OK), Wait(0), Check([&] {
                const auto* message = dynamic_cast<iMessageDlg*>(mgr.TopModal());
                ASSERT_NE(message, nullptr);
                told = message->GetText().ToUtf8();
            }),
            TapButton(DRC_OK)},
           iSystemMenuDlg::CMD_LOAD);
    EXPECT_EQ(told, "save02.tws: the body cannot be unpacked");
    game.Process(0);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(GameMenuTest, ASavedGameDamagedInsideItsBodyLeavesForTheMainMenu)
{
    // The body unpacks, but its last section is cut short: only the load finds it, after the game has ended.
    iDynBuffer image, body, spoilt;
    ASSERT_TRUE(game.World().SaveImage(image));
    iMapInfo header;
    image.SetPos(0);
    // The header is read first because its kind is needed to unpack the body that follows it in
    // the image.
    ASSERT_EQ(header.Read(image), MapError::None);
    ASSERT_EQ(UnpackMapBody(header.kind, image, body), MapError::None);
    // Cutting the unpacked body and packing it again leaves the packing itself whole, unlike a cut
    // in the file.
    body.SetSize(body.GetSize() - 8);
    ASSERT_TRUE(PackMapImage(header, body, spoilt));
    ASSERT_TRUE(CreateDirPath(GetFolder(iFolder::Save)));
    std::ofstream(Slot(1).ToUtf8(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(spoilt.GetData()), spoilt.GetSize());
    // The damage must get past this check; otherwise the load would be refused while the old game
    // still runs, as in the test above.
    ASSERT_EQ(CheckSavedGame(Slot(1)), MapError::None);

    System({Expect<iQuestionDlg>("your game will be lost"), TapButton(DRC_YES), Wait(0), TapSlot(1), Wait(0),
            TapButton(iSaveSlotDlg::CMD_PICK), Wait(0), Expect<iNewGameDlg>("the setup"), TapButton(DRC_OK), Wait(0),
            Expect<iMessageDlg>("the loader's message"), TapButton(DRC_OK)},
           iSystemMenuDlg::CMD_LOAD);
    Script({TapOn(iMainMenuDlg::CMD_QUIT)});
    // The old game is already gone when the loader fails, so the pass can only go to the main
    // menu.
    game.Process(0);
    EXPECT_EQ(game.GetCurrentView(), GV_MAIN_MENU);
    EXPECT_EQ(game.World().GetWidth(), 0);
}

} // namespace
