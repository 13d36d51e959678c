// SPDX-License-Identifier: GPL-3.0-or-later
// Turns and the calendar: days, weeks and months with their draws, month guards, hot seat, defeat and victory,
// and the timed events applied at a turn's start.
#include "PlayWorld.h"
#include "shell/RandomUpTo.h"
#include "world/iCalendar.h"

#include <gtest/gtest.h>

namespace {

using playworld::PlayWorld;

// Checks the day arithmetic, then drives small worlds through turns and compares the outcome with
// exact expectations. Player, castle and event setup comes first, then usually Start and
// StartFirstTurn, after which NextPlayer moves the game on. The world reports to w.sink as lines
// of text, so a case clears sink.calls just before the step whose reports it compares. Where
// chance is involved, the case sets or saves the random state and repeats the expected draws on a
// copy; equal end states show that the world drew neither more nor less.
TEST(Calendar, DaysCountWeeksAndMonthsFromOne)
{
    EXPECT_EQ(DateOfDay(1), (iDate{1, 1, 1}));
    EXPECT_EQ(DateOfDay(7), (iDate{1, 1, 7}));
    EXPECT_EQ(DateOfDay(8), (iDate{1, 2, 1}));
    EXPECT_EQ(DateOfDay(28), (iDate{1, 4, 7}));
    EXPECT_EQ(DateOfDay(29), (iDate{2, 1, 1}));
    EXPECT_TRUE(BeginsWeek(8) && !BeginsMonth(8));
    EXPECT_TRUE(BeginsWeek(29) && BeginsMonth(29));
    // Day 57 is 2 x 28 + 1, so it opens the third month; since a month is exactly four weeks, a
    // day that begins a month also begins a week.
    EXPECT_TRUE(BeginsWeek(57) && BeginsMonth(57));
    EXPECT_FALSE(BeginsWeek(28));
}

// A state whose next draw of RandomUpTo(100) is r.
uint32_t SeedDrawing(int32_t r)
{
    // The search has no upper end, so r must be a value that RandomUpTo(100) can return, or the
    // loop does not finish.
    for (uint32_t seed = 1;; ++seed) {
        // The draw advances the state it is given, so it works on a copy and the returned seed
        // still has the draw ahead of it.
        uint32_t copy = seed;
        if (RandomUpTo(copy, 100) == r)
            return seed;
    }
}

// Both players end their turn once.
void EndDay(PlayWorld& w)
{
    w.world.NextPlayer();
    w.world.NextPlayer();
}

TEST(TurnFlow, TheLastPlayerEndingTheDayBeginsTheNextAndEverySeventhAWeek)
{
    PlayWorld w(8, 8);
    w.Player(0);
    w.Player(1, PCT_COMPUTER);
    w.Start();
    w.world.SetDay(6);
    // With -1 the turn goes to player 0, the first one added; a player's id there starts with that
    // player instead.
    w.world.StartFirstTurn(-1, true);
    EXPECT_EQ(w.world.GetCurPlayer()->GetId(), 0);
    EXPECT_EQ(w.world.NextPlayer()->GetId(), 1);
    EXPECT_EQ(w.world.GetDay(), 6);
    w.sink.calls.clear();
    // A new week draws random numbers, so an unchanged state after the step to day 7 shows that no
    // week was rolled.
    const uint32_t before = w.world.GetRandomState();
    EXPECT_EQ(w.world.NextPlayer()->GetId(), 0);
    EXPECT_EQ(w.world.GetDay(), 7);
    EXPECT_EQ(w.world.GetRandomState(), before); // no week
    EXPECT_FALSE(w.sink.Saw("new week 0"));

    EndDay(w);
    EXPECT_EQ(w.world.GetDay(), 8);
    EXPECT_EQ(w.world.Week().newMonth, 0);
    EXPECT_TRUE(w.sink.Saw("new week 0"));

    // A game loaded on day 10 rolls its next week when day 15 begins.
    w.world.SetDay(10);
    // Four rounds, for days 10 to 13, bring the calendar to day 14, the last day of its week.
    for (int32_t day = 10; day < 14; ++day)
        EndDay(w);
    // The mark has newMonth 1, which a roll on day 15 must set to 0 because that day begins no
    // month. The later inequality therefore holds whatever kind, creature and name are drawn.
    w.world.Week() = iWeekInfo{1, 3, 4, 4}; // marks whether the next day rolls
    EXPECT_EQ(w.world.GetDay(), 14);
    EXPECT_EQ(w.world.Week(), (iWeekInfo{1, 3, 4, 4}));
    EndDay(w);
    EXPECT_EQ(w.world.GetDay(), 15);
    EXPECT_NE(w.world.Week(), (iWeekInfo{1, 3, 4, 4}));

    // Day 29 is both a week's and a month's first day, so this roll must set newMonth.
    w.world.SetDay(28);
    EndDay(w);
    EXPECT_EQ(w.world.GetDay(), 29);
    EXPECT_EQ(w.world.Week().newMonth, 1);
}

TEST(TurnFlow, AWeekDrawsItsKindNameAndCreatureInOrder)
{
    struct Case
    {
        int32_t day; // the day that begins
        // One draw decides both the kind and the name. In a month, 0 to 19 gives a creature month,
        // 20 to 39 a plague and the rest a normal one; in a week, 0 to 39 gives a creature week.
        // The cases sit on both sides of these limits.
        int32_t r;
        int32_t type;
        int32_t creatureDraws; // 0 none, else the levels drawn after the nation
    };
    const Case cases[] = {
        {29, 19, WT_CREATURE_MONTH, 3}, {29, 20, WT_PLAGUE, 0}, {29, 39, WT_PLAGUE, 0},       {29, 40, WT_NORMAL, 0},
        {8, 39, WT_CREATURE_WEEK, 6},   {8, 40, WT_NORMAL, 0},  {15, 0, WT_CREATURE_WEEK, 6},
    };
    for (const Case& c : cases) {
        PlayWorld w(4, 4, 0); // all water: month guards find no cell
        w.Player(0);
        // NewWeek places month guards by the pass map, so the map has to be built before it.
        w.world.BuildPassMap();
        w.world.SetDay(c.day);
        const uint32_t seed = SeedDrawing(c.r);
        w.world.Random() = seed;
        w.world.NewWeek();

        uint32_t expect = seed;
        // Repeats the kind's draw, whose result is already known to be c.r; only the advance of
        // the state matters here.
        RandomUpTo(expect, 100);
        int32_t creature = -1;
        if (c.creatureDraws) {
            const int32_t nation = RandomUpTo(expect, 6);
            // Creatures are numbered in runs of six per nation. Nation 2 with a level draw of 1
            // gives 6 x 2 + 1 = 13.
            creature = 6 * nation + RandomUpTo(expect, c.creatureDraws);
        }
        if (c.type == WT_CREATURE_MONTH) {
            // The tries use up their draws even though water takes no monster, so they must be
            // repeated for the states to match.
            for (int32_t t = 0; t < 6; ++t) { // one block of 16 x 16: six tries of two draws
                RandomUpTo(expect, 16);
                RandomUpTo(expect, 16);
            }
        }
        const bool month = c.day == 29;
        // The name is the remainder of the first draw, by 10 for a month and by 15 for a week: 39
        // gives 9 in both, while 40 gives 0 in a month and 10 in a week.
        EXPECT_EQ(w.world.Week(), (iWeekInfo{uint8_t(month), c.type, creature, c.r % (month ? 10 : 15)}))
            << "day " << c.day << " r " << c.r;
        EXPECT_EQ(w.world.GetRandomState(), expect) << "day " << c.day << " r " << c.r;
    }
}

TEST(TurnFlow, MonthGuardsTakeFreeCellsOfEachBlockWithinTheMap)
{
    PlayWorld w(20, 20);
    w.Castle({10, 10});
    w.world.BuildPassMap();
    w.world.Random() = 4711;
    const int32_t creature = 13;
    w.world.SpawnMonthGuards(creature);

    // Replay: blocks at 0 and 16 in both directions, six tries each; a try on a free cell draws the join roll
    // and then the monster's count.
    uint32_t replay = 4711;
    std::vector<iPoint> expected;
    for (int32_t by = 0; by < 20; by += 16) {
        for (int32_t bx = 0; bx < 20; bx += 16) {
            for (int32_t t = 0; t < 6; ++t) {
                const int32_t x = bx + RandomUpTo(replay, 16);
                const int32_t y = by + RandomUpTo(replay, 16);
                // Position draws are spent before the cell is judged, so a rejected try costs two
                // draws and an accepted one four. Moving the last two above these checks would
                // shift every later position.
                if (x >= 20 || y >= 20 || w.world.PassMap().At(x, y) < 0)
                    continue;
                // The pass map was built before the guards were placed, so cells taken by earlier
                // tries have to be looked up separately.
                bool taken = false;
                for (const iPoint& p : expected)
                    taken = taken || p == iPoint{x, y};
                if (taken || (x == 10 && y == 10))
                    continue;
                expected.push_back({x, y});
                RandomUpTo(replay, 100);
                RandomUpTo(replay, 80);
            }
        }
    }
    ASSERT_EQ(w.world.Monsters().GetCount(), int32_t(expected.size()));
    // Four blocks of six tries make 24, the most that could be placed. The block at 16, 16 has
    // only 4 x 4 cells inside the map.
    EXPECT_LT(expected.size(), 24u); // the tries past the map's edge in the outer blocks place nothing
    size_t i = 0;
    // The list is expected in the order of placing, which lets one running index pair it with the
    // replay.
    for (const iMapMonster& monster : w.world.Monsters()) {
        EXPECT_EQ(monster.GetPos(), expected[i++]);
        EXPECT_EQ(monster.GetStack().type, creature);
        EXPECT_EQ(monster.GetDisposition(), MD_NORMAL);
    }
    EXPECT_EQ(w.world.GetRandomState(), replay);
}

TEST(TurnFlow, HotSeatHandsTheDeviceOnlyToTheHumanWhoseTurnBegins)
{
    PlayWorld w(8, 8);
    w.world.SetGameMode(GM_HOTSEAT);
    w.Player(0);
    w.Player(1);
    w.Player(2, PCT_COMPUTER);
    w.Start();
    w.world.StartFirstTurn(-1, true);
    EXPECT_EQ(w.sink.calls, (std::vector<std::string>{"hot seat 0", "turn 0 active"}));
    w.sink.calls.clear();
    w.world.NextPlayer(); // B
    EXPECT_EQ(w.sink.calls, (std::vector<std::string>{"hot seat 1", "turn 1 active"}));
    w.sink.calls.clear();
    w.world.NextPlayer(); // C: the active player stays B
    // A computer's turn is reported without "active" and without a hand-over, because the device
    // stays with the last human.
    EXPECT_EQ(w.sink.calls, (std::vector<std::string>{"turn 2"}));
    EXPECT_EQ(w.world.GetActivePlayer()->GetId(), 1);
    w.sink.calls.clear();
    w.world.NextPlayer(); // A again, on a new day
    EXPECT_EQ(w.sink.calls, (std::vector<std::string>{"hot seat 0", "turn 0 active"}));

    // With one human no hand-over happens, and the human stays at the device through the computer's turn.
    PlayWorld single(8, 8);
    single.Player(0);
    single.Player(2, PCT_COMPUTER);
    single.Start();
    // Starting with the computer shows that the human becomes the active player even before having
    // had a turn.
    single.world.StartFirstTurn(2, true);
    EXPECT_EQ(single.world.GetActivePlayer()->GetId(), 0);
    EXPECT_EQ(single.sink.calls, (std::vector<std::string>{"turn 2"}));
}

TEST(TurnFlow, DefeatingTheActiveHumanHandsTheDeviceOnOrEndsTheGame)
{
    PlayWorld w(8, 8);
    w.world.SetGameMode(GM_HOTSEAT);
    iPlayer& a = w.Player(0);
    w.Player(1);
    w.Player(2, PCT_COMPUTER);
    w.Start();
    w.world.StartFirstTurn(-1, true);
    w.sink.calls.clear();
    // Player 0 is both current and active here, so the defeat must pass on both roles: the
    // hand-over and the next turn follow within this one call.
    w.world.DefeatPlayer(&a);
    EXPECT_EQ(w.sink.calls, (std::vector<std::string>{"vanquished 0", "defeat", "hot seat 1", "turn 1 active"}));
    EXPECT_EQ(w.world.Players().GetCount(), 2);
    EXPECT_EQ(w.world.GetCurPlayer()->GetId(), 1);
    EXPECT_EQ(w.world.GetActivePlayer()->GetId(), 1);

    w.sink.calls.clear();
    // Player 1 is the last human, so no one is left to take the device and the remaining computer
    // gets no turn.
    w.world.DefeatPlayer(w.world.FindPlayer(1));
    EXPECT_EQ(w.sink.calls, (std::vector<std::string>{"vanquished 1", "defeat, to menu"}));
    EXPECT_EQ(w.world.Players().GetCount(), 2); // the game ends through the menu
}

TEST(TurnFlow, TheLastPlayerLeftWins)
{
    struct Case
    {
        int32_t loser;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, {"vanquished 1", "victory"}},
        {0, {"vanquished 0", "defeat, to menu"}},
    };
    for (const Case& c : cases) {
        PlayWorld w(8, 8);
        w.Player(0);
        iPlayer& computer = w.Player(1, PCT_COMPUTER);
        iCastle& castle = w.Castle({4, 4}, &computer);
        w.Ownable({1, 1}, &computer);
        w.Start();
        w.world.StartFirstTurn(-1, true);
        w.sink.calls.clear();
        w.world.DefeatPlayer(w.world.FindPlayer(c.loser));
        EXPECT_EQ(w.sink.calls, c.calls);
        // When the human loses, the game ends through the menu, so the changes of ownership are
        // checked only for the computer's defeat.
        if (c.loser == 1) {
            // Its castle and construction have become ownerless.
            EXPECT_EQ(castle.GetOwnerPlayer(), nullptr);
            EXPECT_EQ(w.world.OwnerlessCastles().First(), &castle);
            EXPECT_EQ(w.world.OwnerlessOwnables().GetCount(), 1);
            EXPECT_EQ(w.world.Players().GetCount(), 1);
        }
    }
}

TEST(TurnFlow, APlayerWhoLosesItsLastHeroIsDefeatedAtTheNextTick)
{
    PlayWorld w(8, 8);
    iPlayer& human = w.Player(0);
    iPlayer& computer = w.Player(1, PCT_COMPUTER);
    iHero& hero = w.Hero(computer, {5, 5});
    // Neither side has a castle, so this hero is what keeps the human in the game when the tick
    // looks for defeated players.
    w.Hero(human, {1, 1});
    w.Start();
    // It is the computer's turn when it loses its hero, so its defeat must also make the human the
    // current player.
    w.world.StartFirstTurn(1, true);
    // Removal takes the hero off the map at once but leaves its player listed; the defeat waits
    // for Process. The hero object can still be asked afterwards.
    w.world.RemoveHero(&hero, true);
    EXPECT_TRUE(hero.IsOffMap());
    EXPECT_EQ(w.world.GetCellObj({5, 5}), nullptr);
    EXPECT_EQ(w.world.Players().GetCount(), 2);
    EXPECT_FALSE(w.sink.Saw("victory"));
    w.world.Process(0);
    EXPECT_EQ(w.world.Players().GetCount(), 1);
    EXPECT_TRUE(w.sink.Saw("victory"));
    EXPECT_EQ(w.world.GetCurPlayer(), &human);
}

TEST(TimedEvents, AddResourcesNeverBelowZeroAndShowHumansTheirMessage)
{
    PlayWorld w(4, 4);
    iPlayer& human = w.Player(0);
    iPlayer& computer = w.Player(2, PCT_COMPUTER);
    iTimedEvent event;
    event.message = u"Tithe";
    // Bit n stands for the player with id n: 0b101 names players 0 and 2.
    event.playerMask = 0b101;
    event.firstDay = 3;
    // Larger than the 300 gold each player gets below: 300 - 500 would be -200, and the result has
    // to stop at 0.
    event.resources[RES_GOLD] = -500;
    event.resources[RES_ORE] = 7;
    w.world.TimedEvents().PushBack(event);
    for (iPlayer* player : {&human, &computer}) {
        player->Resources()[RES_GOLD] = 300;
        player->Resources()[RES_WOOD] = 11;
    }
    // One day before firstDay, so the event must do nothing yet.
    w.world.SetDay(2);
    w.world.ApplyTimedEvents(human);
    EXPECT_EQ(human.Resources()[RES_GOLD], 300);
    w.world.SetDay(3);
    w.world.ApplyTimedEvents(human);
    w.world.ApplyTimedEvents(computer);
    for (iPlayer* player : {&human, &computer}) {
        EXPECT_EQ(player->Resources()[RES_GOLD], 0);
        EXPECT_EQ(player->Resources()[RES_ORE], 7);
        EXPECT_EQ(player->Resources()[RES_WOOD], 11);
    }
    // A single entry covers the whole case: nothing was shown on day 2, and the computer got its
    // resources without a message.
    EXPECT_EQ(w.sink.calls, (std::vector<std::string>{"event 0 Tithe"}));
}

TEST(TimedEvents, ALoadedGameSkipsThemAtItsFirstTurnAndEveryLaterTurnRunsThem)
{
    PlayWorld w(4, 4);
    w.Player(0);
    w.Player(1, PCT_COMPUTER);
    iTimedEvent event;
    event.firstDay = 1;
    // Makes the event due again on the next day, which the last check needs.
    event.repeat = 1;
    event.resources[RES_GEMS] = 1;
    w.world.TimedEvents().PushBack(event);
    w.Start();
    w.world.StartFirstTurn(-1, true);
    EXPECT_EQ(w.world.FindPlayer(0)->Resources()[RES_GEMS], 0);
    // The skip covers only the very first turn: player 1, next in line, already receives the
    // event.
    w.world.NextPlayer();
    EXPECT_EQ(w.world.FindPlayer(1)->Resources()[RES_GEMS], 1);
    w.world.NextPlayer();
    EXPECT_EQ(w.world.FindPlayer(0)->Resources()[RES_GEMS], 1);
}

} // namespace
