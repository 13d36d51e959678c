// SPDX-License-Identifier: GPL-3.0-or-later
// The creature information and abilities dialogs: sizes with and without abilities, the statistics rows,
// the strip's icons, Dismiss answered both ways, and abilities that fit the screen for every creature.
#include "DialogFixture.h"

#include "dialogs/iCreatureAbilitiesDlg.h"
#include "dialogs/iCreatureInfoDlg.h"
#include "dialogs/iMessageDlg.h"
#include "world/GameTables.h"

#include <bit>

namespace {

// The first creature type that satisfies the test, or -1.
template <class Test> int32_t FindType(Test test)
{
    for (int32_t type = 0; type < CREAT_COUNT; ++type) {
        if (test(gCreatureDesc[static_cast<size_t>(type)])) {
            return type;
        }
    }
    return -1;
}

// Counts how many distinct abilities a creature has by counting the set bits among the low
// CA_BIT_COUNT bits of its flags.
int32_t AbilityCount(const iCreatureDesc& c)
{
    // The mask is a run of ones, for example 7 for three ability bits, so a flag above that range
    // never adds to the count. The unsigned one needs CA_BIT_COUNT to stay below 32.
    return std::popcount(c.abilities & ((1u << CA_BIT_COUNT) - 1));
}

class CreatureInfo : public DialogTest
{
};

TEST_F(CreatureInfo, AbilitiesAddTheStripAndFifteenPixels)
{
    const int32_t plain = FindType([](const iCreatureDesc& c) { return c.abilities == 0; });
    const int32_t gifted = FindType([](const iCreatureDesc& c) { return c.abilities != 0; });
    ASSERT_NE(plain, -1);
    ASSERT_NE(gifted, -1);
    // The dialogs are given the addresses of these stacks, so the stacks are declared first and
    // outlive them.
    iArmyStack plainStack{plain, 10}, giftedStack{gifted, 10};
    iCreatureInfoDlg withoutStrip(&mgr, -1, &plainStack, iStatSet{}, false, 0);
    iCreatureInfoDlg withStrip(&mgr, -1, &giftedStack, iStatSet{}, false, 0);
    EXPECT_EQ(withoutStrip.GetContentSize(), iSize(150, 165));
    EXPECT_EQ(withStrip.GetContentSize(), iSize(150, 180));

    // The steps are only queued here; they run one a pass once DoModal below has started its loop.
    Script({Check([&] {
                EXPECT_EQ(withStrip.GetChildById(iCreatureInfoDlg::cAbilities)->GetRect(), iRect(10, 74, 150, 15));
                // The button is centred under the strip: 65 + 40 / 2 and 10 + 150 / 2 are both 85.
                EXPECT_EQ(withStrip.GetChildById(DRC_OK)->GetRect(), iRect(65, 178, 40, 15));
                EXPECT_EQ(withStrip.GetChildById(iCreatureInfoDlg::cDismiss), nullptr);
            }),
            TapOn(DRC_OK)});
    EXPECT_EQ(withStrip.DoModal(), DRC_OK);
    // Queued only after the first dialog has ended, because the steps act on whichever dialog is
    // on top when they run.
    Script(
        {Check([&] { EXPECT_EQ(withoutStrip.GetChildById(iCreatureInfoDlg::cAbilities), nullptr); }), TapOn(DRC_OK)});
    EXPECT_EQ(withoutStrip.DoModal(), DRC_OK);
}

TEST_F(CreatureInfo, RowsShowBaseValuesAndTheHeroBonuses)
{
    // Undead are left out here because their morale row stays at 0, which would break the "+1"
    // expected further down.
    const int32_t melee = FindType([](const iCreatureDesc& c) { return c.shots == 0 && !(c.abilities & CA_UNDEAD); });
    const int32_t archer = FindType([](const iCreatureDesc& c) { return c.shots != 0; });
    const int32_t undead = FindType([](const iCreatureDesc& c) { return (c.abilities & CA_UNDEAD) != 0; });
    ASSERT_NE(melee, -1);
    ASSERT_NE(archer, -1);
    ASSERT_NE(undead, -1);
    const iCreatureDesc& m = gCreatureDesc[static_cast<size_t>(melee)];

    // With no hero bonuses the bracketed sum repeats the base value, and a creature without shots
    // shows a dash in row 2.
    auto values = CreatureStatValues(melee, iStatSet{}, 0);
    EXPECT_EQ(values[0], iString(u"%d (%d)", m.attack, m.attack));
    EXPECT_EQ(values[2], iString(u"-"));
    EXPECT_EQ(values[3], iString(u"%d - %d", m.minDamage, m.maxDamage));
    EXPECT_EQ(values[6], iString(u"0"));
    EXPECT_EQ(values[7], iString(u"0"));

    iStatSet stats;
    stats[STAT_ATTACK] = 3;
    stats[STAT_DEFENCE] = 2;
    stats[STAT_HIT_POINTS] = 5;
    stats[STAT_SPEED] = 1;
    stats[STAT_MORALE] = 2;
    stats[STAT_LUCK] = -1;
    // The last argument adds to morale alone: 2 - 1 gives "+1" in row 6, while luck keeps its -1
    // in row 7.
    values = CreatureStatValues(melee, stats, -1);
    EXPECT_EQ(values[0], iString(u"%d (%d)", m.attack, m.attack + 3));
    EXPECT_EQ(values[1], iString(u"%d (%d)", m.defence, m.defence + 2));
    EXPECT_EQ(values[4], iString(u"%d (%d)", m.hitPoints, m.hitPoints + 5));
    EXPECT_EQ(values[5], iString(u"%d (%d)", m.speed, m.speed + 1));
    EXPECT_EQ(values[6], iString(u"+1"));
    EXPECT_EQ(values[7], iString(u"-1"));

    // Shots are a bare number without a bracketed sum, even though the same hero bonuses are
    // passed.
    EXPECT_EQ(CreatureStatValues(archer, stats, 0)[2],
              iString(u"%d", gCreatureDesc[static_cast<size_t>(archer)].shots));
    // A living creature would show 2 + 1 here, so the 0 proves that both the bonus and the extra
    // morale are dropped.
    EXPECT_EQ(CreatureStatValues(undead, stats, 1)[6], iString(u"0")) << "undead morale is always neutral";

    // Hero stats read from a saved game can be anything: the sums stay in range.
    stats[STAT_ATTACK] = INT32_MAX;
    stats[STAT_MORALE] = INT32_MAX;
    values = CreatureStatValues(melee, stats, 1);
    // A plain signed addition would overflow; the sum has to stop at the largest int32_t.
    EXPECT_EQ(values[0], iString(u"%d (2147483647)", m.attack));
    // The morale sum is held at 2147483647 as well and then shortened to whole millions, 2147M.
    EXPECT_EQ(values[6], iString(u"+2147M"));
}

TEST_F(CreatureInfo, StripIconsAreCentredFifteenPixelsApart)
{
    for (int32_t wanted : {1, 3}) {
        const int32_t type = FindType([&](const iCreatureDesc& c) { return AbilityCount(c) == wanted; });
        ASSERT_NE(type, -1) << wanted;
        // The background is 0, so PixelAt can take every other value as part of an icon.
        View view(log, &mgr, 0x0000);
        mgr.SetMainView(&view);
        auto* strip = new iAbilityIconStrip(&mgr, iRect(20, 50, 150, 15), 500, type);
        view.AddChild(strip);
        iRect repainted;
        mgr.Compose(repainted);
        // The first icon starts where the first changed column is, give or take the icon's own margin.
        int32_t first = -1;
        // Columns are searched from left to right within the strip's own rectangle, so the first
        // hit is the leftmost icon pixel.
        for (int32_t x = 20; x < 170 && first == -1; ++x) {
            for (int32_t y = 50; y < 65; ++y) {
                if (PixelAt(x, y) != 0) {
                    first = x;
                    break;
                }
            }
        }
        // The group is 15 * wanted - 1 wide, the last gap not counted: 14 for one icon and 44 for
        // three, which puts the start at 88 or 73.
        const int32_t expected = 20 + 75 - (15 * wanted - 1) / 2; // 7 or 22 left of the middle
        EXPECT_GE(first, expected) << wanted << " abilities";
        EXPECT_LE(first, expected + 3) << wanted << " abilities";
        // The view is local to this pass, so the manager has to let go of it before it is
        // destroyed.
        mgr.SetMainView(nullptr);
    }
}

TEST_F(CreatureInfo, DismissAnsweredNoKeepsTheStackAndYesEmptiesIt)
{
    iArmy army;
    army.SetStack(2, 5, 40);
    // The dialog works on the army's own stack through the pointer, which is why the answer can be
    // read from army[2] afterwards.
    iCreatureInfoDlg dialog(&mgr, 1, &army[2], iStatSet{}, true, 0);
    Script({Check([&] {
                const iRect c = dialog.GetClientRect();
                EXPECT_EQ(dialog.GetChildById(iCreatureInfoDlg::cDismiss)->GetRect(),
                          iRect(c.x + 5, c.y + c.h - 16, 55, 15));
                EXPECT_EQ(dialog.GetChildById(DRC_OK)->GetRect(), iRect(c.x + c.w - 46, c.y + c.h - 16, 40, 15));
            }),
            TapOn(iCreatureInfoDlg::cDismiss), Wait(600),
            Check([&] { EXPECT_NE(mgr.TopModal(), &dialog) << "the question is open"; }), TapOn(DRC_NO), Wait(600),
            Check([&] {
                EXPECT_EQ(mgr.TopModal(), &dialog);
                EXPECT_EQ(army[2], (iArmyStack{5, 40}));
            }),
            TapOn(iCreatureInfoDlg::cDismiss), Wait(600), TapOn(DRC_YES)});
    // Nobody taps OK in this script: answering Yes closes the question and the information dialog
    // with it, with the result DRC_OK.
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    EXPECT_TRUE(army[2].IsEmpty());
    EXPECT_EQ(army[2].count, 0);
}

TEST_F(CreatureInfo, ATapOnTheStripOpensTheAbilitiesAndAClosedWindowEndsBoth)
{
    const int32_t type = FindType([](const iCreatureDesc& c) { return c.abilities != 0; });
    iArmyStack stack{type, 3};
    iCreatureInfoDlg dialog(&mgr, -1, &stack, iStatSet{}, false, 0);
    // A single Close is posted while the abilities are on top, and it has to end that dialog and
    // the one beneath it.
    Script({TapOn(iCreatureInfoDlg::cAbilities), Check([&] { EXPECT_NE(mgr.TopModal(), &dialog); }), Close()});
    EXPECT_EQ(dialog.DoModal(), -1);
    // Leaving by a closed window must not touch the stack.
    EXPECT_EQ(stack, (iArmyStack{type, 3}));
}

TEST_F(CreatureInfo, EveryCreaturesAbilitiesFitTheScreen)
{
    for (int32_t type = 0; type < CREAT_COUNT; ++type) {
        // The size is settled by the constructor, so the dialogs can be measured without a modal
        // run.
        iCreatureAbilitiesDlg abilities(&mgr, type);
        EXPECT_EQ(abilities.GetContentSize().w, 155);
        EXPECT_LE(abilities.GetSize().h, 240) << "creature " << type;
    }
    // Running one dialog with several abilities also covers its drawing and its OK button.
    const int32_t type = FindType([](const iCreatureDesc& c) { return AbilityCount(c) >= 2; });
    iCreatureAbilitiesDlg abilities(&mgr, type);
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(abilities.DoModal(), DRC_OK);
}

} // namespace
