// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the adventure screen on a small world: route planning by taps, castles, scrolling, the held modes,
// the status messages, the turn hand-over and the end of a turn with its reminder and automatic save.
#include "ScreenFixture.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "screens/MapPainter.h"
#include "screens/iAdvBottomBar.h"
#include "screens/iAdvScreen.h"
#include "screens/iHeroBar.h"
#include "shell/iSettings.h"

#include <filesystem>
#include <fstream>

namespace {

// Drives the adventure screen through pen, keys and elapsed time, and checks the hero's route, the
// map's origin, the messages and the saved game. The fixture places a hero and a rock but leaves
// the start of the turn to Begin, so that a test can first add castles and players or remove the
// hero. Map cells are turned into screen points by At, which needs the screen that Begin makes. A
// derived fixture adds the end of the turn, where scripted answers are queued before the tap that
// opens the dialogs.
class AdvScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Fixed values for settings the tests depend on: option 0 scrolls 100 pixels a second, and
        // without the reminder a turn ends unasked.
        gSettings.Set(iSettings::MapScroll, 0);
        gSettings.Set(iSettings::ShowHeroReminder, 0);
        // A rock that no hero can enter.
        rock = play.Avatar({{0, 0, -1}});
        play.world.At(22, 22) = MakeCell(3, 3, 3, 3, rock);
        player = &play.Player(0);
        hero = &play.Hero(*player, {20, 20});
    }

    // Starts the turn of the first player, which is at the device.
    void Begin()
    {
        play.Start();
        play.world.StartFirstTurn(0, true);
        screen = std::make_unique<iAdvScreen>(&mgr);
        mgr.SetMainView(screen.get());
        iPlayer* current = play.world.GetCurPlayer();
        // The second argument tells whether the player whose turn it is also sits at the device;
        // only then does the screen take input.
        screen->OnPlayerTurn(current, current == play.world.GetActivePlayer());
        // Brings the cells around the hero into view, so that taps on them land on the map.
        screen->MapView().CenterOnCell({20, 20});
    }
    void TearDown() override
    {
        mgr.SetMainView(nullptr);
        screen.reset();
        ScreenTest::TearDown();
    }

    // A point inside the cell, away from its anchor. It depends on the map's current origin, so it
    // has to be computed again after any scrolling.
    iPoint At(const iPoint& cell) { return screen->MapView().CellAnchor(cell) + iPoint(20, 10); }
    void TapCell(const iPoint& cell)
    {
        const iPoint p = At(cell);
        Tap(p.x, p.y);
    }

    uint16_t rock = 0;
    iPlayer* player = nullptr;
    iHero* hero = nullptr;
    std::unique_ptr<iAdvScreen> screen;
};

TEST_F(AdvScreenTest, ATapShowsTheRouteAndASecondTapOnItsEndWalksIt)
{
    Begin();
    const iPoint goal(23, 20);
    Down(At(goal).x, At(goal).y);
    EXPECT_EQ(screen->MapView().GetMarkerCell(), goal);
    EXPECT_EQ(screen->MapView().GetMarkerSprite(), mapspr::MarkerToday);
    Up(At(goal).x, At(goal).y);
    EXPECT_EQ(screen->MapView().GetMarkerCell(), cInvalidPoint);
    // The release only plans the route; the hero must still stand at its start.
    ASSERT_TRUE(hero->Route().EndsAt(goal));
    EXPECT_EQ(hero->GetPos(), iPoint(20, 20));

    Down(At(goal).x, At(goal).y); // on the route's end: no marker this time
    EXPECT_EQ(screen->MapView().GetMarkerCell(), cInvalidPoint);
    Up(At(goal).x, At(goal).y);
    EXPECT_EQ(hero->GetPos(), goal); // the test world takes every step at once
}

TEST_F(AdvScreenTest, TheMarkerTellsHowACellCanBeReached)
{
    Begin();
    struct Case
    {
        iPoint cell;
        int32_t travelPoints;
        uint32_t marker;
    };
    const Case cases[] = {
        {{22, 21}, 1000, mapspr::MarkerToday},
        {{24, 20}, 10, mapspr::MarkerLater},
        {{22, 22}, 1000, mapspr::MarkerUnreachable},
    };
    for (const Case& c : cases) {
        hero->SetTravelPoints(c.travelPoints);
        Down(At(c.cell).x, At(c.cell).y);
        EXPECT_EQ(screen->MapView().GetMarkerSprite(), c.marker) << c.cell.x << "," << c.cell.y;
        Up(At(c.cell).x, At(c.cell).y);
        // The release has planned a route to a reachable cell. It is dropped so that the next case
        // starts without one, as a press on a route's end shows no marker.
        hero->ClearRoute();
    }
    // A cell off the map gets no marker.
    screen->MapView().CenterOnCell({0, 0});
    // With the map centred on its corner, the place left of cell 0 is inside the view, so the
    // press does reach the map.
    Down(At({-1, 0}).x, At({-1, 0}).y);
    EXPECT_EQ(screen->MapView().GetMarkerCell(), cInvalidPoint);
}

TEST_F(AdvScreenTest, DraggingMovesTheMarkerAndTheReleasePlansTheRoute)
{
    Begin();
    Down(At({21, 21}).x, At({21, 21}).y);
    Move(At({22, 23}).x, At({22, 23}).y);
    EXPECT_EQ(screen->MapView().GetMarkerCell(), iPoint(22, 23));
    Up(At({22, 23}).x, At({22, 23}).y);
    // The route leads to the cell of the release, not to the one first pressed.
    EXPECT_TRUE(hero->Route().EndsAt({22, 23}));
}

TEST_F(AdvScreenTest, WithoutAHeroEveryCellIsUnreachable)
{
    // Done before Begin, so the screen never sees a hero in this turn.
    play.world.RemoveHero(hero, false);
    hero = nullptr;
    Begin();
    Down(At({21, 21}).x, At({21, 21}).y);
    EXPECT_EQ(screen->MapView().GetMarkerSprite(), mapspr::MarkerUnreachable);
}

TEST_F(AdvScreenTest, TapsOnCastlesSelectOpenOrPlanARoute)
{
    // The position given is the entrance; the buildings tapped below lie one row above it, at
    // 16,19 for this castle.
    iCastle& first = play.Castle({16, 20}, player);
    iCastle& second = play.Castle({16, 24}, player);
    iPlayer& enemy = play.Player(1, PCT_COMPUTER);
    iCastle& foreign = play.Castle({23, 18}, &enemy);
    Begin();
    player->SelectCastle(first);
    TapCell({16, 19}); // the buildings of the current castle
    EXPECT_EQ(host.switches, std::vector<int32_t>{GV_CASTLE});
    TapCell({16, 23}); // another castle of the player
    EXPECT_EQ(player->GetCurCastle(), &second);
    TapCell({23, 17}); // an enemy's buildings
    EXPECT_EQ(player->GetCurCastle(), &second);
    // Still the one switch from the first tap: selecting another own castle does not open it, and
    // an enemy's buildings do nothing.
    EXPECT_EQ(host.switches.size(), 1u);
    EXPECT_TRUE(hero->Route().IsEmpty());
    TapCell(foreign.GetPos()); // its entrance
    EXPECT_TRUE(hero->Route().EndsAt(foreign.GetPos()));
}

TEST_F(AdvScreenTest, TheOtherPlayersTurnTakesNoTaps)
{
    play.Player(1, PCT_COMPUTER);
    Begin();
    // Only the screen is told of the other player's turn; the world itself is not advanced.
    screen->OnPlayerTurn(play.world.FindPlayer(1), false);
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_FALSE(screen->BottomBar().IsVisible());
    EXPECT_TRUE(screen->Banner().IsVisible());
    // Tapped twice because on the player's own turn the first tap would plan the route and the
    // second would walk it.
    TapCell({22, 20});
    TapCell({22, 20});
    EXPECT_TRUE(hero->Route().IsEmpty());
    EXPECT_EQ(hero->GetPos(), iPoint(20, 20));
    // A direction key does not make the screen usable in that turn.
    screen->KeyDown(KEY_UP);
    screen->KeyUp(KEY_UP);
    // Checked after the release as well, since the end of a held key must not turn input back on.
    EXPECT_FALSE(screen->IsEnabled());
}

TEST_F(AdvScreenTest, ScrollStepsFollowTheTimeAndTheSpeedRoundedUp)
{
    Begin();
    struct Case
    {
        int32_t speedOption;
        int32_t elapsed;
        int32_t pixels;
    };
    // 65536 units of time are one second. Option 0 at 100 pixels a second gives 1966 * 100 / 65536
    // = 2.9999, so 3; option 4 moves 300 in half a second; a single unit still moves one whole
    // pixel.
    const Case cases[] = {{0, 1966, 3}, {4, 32768, 300}, {2, 65536, 250}, {1, 1, 1}};
    for (const Case& c : cases) {
        gSettings.Set(iSettings::MapScroll, c.speedOption);
        // Every case starts from the same place, so earlier scrolling cannot bring the map's edge
        // into play.
        screen->MapView().CenterOnCell({20, 20});
        const iPoint before = screen->MapView().GetOrigin();
        screen->KeyDown(KEY_DOWN);
        screen->Process(c.elapsed);
        screen->KeyUp(KEY_DOWN);
        EXPECT_EQ(screen->MapView().GetOrigin() - before, iPoint(0, c.pixels)) << c.speedOption;
    }
}

TEST_F(AdvScreenTest, OppositeDirectionsCancelAndAStripAddsItsOwn)
{
    Begin();
    const iPoint before = screen->MapView().GetOrigin();
    screen->KeyDown(KEY_UP);
    screen->KeyDown(KEY_DOWN);
    // A single direction would have moved the map by more than 10 pixels in this time.
    screen->Process(6554);
    EXPECT_EQ(screen->MapView().GetOrigin(), before);
    screen->KeyUp(KEY_DOWN);
    Down(5, 120); // the left strip
    EXPECT_EQ(screen->GetPenScrollBits(), SCROLL_LEFT);
    screen->Process(6553); // 9.999 pixels at 100 a second, rounded up
    // The up key is still held, so its 10 pixels add to the 10 of the strip under the pen.
    EXPECT_EQ(screen->MapView().GetOrigin() - before, iPoint(-10, -10));
    Up(5, 120);
    EXPECT_EQ(screen->GetPenScrollBits(), 0);
    Down(5, 20); // the top-left corner lies in two strips
    EXPECT_EQ(screen->GetPenScrollBits(), SCROLL_UP | SCROLL_LEFT);
    Up(5, 20);
}

TEST_F(AdvScreenTest, HandModeDragsTheMap)
{
    Begin();
    const iPoint before = screen->MapView().GetOrigin();
    // The setting at this index holds the key assigned to the function, so the test follows the
    // assignment instead of naming a key.
    screen->KeyDown(gSettings.Get(iSettings::cKeyFunctionBase + iSettings::HandMode));
    EXPECT_TRUE(screen->IsHandMode());
    EXPECT_FALSE(screen->BottomBar().IsEnabled());
    Down(100, 100);
    Move(130, 90);
    // The origin moves against the pen: 30 to the right and 10 up give -30 and +10, which keeps
    // the same ground under the pen.
    EXPECT_EQ(screen->MapView().GetOrigin() - before, iPoint(-30, 10));
    Up(130, 90);
    EXPECT_TRUE(hero->Route().IsEmpty()); // dragging plans nothing
    screen->KeyUp(gSettings.Get(iSettings::cKeyFunctionBase + iSettings::HandMode));
    EXPECT_TRUE(screen->BottomBar().IsEnabled());
}

TEST_F(AdvScreenTest, TheSurveyIsAPictureOfTheSamePlaceWhileItsKeyIsHeld)
{
    Begin();
    const int32_t key = gSettings.Get(iSettings::cKeyFunctionBase + iSettings::SurveyMap);
    screen->KeyDown(key);
    EXPECT_TRUE(screen->IsSurvey());
    EXPECT_FALSE(screen->IsEnabled()); // no pen input meanwhile
    EXPECT_EQ(screen->SurveyPicture().GetSize(), iSize(320, 206));
    Compose();
    // The hero stands in the middle of the survey as on the map.
    const iDib& picture = screen->SurveyPicture();
    // 160,103 is the exact middle of the 320 by 206 picture; a value other than 0 shows that
    // something was drawn there.
    EXPECT_NE(*picture.GetPtr(iPoint(160, 103)), 0x0000);
    screen->KeyUp(key);
    EXPECT_FALSE(screen->IsSurvey());
    EXPECT_TRUE(screen->IsEnabled());
    // The picture is held only as long as the key is.
    EXPECT_TRUE(screen->SurveyPicture().IsEmpty());
}

TEST_F(AdvScreenTest, LeavingTheScreenLetsGoOfEveryHeldMode)
{
    Begin();
    screen->KeyDown(KEY_LEFT);
    screen->KeyDown(gSettings.Get(iSettings::cKeyFunctionBase + iSettings::HelpMode));
    screen->KeyDown(gSettings.Get(iSettings::cKeyFunctionBase + iSettings::HandMode));
    // None of the three keys is released in this test, so leaving alone has to clear what they
    // set.
    screen->OnActivate(false);
    EXPECT_EQ(screen->GetKeyScrollBits(), 0);
    EXPECT_FALSE(screen->IsHandMode());
    EXPECT_FALSE(screen->IsInfoMode());
    EXPECT_TRUE(screen->BottomBar().IsEnabled());
}

TEST_F(AdvScreenTest, MessagesFadeInTheirLastHalfSecondAndGoAfterFour)
{
    Begin();
    screen->AddMessage(u"first");
    screen->Process(0x10000);
    screen->AddMessage(u"second");
    // Valid only while the message is in the list, so it must not be used after the step that
    // removes it.
    iFloatText& first = *screen->Messages().First();
    // 0x28000 is 2.5 seconds, on top of the one second already passed. Fading starts at 3.5, so
    // the fade is still 0.
    screen->Process(0x28000); // 3.5 s after the first
    EXPECT_EQ(first.fade, 0);
    screen->Process(0x4000); // a quarter second into its fading
    // Halfway through the last half second, at 3.75 seconds.
    EXPECT_EQ(first.fade, 5);
    screen->Process(0x4001); // 4 s and a little: gone
    EXPECT_EQ(screen->Messages().GetCount(), 1);
    // The second message is one second younger, so it is only about 3 seconds old here.
    EXPECT_EQ(screen->Messages().First()->text.ToUtf8(), "second");
}

TEST_F(AdvScreenTest, NothingMovesWhileADialogIsOpen)
{
    Begin();
    screen->AddMessage(u"waiting");
    screen->KeyDown(KEY_UP);
    const iPoint before = screen->MapView().GetOrigin();
    iMessageDlg dialog(&mgr, iString(), u"open", -1, style::Title, style::Text);
    mgr.PushModal(&dialog);
    // Five seconds, longer than a message lives: that it is still there afterwards shows that its
    // time stands still too.
    EXPECT_FALSE(screen->Process(0x50000));
    EXPECT_EQ(screen->MapView().GetOrigin(), before);
    EXPECT_EQ(screen->Messages().GetCount(), 1);
    mgr.PopModal();
    EXPECT_TRUE(screen->Process(0x1000));
    // The key has been held all along, so scrolling goes on as soon as the dialog is gone.
    EXPECT_NE(screen->MapView().GetOrigin(), before);
}

class EndTurnTest : public AdvScreenTest
{
protected:
    void SetUp() override
    {
        AdvScreenTest::SetUp();
        // Removes a save left by an earlier test, so that finding the file proves that this turn
        // wrote it.
        RemoveFile(iAdvScreen::AutoSavePath());
    }
    void EndTurn()
    {
        const iRect button = screen->BottomBar().GetChildById(CMD_END_TURN)->GetScreenRect();
        Tap(button.x + 5, button.y + 5);
    }
};

TEST_F(EndTurnTest, TheReminderAsksOnceAndNoKeepsTheTurn)
{
    gSettings.Set(iSettings::ShowHeroReminder, 1);
    // With a second hero on the map, a question for each hero would show up in the count.
    play.Hero(*player, {21, 22}, 28);
    Begin();
    // 28 points are the least that bring up the reminder; the next test covers 27. They are set
    // after Begin, so starting the turn cannot change them.
    hero->SetTravelPoints(28);
    const int32_t day = play.world.GetDay();
    int32_t questions = 0;
    Script({Check([&] { questions += mgr.HasModal() ? 1 : 0; }), TapOn(DRC_NO)});
    EndTurn();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(play.world.GetDay(), day);
    // The save belongs to the end of the turn, so a refused end must not write one.
    EXPECT_FALSE(FileExists(iAdvScreen::AutoSavePath()));

    Script({TapOn(DRC_YES)});
    EndTurn();
    // No other player takes a turn in this world, so ending this one brings the next day.
    EXPECT_EQ(play.world.GetDay(), day + 1);
    EXPECT_TRUE(FileExists(iAdvScreen::AutoSavePath()));
}

TEST_F(EndTurnTest, NoReminderForHeroesWith27PointsOrLess)
{
    gSettings.Set(iSettings::ShowHeroReminder, 1);
    Begin();
    // No answers are scripted here, as no dialog may open.
    hero->SetTravelPoints(27);
    const int32_t day = play.world.GetDay();
    EndTurn();
    EXPECT_EQ(play.world.GetDay(), day + 1);
    EXPECT_TRUE(FileExists(iAdvScreen::AutoSavePath()));
}

TEST_F(EndTurnTest, ASaveThatCannotBeWrittenSaysSoThreeTimesAndTheTurnPasses)
{
    // A file where the Save folder should be: the folder cannot be made, nor the save file in it.
    iString folder = GetFolder(iFolder::Save);
    // Drops the separator at the end, so that the path can name a file.
    folder = folder.Left(folder.Length() - 1);
    std::filesystem::remove_all(folder.ToUtf8());
    std::filesystem::create_directories(GetFolder(iFolder::User).ToUtf8());
    // The stream is a temporary: the file is written and closed by the end of this statement.
    std::ofstream(folder.ToUtf8()) << "not a folder";
    Begin();
    const int32_t day = play.world.GetDay();
    std::vector<std::string> texts;
    const auto note = [&] {
        const auto* dialog = dynamic_cast<iMessageDlg*>(mgr.TopModal());
        // Anything but a message dialog is noted as an empty text, so the number of entries still
        // matches the number of checks.
        texts.push_back(dialog ? dialog->GetText().ToUtf8() : "");
    };
    // A tap closes a dialog on the pass after it is posted; the next one is open a pass later.
    Script({Check(note), TapOn(DRC_OK), Wait(0), Check(note), TapOn(DRC_OK), Wait(0), Check(note), TapOn(DRC_OK)});
    EndTurn();
    // Comes before the assertion, which can leave the test early; the blocking file would
    // otherwise stay in the way of later tests.
    std::filesystem::remove(folder.ToUtf8());
    ASSERT_EQ(texts.size(), 3u);
    // rfind with position 0 matches only at the start of the text, which leaves the error code
    // after 0x open.
    EXPECT_EQ(texts[0].rfind("Unable to create '" + folder.ToUtf8() + "' folder: ErrorCode: 0x", 0), 0u);
    EXPECT_EQ(texts[1].rfind("Unable to save [" + iAdvScreen::AutoSavePath().ToUtf8() + "], ErrorCode: 0x", 0), 0u);
    EXPECT_EQ(texts[2], "Unable to save game!");
    // A failed save must not hold up the game.
    EXPECT_EQ(play.world.GetDay(), day + 1);
}

} // namespace
