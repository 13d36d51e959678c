// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of visitable constructions: guards and texts, and what each kind gives the first time, the second
// time, to another hero and after the week changes.
#include "EncounterWorld.h"

#include "world/HeroLevels.h"
#include "world/SpellTable.h"
#include "world/iCreatureBank.h"
#include "world/iDwelling.h"
#include "world/iGate.h"
#include "world/iMill.h"
#include "world/iShrine.h"
#include "world/iVisitTeacher.h"
#include "world/iWitchHut.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using encounter::EncounterWorld;

// Sends heroes into constructions and checks both what they gain and what the player is shown.
// EncounterWorld supplies the world, two players and a script that answers dialogs, decides
// battles and records each as a line in script.calls. Visit builds a construction from parameters
// alone, while ReadVisit also has it read its state from a buffer. A case sets the script's
// answers before calling a construction's Visit, then compares the calls, the hero, its owner and
// the construction's own memory.
const std::string cName = "[" + EncounterWorld::Text(500) + "] ";
// A message is recorded as the construction's name in brackets followed by its text: 501 on a
// first visit, 502 on a repeated one.
const std::string cFirst = "message " + cName + EncounterWorld::Text(501);
const std::string cRepeat = "message " + cName + EncounterWorld::Text(502);

int64_t OwnerResources(const iHero& hero)
{
    int64_t sum = 0;
    // Counts on the enum values from RES_ORE to RES_SULFUR following one another; a resource
    // outside that range is not noticed.
    for (int32_t res = RES_ORE; res <= RES_SULFUR; ++res)
        sum += hero.GetOwner()->Resources()[res];
    return sum;
}

TEST(Visit, GuardsMustBeBeatenFirst)
{
    EncounterWorld w;
    iVisitable& ruins = w.Visit<VK_PLAIN>({6, 6});
    ruins.Guards().SetStack(0, 6, 12);
    iHero& hero = w.Hero(w.human, {8, 8});
    iHero& rival = w.Hero(w.computer, {10, 10});

    // A computer hero fights at once.
    EXPECT_FALSE(ruins.Visit(rival, false));
    EXPECT_EQ(w.script.battles, 1);
    EXPECT_TRUE(w.script.calls == std::vector<std::string>{"battle 4"});

    // A human is asked; No changes nothing.
    w.script.calls.clear();
    // Only one answer is listed. Once it is used up the script agrees, which the next visit relies
    // on.
    w.script.answers = {false};
    EXPECT_FALSE(ruins.Visit(hero, true));
    EXPECT_EQ(w.script.battles, 1);
    EXPECT_TRUE(w.script.Saw("guards " + EncounterWorld::Text(500) + " colour 0 mode 1"));
    // Declining must leave no trace: no battle, no visitor and no loss among the guards.
    EXPECT_FALSE(ruins.IsVisited(hero));
    EXPECT_EQ(ruins.GetGuards()[0].count, 12);

    // Yes, and a won battle: the construction, now unguarded, is visited.
    w.script.attackerWins = true;
    // The result is false although the visit takes place: it goes on as a consequence of the won
    // battle, so a caller cannot take false to mean that nothing was given.
    EXPECT_FALSE(ruins.Visit(hero, true));
    EXPECT_EQ(w.script.battles, 2);
    EXPECT_TRUE(ruins.GetGuards().IsEmpty());
    EXPECT_TRUE(ruins.IsVisited(hero));
    EXPECT_TRUE(w.script.Saw(cFirst));
}

TEST(Visit, ACustomMessageReplacesTheTemplateTexts)
{
    EncounterWorld w;
    iVisitable& sign = w.Visit<VK_SIGN>({6, 6});
    sign.SetMessage(u"Beware of the ford.");
    iHero& hero = w.Hero(w.human, {8, 8});
    EXPECT_TRUE(sign.Visit(hero, true));
    EXPECT_TRUE(sign.Visit(hero, true));
    // Both visits show the same text, with empty brackets in place of a name, so the custom
    // message also replaces the repeat text.
    EXPECT_TRUE(w.script.calls == std::vector<std::string>(2, "message [] Beware of the ford."));
}

iWeekInfo PlainWeek()
{
    return iWeekInfo{};
}

// The first spell of a level value (0 to 4).
uint16_t SpellOfLevel(int32_t level)
{
    uint16_t spell = 0;
    // The loop has no upper end, so a spell of the level must exist in the table. The lowest index
    // wins.
    while (gSpellDesc[spell].level != level)
        ++spell;
    return spell;
}

// A human hero visits twice, a second hero of the same player once, and after the week changes the first
// hero comes back; gain measures what each visit gave (-1: some amount above 0).
struct KindCase
{
    const char* what;
    std::function<iVisitable&(EncounterWorld&)> make;
    // Returns a running total, not a difference; the loop below takes it before and after each
    // visit and subtracts.
    std::function<int64_t(const iHero&)> gain;
    // Expected gains in the order of the visits: the first hero, the first hero again, the second
    // hero, the first hero in the next week.
    int64_t first, again, other, nextWeek;
    std::string repeat; // what the second visit of the first hero shows
};

bool IsVisitedByIt(const iHero& hero)
{
    // Looks at the world's first construction, which is the right one only because each case
    // builds just one.
    return hero.GetOwner()->World().Visitables().First()->IsVisited(hero);
}

TEST(Visit, EachKindOnFirstAndRepeatVisitsAndAfterTheWeek)
{
    const uint16_t spell = SpellOfLevel(0);
    const KindCase cases[] = {
        {"plain: the hero becomes a visitor",
         [](EncounterWorld& w) -> iVisitable& {
             return w.Visit<VK_PLAIN>({6, 6});
         },
         [](const iHero& h) { return int64_t{IsVisitedByIt(h)}; }, 1, 0, 1, 0, cRepeat},
        {"stables: travel points until the week ends",
         [](EncounterWorld& w) -> iVisitable& {
             // The second hero gets the 30 points too, so the mark belongs to the hero; it lapses
             // with the week.
             return w.Visit<VK_TRAVEL_BONUS>({6, 6}, {30});
         },
         [](const iHero& h) { return int64_t{h.GetTravelPoints()}; }, 30, 0, 30, 30, cRepeat},
        {"experience once per hero",
         [](EncounterWorld& w) -> iVisitable& {
             return w.Visit<VK_EXPERIENCE>({6, 6});
         },
         [](const iHero& h) { return int64_t{h.GetExperience()}; }, 1000, 0, 1000, 0, cRepeat},
        {"a spring refills twice the spell points once a week",
         [](EncounterWorld& w) -> iVisitable& {
             // Twice the maximum of 10 spell points makes 20, above the hero's normal limit.
             return w.Visit<VK_SPELL_POINTS>({6, 6}, {2});
         },
         [](const iHero& h) { return int64_t{h.GetSpellPoints()}; }, 20, 0, 20, 20, cRepeat},
        {"morale and luck until the next battle",
         [](EncounterWorld& w) -> iVisitable& {
             // Morale 1 and luck 2 add up to 3. No battle is fought in between, so the bonus is
             // still running in the next week and nothing is added.
             return w.Visit<VK_MORALE_LUCK>({6, 6}, {1, 2});
         },
         [](const iHero& h) { return int64_t{h.GetStat(STAT_MORALE)} + h.GetStat(STAT_LUCK); }, 3, 0, 3, 0, cRepeat},
        {"primary skills once per hero",
         [](EncounterWorld& w) -> iVisitable& {
             // The first and last values raise attack by 1 and knowledge by 2, together 3.
             return w.Visit<VK_PRIMARY_SKILLS>({6, 6}, {{1, 0, 0, 2}});
         },
         [](const iHero& h) { return int64_t{h.GetBaseStats()[STAT_ATTACK]} + h.GetBaseStats()[STAT_KNOWLEDGE]; }, 3, 0,
         3, 0, cRepeat},
        {"an obelisk once per player",
         [](EncounterWorld& w) -> iVisitable& {
             // The count belongs to the player, so the second hero of the same owner adds nothing.
             return w.Visit<VK_OBELISK>({6, 6});
         },
         [](const iHero& h) { return int64_t{h.GetOwner()->GetObelisksVisited()}; }, 1, 0, 0, 0, cRepeat},
        {"a sign: its texts are the visit",
         [](EncounterWorld& w) -> iVisitable& {
             return w.Visit<VK_SIGN>({6, 6});
         },
         [](const iHero& h) { return int64_t{IsVisitedByIt(h)}; }, 1, 0, 1, 0, cRepeat},
        {"a keymaster gives the owner its key",
         [](EncounterWorld& w) -> iVisitable& {
             // Key 2 is kept as bit 2 of the owner's mask, hence the gain of 4. Setting the bit
             // again changes nothing, for either hero.
             return w.Visit<VK_KEYMASTER>({6, 6}, {2});
         },
         [](const iHero& h) { return int64_t{h.GetOwner()->GetKeyMask()}; }, 4, 0, 0, 0, cRepeat},
        {"the tree lifts each hero one level",
         [](EncounterWorld& w) -> iVisitable& {
             return w.Visit<VK_NEXT_LEVEL>({6, 6});
         },
         [](const iHero& h) { return int64_t{h.GetLevel()}; }, 1, 0, 1, 0, cRepeat},
        {"a mill gives its resources once a week",
         [](EncounterWorld& w) -> iVisitable& {
             // The mill itself is emptied for the week, so the second hero gets nothing either.
             // The amount is not fixed, hence -1 for the first and the last visit.
             return w.ReadVisit<VK_MILL>({6, 6});
         },
         [](const iHero& h) { return OwnerResources(h); }, -1, 0, 0, -1, cRepeat},
        {"a witch hut teaches its skill once per hero",
         [](EncounterWorld& w) -> iVisitable& {
             return w.ReadVisit<VK_WITCH_HUT>({6, 6}, {}, [](iDynBuffer& s) {
                 // The skill comes first, in one byte. Order and width of the values written must
                 // match what the construction reads, here and in the shrine's case, where the
                 // spell takes two bytes.
                 s.WriteValue(uint8_t{5});
                 s.WriteValue(uint8_t{0});
             });
         },
         [](const iHero& h) { return int64_t{h.Skills().GetCount()}; }, 1, 0, 1, 0,
         "message " + cName + iString(GameText(587), GameText(SecSkillNameText(5))).ToUtf8()},
        {"a shrine teaches its spell to every hero wise enough",
         [spell](EncounterWorld& w) -> iVisitable& {
             // The parameter 0 is the level the spell was looked up for. A repeated visit shows
             // the spell's picture with the first text again, so this case does not expect
             // cRepeat.
             return w.ReadVisit<VK_SHRINE>({6, 6}, {0}, [spell](iDynBuffer& s) {
                 s.WriteValue(spell);
                 s.WriteValue(uint8_t{0});
             });
         },
         [](const iHero& h) { return int64_t{h.SpellBook().Known().GetSize()}; }, 1, 0, 1, 0,
         "picture " + std::to_string(768 + spell) + " " + cName + EncounterWorld::Text(501) + "\"" +
             EncounterWorld::Text(SpellNameText(spell)) + "\"."},
    };
    for (const KindCase& test : cases) {
        // A fresh world for each kind keeps visits, resources and keys of one case out of the
        // next.
        EncounterWorld w;
        iVisitable& construction = test.make(w);
        iHero& first = w.StatHero(w.human, {8, 8}, 1); // 10 spell points at most
        iHero& second = w.StatHero(w.human, {9, 9}, 1);
        const auto visit = [&](iHero& hero, int64_t expected, const char* when) {
            // Empties the hero so that a spring has something to refill. It has to happen before
            // the first measurement, or the loss would be counted against the gain.
            hero.SetSpellPoints(0);
            const int64_t before = test.gain(hero);
            construction.Visit(hero, true);
            const int64_t gained = test.gain(hero) - before;
            if (expected < 0)
                EXPECT_GT(gained, 0) << test.what << ", " << when;
            else
                EXPECT_EQ(gained, expected) << test.what << ", " << when;
        };
        visit(first, test.first, "first visit");
        // Drops what the first visit showed, so that the repeat text can only come from the
        // second.
        w.script.calls.clear();
        visit(first, test.again, "second visit");
        EXPECT_TRUE(w.script.Saw(test.repeat)) << test.what << ": " << w.script.calls.front();
        visit(second, test.other, "another hero");
        // Some marks are kept by the construction and others by the hero, so both have to be told
        // of the new week. The second hero makes no further visit and is left out.
        construction.NewWeek(PlainWeek());
        first.NewWeek();
        visit(first, test.nextWeek, "next week");
    }
}

TEST(Visit, TeachersTellWhatTheyTeachToThePlayersWhoKnow)
{
    EncounterWorld w;
    iVisitable& hut = w.ReadVisit<VK_WITCH_HUT>({6, 6}, {}, [](iDynBuffer& s) {
        s.WriteValue(uint8_t{5});
        s.WriteValue(uint8_t{0});
    });
    iHero& hero = w.Hero(w.human, {8, 8});
    iHero& rival = w.Hero(w.computer, {10, 10});
    iString line;
    // Before a visit nobody is told what the hut teaches.
    EXPECT_FALSE(hut.GetInfoText(&hero, line));
    EXPECT_TRUE(hut.Visit(hero, true));
    ASSERT_TRUE(hut.GetInfoText(&hero, line));
    EXPECT_EQ(line.ToUtf8(), EncounterWorld::Text(SecSkillNameText(5)));
    // The knowledge belongs to the visiting hero's player: a rival learns nothing, and neither
    // does a call without a hero.
    EXPECT_FALSE(hut.GetInfoText(&rival, line));
    EXPECT_FALSE(hut.GetInfoText(nullptr, line));
    EXPECT_TRUE(hut.ShowsVisited());
}

TEST(Visit, ADefeatedPlayerIsForgottenByWhatRemembersPlayers)
{
    EncounterWorld w;
    iVisitable& hut = w.ReadVisit<VK_WITCH_HUT>({6, 6}, {}, [](iDynBuffer& s) {
        s.WriteValue(uint8_t{5});
        s.WriteValue(uint8_t{0});
    });
    iVisitable& obelisk = w.Visit<VK_OBELISK>({10, 6});
    iHero& hero = w.Hero(w.human, {8, 8});
    iHero& rival = w.Hero(w.computer, {12, 12});
    for (iHero* visitor : {&hero, &rival}) {
        hut.Visit(*visitor, false);
        obelisk.Visit(*visitor, false);
    }
    // A reference to the hut's own list, not a copy, so the checks after the defeat see the
    // changed list. The cast relies on the witch hut being built as an iVisitTeacher.
    const iDynArray<int32_t>& players = static_cast<iVisitTeacher&>(hut).GetPlayers();
    ASSERT_EQ(players.GetSize(), 2u);
    ASSERT_EQ(obelisk.GetVisitors().GetSize(), 2u);
    // The hero leaves the map before its player is defeated. Afterwards only the human may be left
    // in both memories.
    w.world.RemoveHero(&rival, false);
    w.world.DefeatPlayer(&w.computer);
    ASSERT_EQ(players.GetSize(), 1u);
    EXPECT_EQ(players[0], w.human.GetId());
    ASSERT_EQ(obelisk.GetVisitors().GetSize(), 1u);
    EXPECT_TRUE(obelisk.IsVisited(hero));
}

TEST(Visit, OneStablesVisitCountsForAllStablesThatWeek)
{
    EncounterWorld w;
    iVisitable& stables = w.Visit<VK_TRAVEL_BONUS>({6, 6}, {30});
    iVisitable& oasis = w.Visit<VK_TRAVEL_BONUS>({12, 6}, {20});
    iHero& hero = w.Hero(w.human, {8, 8});
    ASSERT_TRUE(stables.Visit(hero, true));
    // The oasis itself has not been visited, yet it refuses: the mark is kept by the hero for the
    // whole kind, not by the single construction.
    EXPECT_FALSE(oasis.Visit(hero, true));
    EXPECT_EQ(hero.GetTravelPoints(), 1030);
    EXPECT_EQ(w.script.calls.back(), cRepeat);
    // Only the hero is told of the new week, which is enough to open the oasis again. Its points
    // go from 1000 + 30 to 1030 + 20.
    hero.NewWeek();
    EXPECT_TRUE(oasis.Visit(hero, true));
    EXPECT_EQ(hero.GetTravelPoints(), 1050);
}

TEST(Visit, AComputerHeroGetsNoDialogsAndNoVisitedTest)
{
    EncounterWorld w;
    iVisitable& spring = w.Visit<VK_SPELL_POINTS>({6, 6}, {2});
    iHero& hero = w.StatHero(w.computer, {8, 8}, 1);
    hero.SetSpellPoints(0);
    // With false as the second argument no text is shown, which the empty list of calls at the end
    // confirms.
    EXPECT_TRUE(spring.Visit(hero, false));
    // Emptied again, so that a refill by the second visit can be seen.
    hero.SetSpellPoints(0);
    EXPECT_TRUE(spring.Visit(hero, false)); // the kind itself does not look
    EXPECT_EQ(hero.GetSpellPoints(), 20);
    EXPECT_EQ(spring.GetVisitors().GetSize(), 1u); // each hero is listed once
    // An obelisk still counts once for its player.
    iVisitable& obelisk = w.Visit<VK_OBELISK>({10, 10});
    EXPECT_TRUE(obelisk.Visit(hero, false));
    // Returns true as before, but the player's count stays at 1, because the obelisk looks at its
    // visitors itself.
    EXPECT_TRUE(obelisk.Visit(hero, false));
    EXPECT_EQ(w.computer.GetObelisksVisited(), 1);
    EXPECT_TRUE(w.script.calls.empty());
}

TEST(Dwelling, FreeCreaturesJoinAndDearerOnesAreBought)
{
    EncounterWorld w;
    iVisitable& hut = w.ReadVisit<VK_DWELLING>({6, 6}, {0}); // Peasants, level 1
    auto& peasants = static_cast<iDwelling&>(hut);
    ASSERT_EQ(peasants.GetAvailable(), gCreatureDesc[0].growth); // a map's dwelling starts with a week's growth
    iHero& hero = w.Hero(w.human, {8, 8});
    // An empty army makes the joining creatures land in slot 0, where they can be compared as one
    // stack.
    hero.Army().Clear();

    // The first visit declines and leaves all 22 waiting; the next one finds no listed answer, so
    // the script accepts.
    w.script.answers = {false};
    EXPECT_TRUE(hut.Visit(hero, true));
    EXPECT_EQ(peasants.GetAvailable(), 22);
    EXPECT_TRUE(hero.Army().IsEmpty());
    EXPECT_TRUE(hut.Visit(hero, true));
    EXPECT_EQ(hero.Army()[0], (iArmyStack{0, 22}));
    EXPECT_TRUE(w.script.Saw("picture 844 " + cName + iString(GameText(590), 22, GameText(950)).ToUtf8()));
    // A dwelling does not use the visitor list for this: the hero counts as having visited while
    // the list stays empty.
    EXPECT_TRUE(hut.IsVisited(hero));
    EXPECT_TRUE(hut.GetVisitors().IsEmpty());
    w.script.calls.clear();
    EXPECT_TRUE(hut.Visit(hero, true));
    EXPECT_EQ(w.script.calls.back(), "message " + cName + iString(GameText(591), GameText(950)).ToUtf8());

    // A full army: the player may make room; what finds none is lost.
    hut.NewWeek(PlainWeek());
    // Every slot gets a creature other than type 0, so the newcomers can neither find a free slot
    // nor join a stack of their kind.
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot)
        hero.Army().SetStack(slot, 10 + slot, 1);
    EXPECT_TRUE(hut.Visit(hero, true));
    EXPECT_TRUE(w.script.Saw("make room 0 x22"));
    // The player was offered to make room and did not, yet the dwelling is empty: creatures
    // without a place are gone, not kept for later.
    EXPECT_EQ(peasants.GetAvailable(), 0);

    // Medusae (level 4) are bought through the recruit dialog, at their price.
    iVisitable& lair = w.ReadVisit<VK_DWELLING>({12, 6}, {40});
    auto& medusae = static_cast<iDwelling&>(lair);
    hero.Army().Clear();
    // The script buys three of the four on offer, which leaves one for the computer hero below.
    w.script.recruitCount = 3;
    EXPECT_TRUE(lair.Visit(hero, true));
    EXPECT_TRUE(w.script.Saw("recruit 40 x4"));
    EXPECT_EQ(medusae.GetAvailable(), 1);
    EXPECT_EQ(hero.Army()[0], (iArmyStack{40, 3}));

    // A computer hero takes free creatures at once and pays for the others what it can.
    iHero& rival = w.Hero(w.computer, {14, 14});
    rival.Army().Clear();
    // Only the hut is refilled. The lair keeps its single creature.
    hut.NewWeek(PlainWeek());
    EXPECT_TRUE(hut.Visit(rival, false));
    EXPECT_EQ(rival.Army()[0], (iArmyStack{0, 22}));
    EXPECT_EQ(peasants.GetAvailable(), 0);
    // The price is 350, so 400 pays for one and leaves 50.
    w.computer.Resources()[RES_GOLD] = 400; // one Medusa
    EXPECT_TRUE(lair.Visit(rival, false));
    // Slot 0 already holds the creatures from the hut, so the bought one goes to slot 1.
    EXPECT_EQ(rival.Army()[1], (iArmyStack{40, 1}));
    EXPECT_EQ(w.computer.Resources()[RES_GOLD], 50);
    EXPECT_EQ(medusae.GetAvailable(), 0);
}

TEST(CreatureBank, TheFirstWinnerTakesTheRewards)
{
    EncounterWorld w;
    iVisitParams<VK_CREATURE_BANK> params;
    iBankEntry only;
    // A single entry with chance 100 makes the bank's draw certain, so guards and rewards are
    // known beforehand.
    only.chance = 100;
    only.guards.SetStack(0, 25, 20);
    // A reward is given as kind, which one, and amount; the script prints the same three values,
    // in the order they were added.
    only.rewards.PushBack({RIT_RESOURCE, RES_GOLD, 2000});
    only.rewards.PushBack({RIT_EXPERIENCE, 0, 300});
    params.entries.PushBack(only);
    iVisitable& bank = w.ReadVisit<VK_CREATURE_BANK>({6, 6}, params);
    ASSERT_EQ(bank.GetGuards()[0], (iArmyStack{25, 20}));
    iHero& hero = w.Hero(w.human, {8, 8});
    const int32_t experience = hero.GetExperience();
    w.script.attackerWins = true;
    // As with other guarded constructions, the visit that leads to battle returns false although
    // the rewards have been handed out.
    EXPECT_FALSE(bank.Visit(hero, true));
    EXPECT_TRUE(static_cast<iCreatureBank&>(bank).IsLooted());
    EXPECT_EQ(w.human.Resources()[RES_GOLD], 2000);
    EXPECT_EQ(hero.GetExperience(), experience + 300);
    EXPECT_TRUE(w.script.Saw("rewards " + EncounterWorld::Text(593) + ": 0/0/2000 1/0/300"));
    w.script.calls.clear();
    iHero& late = w.Hero(w.human, {9, 9});
    // A looted bank has no guards left, so this visit returns true without a battle and only shows
    // the deserted text; the owner's gold must stay at 2000.
    EXPECT_TRUE(bank.Visit(late, true));
    EXPECT_EQ(w.script.calls.back(), "message " + cName + iString(GameText(592), GameText(500)).ToUtf8()); // deserted
    EXPECT_EQ(w.human.Resources()[RES_GOLD], 2000);
}

} // namespace
