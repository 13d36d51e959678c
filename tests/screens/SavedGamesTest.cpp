// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading: the slot list with damaged and foreign files, picking a slot, the overwrite question, the
// system menu, and a game saved to a slot and loaded back into the same world.
#include "ScreenFixture.h"
#include "kdmlib/TempFolder.h"

#include "dialogs/SavedGames.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iSaveSlotDlg.h"
#include "dialogs/iSystemMenuDlg.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iListBox.h"
#include "world/FileFormats.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SavedGames : public ScreenTest
{
protected:
    // The bytes the world saves to; the same world saves the same bytes (fixed clock and seed).
    std::string SavedBytes(const iGameWorld& world)
    {
        iDynBuffer image;
        EXPECT_TRUE(world.SaveImage(image));
        return {reinterpret_cast<const char*>(image.GetData()), image.GetSize()};
    }
    std::string Slot(int32_t slot) const { return iSaveSlotDlg::SlotFileName(iString(), slot).ToUtf8(); }
    // Taps the slot's row of the open slot dialog.
    Step TapSlot(int32_t slot)
    {
        return [this, slot] {
            const iRect list = mgr.TopModal()->GetChildById(iSaveSlotDlg::CMD_LIST)->GetScreenRect();
            PostTap(list.x + 60, list.y + 15 * slot + 7);
        };
    }

    ScenarioWorld scenario{"ford_of_tarn.twm"};
    TempFolder folder;
};

TEST_F(SavedGames, SlotFilesAreNumberedFromOne)
{
    EXPECT_EQ(iSaveSlotDlg::SlotFileName(u"/s/", 0).ToUtf8(), "/s/save01.tws");
    EXPECT_EQ(iSaveSlotDlg::SlotFileName(u"/s/", 7).ToUtf8(), "/s/save08.tws");
}

TEST(SaveSlots, TheGameDateCountsMonthsOfFourWeeks)
{
    const std::pair<int32_t, const char*> dates[] = {
        {1, "M:1 / W:1 / D:1"}, {8, "M:1 / W:2 / D:1"}, {28, "M:1 / W:4 / D:7"}, {29, "M:2 / W:1 / D:1"}};
    for (const auto& [day, date] : dates) {
        EXPECT_EQ(iSaveSlotDlg::GameDate(day).ToUtf8(), date) << day;
    }
}

TEST_F(SavedGames, DamagedTruncatedAndForeignFilesListAsEmptySlots)
{
    const std::string good = SavedBytes(scenario.world);
    std::string oldVersion = good;
    oldVersion[4] = char(FileFormats::kMapVersion - 1);
    std::string hostile = good;
    hostile.replace(17, 4, "\xFF\xFF\xFF\x7F"); // the map name's count, far past the end
    folder.Put(Slot(0), good);
    folder.Put(Slot(1), good.substr(0, good.size() / 2)); // the header is whole, the body cut
    folder.Put(Slot(2), good.substr(0, 40));              // cut inside the header
    folder.Put(Slot(3), "not a saved game at all");
    folder.Put(Slot(4), ReadAll(TARNWICK_BUILT_MAPS "/ford_of_tarn.twm")); // a map, not a saved game
    folder.Put(Slot(5), oldVersion);
    folder.Put(Slot(6), hostile);
    std::filesystem::create_directory(folder.Path(Slot(7))); // a folder by the slot's name

    iSaveSlotDlg dialog(&mgr, false, folder.Wide());
    Script({Check([&] {
                EXPECT_NE(dialog.GetEntry(0), nullptr);
                EXPECT_EQ(dialog.GetEntry(0)->name.ToUtf8(), "The Ford of Tarn");
                EXPECT_EQ(dialog.GetEntry(0)->newGame, 0);
                // The header alone is read: a cut body still lists, and its load will say what is wrong.
                EXPECT_NE(dialog.GetEntry(1), nullptr);
                for (int32_t slot = 2; slot < 8; ++slot) {
                    EXPECT_EQ(dialog.GetEntry(slot), nullptr) << slot;
                }
            }),
            TapSlot(3), Wait(600), TapSlot(3), // a double tap on an empty slot does nothing in load mode
            Check([&] { EXPECT_FALSE(dialog.GetChildById(iSaveSlotDlg::CMD_PICK)->IsEnabled()); }),
            TapButton(iSaveSlotDlg::CMD_CANCEL)});
    EXPECT_EQ(dialog.DoModal(), DRC_CANCEL);
}

TEST_F(SavedGames, WithoutASaveFolderNothingLoadsAndAnySlotSavesWithoutAQuestion)
{
    iSaveSlotDlg load(&mgr, false, folder.Wide("missing/"));
    Script({TapSlot(2), Wait(0), Check([&] {
                EXPECT_EQ(load.GetSelectedSlot(), 2);
                EXPECT_FALSE(load.GetChildById(iSaveSlotDlg::CMD_PICK)->IsEnabled());
            }),
            TapButton(iSaveSlotDlg::CMD_PICK), TapButton(iSaveSlotDlg::CMD_CANCEL)});
    EXPECT_EQ(load.DoModal(), DRC_CANCEL);

    iSaveSlotDlg save(&mgr, true, folder.Wide("missing/"));
    Script({TapSlot(2), Wait(0), TapButton(iSaveSlotDlg::CMD_PICK)});
    EXPECT_EQ(save.DoModal(), DRC_OK);
    EXPECT_EQ(save.GetSelectedPath().ToUtf8(), folder.Path("missing/save03.tws"));
}

TEST_F(SavedGames, OverwritingAFilledSlotIsAskedAndOnlyYesOverwrites)
{
    folder.Put(Slot(1), SavedBytes(scenario.world));
    struct Case
    {
        const char* what;
        Step answer;
        int32_t result;
    };
    const Case cases[] = {
        // No leaves the dialog open with the same selection; then Cancel.
        {"no", TapButton(DRC_NO), DRC_CANCEL},
        {"yes", TapButton(DRC_YES), DRC_OK},
        // A window close during the question counts as No, and the closed window ends the slot dialog too.
        {"window closed", Close(), -1},
    };
    for (const Case& c : cases) {
        iSaveSlotDlg dialog(&mgr, true, folder.Wide());
        Script({TapSlot(1), Wait(0), TapButton(iSaveSlotDlg::CMD_PICK), Wait(0),
                Expect<iQuestionDlg>("the overwrite question"), c.answer, Wait(0),
                Check([&] { EXPECT_EQ(dialog.GetSelectedSlot(), 1) << c.what; })});
        if (c.result == DRC_CANCEL) {
            Script({Expect<iSaveSlotDlg>("still the slots"), TapButton(iSaveSlotDlg::CMD_CANCEL)});
        }
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    }
}

TEST_F(SavedGames, TheAutomaticSlotCannotBePickedToSaveButLoads)
{
    folder.Put(Slot(7), SavedBytes(scenario.world));
    iSaveSlotDlg save(&mgr, true, folder.Wide());
    Script({TapSlot(7), Wait(600), TapSlot(7), Wait(0),
            Check([&] { EXPECT_FALSE(save.GetChildById(iSaveSlotDlg::CMD_PICK)->IsEnabled()); }),
            TapButton(iSaveSlotDlg::CMD_CANCEL)});
    EXPECT_EQ(save.DoModal(), DRC_CANCEL);
    iSaveSlotDlg load(&mgr, false, folder.Wide());
    Script({TapSlot(7), Wait(100), TapSlot(7)}); // a double tap picks
    EXPECT_EQ(load.DoModal(), DRC_OK);
    ASSERT_NE(load.GetSelected(), nullptr);
    EXPECT_EQ(load.GetSelected()->path.ToUtf8(), folder.Path(Slot(7)));
}

TEST_F(SavedGames, TheSystemMenuGivesTheButtonPressed)
{
    for (const int32_t command : {iSystemMenuDlg::CMD_SAVE, iSystemMenuDlg::CMD_LOAD, iSystemMenuDlg::CMD_MAIN_MENU,
                                  iSystemMenuDlg::CMD_QUIT, iSystemMenuDlg::CMD_RETURN}) {
        iSystemMenuDlg menu(&mgr);
        Script({Check([&] {
                    const iRect c = menu.GetClientRect();
                    const int32_t top = command == iSystemMenuDlg::CMD_RETURN ? 110 : 25 * command;
                    EXPECT_EQ(menu.GetChildById(uint32_t(command))->GetRect(), iRect(c.x, c.y + top, 120, 20));
                }),
                TapButton(uint32_t(command))});
        EXPECT_EQ(menu.DoModal(), command);
    }
}

TEST_F(SavedGames, AGameSavedToASlotLoadsBackIntoTheSameWorld)
{
    iHero* hero = scenario.world.GetCurPlayer()->GetCurHero();
    ASSERT_NE(hero, nullptr);
    hero->SetTravelPoints(77); // a change since the map was read
    const std::string before = SavedBytes(scenario.world);
    const iString path = folder.Wide("Save/save04.tws");
    Script({});                                            // no message is shown
    ASSERT_TRUE(SaveGameFile(&mgr, scenario.world, path)); // the missing folder is made

    iMapInfo info;
    iDynBuffer image;
    ASSERT_TRUE(ReadMapImage(path, image));
    ASSERT_EQ(info.Read(image), MapError::None);
    info.path = path;
    info.ArrangePlayers();
    iGameWorld loaded(BuiltGameData());
    loaded.SetClock({[] { return 1u; }, [] { return 220'000'000u; }});
    scenario.world.Clear();
    BuiltGameData().ReleaseHeroPool();
    ASSERT_TRUE(loaded.Load(info, image));
    EXPECT_EQ(SavedBytes(loaded), before);
    loaded.Clear();
}

TEST_F(SavedGames, AFailedSaveSaysSoWithThePathAndKeepsTheOldFile)
{
    folder.Put("save01.tws", "the old slot");
    std::filesystem::create_directory(folder.Path("save02.tws")); // cannot be replaced by a file
    const iString path = folder.Wide("save02.tws");
    iString told;
    Script({Check([&] {
                const auto* message = dynamic_cast<iMessageDlg*>(mgr.TopModal());
                ASSERT_NE(message, nullptr);
                told = message->GetText();
            }),
            TapButton(DRC_OK)});
    EXPECT_FALSE(SaveGameFile(&mgr, scenario.world, path));
    EXPECT_EQ(told.ToUtf8().rfind("Unable to save [" + folder.Path("save02.tws") + "], ErrorCode: 0x", 0), 0u)
        << told.ToUtf8();
    EXPECT_EQ(folder.Get("save01.tws"), "the old slot");
    EXPECT_TRUE(IsDirectory(path));
}

TEST_F(SavedGames, ASaveFolderThatCannotBeMadeIsToldAndTheSaveStillTried)
{
    folder.Put("taken", "a file where the folder should be");
    const iString path = folder.Wide("taken/Save/save01.tws");
    std::vector<std::string> told;
    const auto record = [&] {
        const auto* message = dynamic_cast<iMessageDlg*>(mgr.TopModal());
        ASSERT_NE(message, nullptr);
        told.push_back(message->GetText().ToUtf8());
    };
    Script({Check(record), TapButton(DRC_OK), Wait(0), Check(record), TapButton(DRC_OK)});
    EXPECT_FALSE(SaveGameFile(&mgr, scenario.world, path));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].rfind("Unable to create Save folder: ErrorCode: 0x", 0), 0u) << told[0];
    EXPECT_EQ(told[1].rfind("Unable to save [" + path.ToUtf8() + "]", 0), 0u) << told[1];
}

} // namespace
