// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the scenario list: the maps of a folder, the three sort orders, and the Ok and Info buttons that
// follow the map on the selected row.
#include "DialogFixture.h"
#include "ScenarioRows.h"

#include "dialogs/MapInfoMessage.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iScenarioDlg.h"
#include "kdmlib/iFolders.h"
#include "shell/iDynBuffer.h"
#include "world/iMapInfo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

struct TestMap
{
    const char* file;
    const char* name;
    int32_t sizeClass;
    int32_t players;
    bool human = true; // whether a human may take the first player
};

class ScenarioDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        folder = GetFolder(iFolder::User).ToUtf8() + "maps-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        DialogTest::TearDown();
    }

    // A map file with just its header, which is all the list reads.
    void WriteMap(const TestMap& map)
    {
        iMapInfo info;
        info.name = iString::FromUtf8(map.name);
        info.sizeClass = map.sizeClass;
        info.width = info.height = 36;
        for (int32_t i = 0; i < map.players; ++i) {
            iPlayerSetup setup;
            setup.id = i;
            setup.allowed = i == 0 && map.human ? PAT_ANY : PAT_COMPUTER;
            setup.controller = i == 0 && map.human ? PCT_HUMAN : PCT_COMPUTER;
            info.players.PushBack(setup);
        }
        iDynBuffer header;
        info.Write(header);
        std::ofstream(folder + "/" + map.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(header.GetData()), long(header.GetSize()));
    }

    std::vector<std::string> Names(const iScenarioDlg& dialog)
    {
        std::vector<std::string> names;
        for (const iMapInfo* info : dialog.Maps()) {
            names.push_back(info->name.ToUtf8());
        }
        return names;
    }

    iScenarioDlg Dialog() { return iScenarioDlg(&mgr, iString::FromUtf8(folder)); }

    // Taps on the row of the open dialog's list.
    Step TapRow(int32_t row)
    {
        return [this, row] {
            const iRect list = mgr.TopModal()->GetChildById(100)->GetScreenRect();
            PostTap(list.x + 60, list.y + 15 * row + 7);
        };
    }
    Step ExpectButtons(bool ok, bool info)
    {
        return Check([this, ok, info] {
            iDialog* dialog = mgr.TopModal();
            iWidget* okButton = nullptr;
            for (uint32_t i = 0; i < dialog->ChildCount(); ++i) {
                if (dialog->Child(i)->GetId() == DRC_OK && dialog->Child(i)->GetKind() == WID_BUTTON) {
                    okButton = dialog->Child(i);
                }
            }
            ASSERT_NE(okButton, nullptr);
            EXPECT_EQ(okButton->IsEnabled(), ok);
            EXPECT_EQ(dialog->GetChildById(301)->IsEnabled(), info);
        });
    }

    std::string folder;
};

TEST_F(ScenarioDlgTest, MapsAreListedByTheFirstTwoLettersOfTheirNamesAndSortStably)
{
    WriteMap({"a.twm", "Beta", 2, 2});
    WriteMap({"b.twm", "Alpha", 1, 4});
    WriteMap({"c.TWM", "Alfred", 0, 3}); // the extension in any case
    WriteMap({"d.twm", "alps", 1, 2});   // lower case after every capital
    WriteMap({"e.twm", "", 3, 2});       // an empty name first
    std::ofstream(folder + "/notes.txt") << "not a map";
    std::ofstream(folder + "/f.twm") << "broken"; // not a map either, left out silently
    iScenarioDlg dialog = Dialog();
    dialog.ScanMaps();
    dialog.SortBy(iScenarioDlg::SORT_NAME);
    // Alpha and Alfred share their first two letters and keep the order they were found in.
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"", "Alpha", "Alfred", "Beta", "alps"}));
    dialog.SortBy(iScenarioDlg::SORT_SIZE);
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"Alfred", "Alpha", "alps", "Beta", ""}));
    dialog.SortBy(iScenarioDlg::SORT_PLAYERS);
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"alps", "Beta", "", "Alfred", "Alpha"}));
}

TEST_F(ScenarioDlgTest, OkAndInfoFollowTheSelectedMapAlsoAfterASort)
{
    WriteMap({"a.twm", "Anvil", 2, 2, false}); // no player a human may take
    WriteMap({"b.twm", "Bramble", 1, 2});
    iScenarioDlg dialog = Dialog();
    // By name Bramble is on the second row; by size Anvil moves onto it, and back again by name.
    Script({ExpectButtons(false, false), TapRow(1), Wait(0), ExpectButtons(true, true), TapOn(501), Wait(0),
            ExpectButtons(false, false), Wait(600), TapOn(503), Wait(0), ExpectButtons(true, true), TapOn(DRC_CANCEL)});
    EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
}

TEST_F(ScenarioDlgTest, ADoubleTapPicksAMapEvenWithoutAHumanPlayer)
{
    WriteMap({"a.twm", "Anvil", 0, 2, false});
    iScenarioDlg dialog = Dialog();
    Script({TapRow(0), Wait(100), TapRow(0)});
    ASSERT_EQ(dialog.DoModal(), DRC_OK);
    ASSERT_NE(dialog.GetSelected(), nullptr);
    EXPECT_EQ(dialog.GetSelected()->name.ToUtf8(), "Anvil");
    EXPECT_EQ(dialog.GetSelected()->path.ToUtf8(), folder + "/a.twm");
}

TEST_F(ScenarioDlgTest, WithoutAFolderOnlyCancelEndsTheDialog)
{
    iScenarioDlg dialog(&mgr, iString::FromUtf8(folder + "/missing"));
    Script({ExpectButtons(false, false), TapRow(0), Wait(0), ExpectButtons(false, false), TapOn(DRC_CANCEL)});
    EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
    EXPECT_TRUE(dialog.Maps().IsEmpty());
}

TEST_F(ScenarioDlgTest, TheGamesOwnScenariosAreListed)
{
    iScenarioDlg dialog(&mgr);
    dialog.ScanMaps();
    dialog.SortBy(iScenarioDlg::SORT_NAME);
    // Every built map, in order of the first two letters of its name.
    const std::vector<std::string> names = Names(dialog);
    const auto built = std::count_if(std::filesystem::directory_iterator(TARNWICK_BUILT_MAPS), {},
                                     [](const auto& entry) { return entry.path().extension() == ".twm"; });
    EXPECT_EQ(names.size(), static_cast<size_t>(built));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, 2) < b.substr(0, 2);
    }));
    for (const char* name : {"Crossroads of Four Banners", "Raid on Hollowmere", "Sisters of the Split Crown",
                             "Starfall Sea", "The Ford of Tarn", "The Hollow Crown"}) {
        EXPECT_GE(ScenarioRow(dialog, name), 0) << name;
    }
    for (const iMapInfo* info : dialog.Maps()) {
        SCOPED_TRACE(info->name.ToUtf8());
        EXPECT_TRUE(iScenarioDlg::IsPlayable(*info));
        EXPECT_GT(info->CountHumanPlayers(), 0);
        // The Info message shows the whole description: a text too long for the screen would be cut short.
        const iMessageDlg message(&mgr, info->name, MapInfoText(*info), -1, style::Value, style::SmallText);
        EXPECT_EQ(message.GetTitle().ToUtf8(), info->name.ToUtf8());
        EXPECT_EQ(message.GetText().ToUtf8(), MapInfoText(*info).ToUtf8());
    }
}

} // namespace
