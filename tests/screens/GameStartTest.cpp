// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of starting and ending games: scenarios and saved games, files that do not load, the resume file of
// the last exit, and the keys the game object takes itself.
#include "GameFixture.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "kdmlib/iFolders.h"
#include "screens/iAdvScreen.h"
#include "shell/iSettings.h"

#include <filesystem>
#include <fstream>

namespace {

// Starts and ends games on the fixture's game object and checks what remains: the current view,
// the world's size and the files on disk. The byte helpers make the damaged inputs, one by copying
// a built map and spoiling its tail, the other by writing a few bytes at the resume path. Dialogs
// open inside StartGame, Init or Process, so Script must queue their answers before that call.
// Files and gSettings lie outside the game object, so tests that depend on them clear them first.
std::vector<uint8_t> ReadBytes(const iString& path)
{
    std::ifstream file(path.ToUtf8(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Creates the parent folder first, because an ofstream makes a file but not its folder. The
// unnamed stream closes at the end of its statement, so the bytes are written out before a caller
// opens the path.
void WriteBytes(const iString& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path.ToUtf8()).parent_path());
    std::ofstream(path.ToUtf8(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// A scenario file whose body is spoilt past its header: the header still reads.
iString SpoiltScenario()
{
    std::vector<uint8_t> bytes = ReadBytes(iString::FromUtf8(TARNWICK_BUILT_MAPS "/ford_of_tarn.twm"));
    // Only the last 64 bytes change: in a file of 1000 bytes, those from 936 to 999. The map must
    // hold at least 64, as the unsigned subtraction would wrap otherwise.
    for (size_t i = bytes.size() - 64; i < bytes.size(); ++i) {
        // XOR with a value other than zero changes a byte whatever it held, while a fixed filler
        // could match what was there.
        bytes[i] ^= 0x5A;
    }
    const iString path = GetFolder(iFolder::User).Concat(u"spoilt.twm");
    WriteBytes(path, bytes);
    return path;
}

using GameStartTest = GameTest;

TEST_F(GameStartTest, AScenarioStartsOnTheAdventureScreenWithTheHumansTurn)
{
    InitToMenu();
    ASSERT_TRUE(game.StartGame(Scenario("ford_of_tarn.twm"), true));
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    ASSERT_NE(game.World().GetCurPlayer(), nullptr);
    EXPECT_EQ(game.World().GetCurPlayer(), game.World().GetActivePlayer());
    EXPECT_TRUE(game.GetMapScreen()->IsEnabled());
    EXPECT_TRUE(game.Ambient().IsBound());
}

TEST_F(GameStartTest, AFileThatIsNoMapChangesNothing)
{
    InitToMenu();
    iMapInfo info = Scenario("ford_of_tarn.twm");
    // Everything but the path comes from a real scenario, so only the absent file can make the
    // start fail.
    info.path = GetFolder(iFolder::User).Concat(u"missing.twm");
    Script({TapOn(DRC_OK)}); // the loader's message
    EXPECT_FALSE(game.StartGame(info, true));
    EXPECT_EQ(game.GetCurrentView(), GV_MAIN_MENU);
    EXPECT_EQ(game.World().GetWidth(), 0);
}

TEST_F(GameStartTest, ABodyThatDoesNotReadLeavesNoHalfReadWorld)
{
    InitToMenu();
    iMapInfo info = Scenario("ford_of_tarn.twm");
    info.path = SpoiltScenario();
    // Copied out while the dialog is open, since Ok has closed it by the time StartGame returns.
    // With no dialog, or one of another type, it stays empty and the prefix check fails.
    std::string message;
    Script({Check([&] {
                const auto* dialog = dynamic_cast<iMessageDlg*>(mgr.TopModal());
                message = dialog ? dialog->GetText().ToUtf8() : "";
            }),
            TapOn(DRC_OK)});
    EXPECT_FALSE(game.StartGame(info, true));
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(message.rfind("spoilt.twm: ", 0), 0u) << message; // which file, then why
    EXPECT_EQ(game.GetCurrentView(), GV_MAIN_MENU); // an idle menu until the next tap
    EXPECT_EQ(game.World().GetWidth(), 0);
    EXPECT_EQ(game.World().Players().GetCount(), 0);
    EXPECT_FALSE(game.Ambient().IsBound());
}

TEST_F(GameStartTest, TheResumeFileStartsTheSameGameAndIsDeleted)
{
    InitToMenu();
    ASSERT_TRUE(game.StartGame(Scenario("ford_of_tarn.twm"), true));
    iHero* hero = game.World().GetCurPlayer()->GetCurHero();
    ASSERT_NE(hero, nullptr);
    // A value set by hand, to be followed through the file into the second game.
    hero->SetTravelPoints(3);
    const iPoint cell = hero->GetPos();
    ASSERT_TRUE(game.WriteResumeFile());
    ASSERT_TRUE(FileExists(iGame::ResumeFilePath()));
    // The second game uses the same app, sfx and view manager, so the first one shuts down before
    // it starts.
    game.Shutdown();

    iGame again(app, sfx);
    ASSERT_TRUE(again.Init(mgr));
    EXPECT_EQ(again.GetCurrentView(), GV_ADVENTURE);
    EXPECT_FALSE(FileExists(iGame::ResumeFilePath()));
    const iHero* resumed = again.World().GetCurPlayer()->GetCurHero();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->GetPos(), cell);
    EXPECT_EQ(resumed->GetTravelPoints(), 3);
    again.Shutdown();
}

TEST_F(GameStartTest, AResumeFileThatDoesNotStartIsPutAsideAndTheMenuFollows)
{
    WriteBytes(iGame::ResumeFilePath(), {'G', 'M', 'A', 'P', 1, 2, 3});
    // A copy left by an earlier run would satisfy the last check without Init having put anything
    // aside.
    RemoveFile(GetFolder(iFolder::Save).Concat(u"lastses.bad"));
    Script({TapOn(iMainMenuDlg::CMD_QUIT)});
    ASSERT_TRUE(game.Init(mgr));
    EXPECT_EQ(game.GetCurrentView(), GV_MAIN_MENU);
    EXPECT_FALSE(FileExists(iGame::ResumeFilePath()));
    EXPECT_TRUE(FileExists(GetFolder(iFolder::Save).Concat(u"lastses.bad")));
}

TEST_F(GameStartTest, NoResumeFileWithoutARunningGame)
{
    InitToMenu();
    RemoveFile(iGame::ResumeFilePath());
    // True here means that nothing failed, not that a file was written.
    EXPECT_TRUE(game.WriteResumeFile());
    EXPECT_FALSE(FileExists(iGame::ResumeFilePath()));
}

TEST_F(GameStartTest, TheScreenshotKeyWritesTheScreenOnlyOnceAKeyIsAssigned)
{
    InitToMenu();
    const iString path = GetFolder(iFolder::User).Concat(u"screenshot.bmp");
    RemoveFile(path);
    gSettings.SetKey(iSettings::MakeScreenshot, iSettings::cNoKey);
    // Cleared as well, because the loop below releases every key code and would otherwise set off
    // this action too.
    gSettings.SetKey(iSettings::Minimize, iSettings::cNoKey);
    for (int32_t key = 0; key < KEY_COUNT; ++key) {
        game.KeyUp(key);
    }
    EXPECT_FALSE(FileExists(path));
    gSettings.SetKey(iSettings::MakeScreenshot, KEY_BUTTON3);
    game.KeyUp(KEY_BUTTON3);
    EXPECT_TRUE(FileExists(path));
    gSettings.SetKey(iSettings::MakeScreenshot, iSettings::cNoKey);
}

TEST_F(GameStartTest, TheMainMenuRequestEndsTheGameAtTheNextPassWithoutADialog)
{
    InitToMenu();
    ASSERT_TRUE(game.StartGame(Scenario("ford_of_tarn.twm"), true));
    game.RequestMainMenu();
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    // Not while a dialog is open: the rule that opened it still runs on the game.
    iMessageDlg dialog(&mgr, iString(), u"open", -1, style::Title, style::Text);
    mgr.PushModal(&dialog);
    game.Process(0);
    EXPECT_EQ(game.GetCurrentView(), GV_ADVENTURE);
    // The dialog lives on the test's stack, so it is popped before it goes out of scope. The
    // request is still pending, and the next pass carries it out.
    mgr.PopModal();
    Script({TapOn(iMainMenuDlg::CMD_QUIT)}); // the menu that follows
    game.Process(0);
    EXPECT_EQ(game.GetCurrentView(), GV_MAIN_MENU);
    EXPECT_EQ(game.World().GetWidth(), 0);
}

} // namespace
