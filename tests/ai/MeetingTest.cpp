// SPDX-License-Identifier: GPL-3.0-or-later
// Meetings of two heroes of a computer player: when the main hero wants one, and what it takes.
#include "AIWorld.h"

namespace {

using aiworld::AIWorld;

// A computer player with a main hero and another hero.
struct Meeting : AIWorld
{
    iComputerPlayer& computer = Computer(0);
    iHero& main;
    iHero& other;

    Meeting(const iArmy& mainArmy, const iArmy& otherArmy)
        : main(ArmedHero(computer, {5, 5}, mainArmy)), other(ArmedHero(computer, {9, 5}, otherArmy))
    {
        main.GetBaseStats()[STAT_ATTACK] = 3;
        computer.PickMainHero();
    }
    const iArtifactMgr& Artifacts() const { return data.GetArtifacts(); }
};

TEST(ComputerMeeting, TheMainHeroWantsAMeetingThatStrengthensItsArmyOrItsArtifacts)
{
    // 100 and 10 of one type: the main hero takes all 110 and gives one back, more than it had.
    Meeting same(ArmyOf({{0, 100}}), ArmyOf({{0, 10}}));
    EXPECT_TRUE(same.computer.WantsMeeting(same.main, same.other));
    EXPECT_TRUE(same.computer.WantsMeeting(same.other, same.main));
    EXPECT_EQ(same.main.Army(), ArmyOf({{0, 100}})) << "asking changes nothing";

    // One creature more to take would be given back: nothing to gain, until the other hero carries an artifact
    // the main hero can use.
    Meeting little(ArmyOf({{0, 100}}), ArmyOf({{0, 1}}));
    EXPECT_FALSE(little.computer.WantsMeeting(little.main, little.other));
    const uint16_t helm = little.Artifact(2, 0);
    little.other.Artifacts().AddToBackpack(helm);
    EXPECT_TRUE(little.computer.WantsMeeting(little.main, little.other));
    little.main.Artifacts().Equip(little.Artifacts(), little.Artifact(3, 0), 0);
    EXPECT_FALSE(little.computer.WantsMeeting(little.main, little.other)) << "a better helm is worn already";

    // Two heroes of whom neither is the main hero never want to meet.
    iHero& third = little.ArmedHero(little.computer, {12, 5}, ArmyOf({{5, 50}}));
    EXPECT_FALSE(little.computer.WantsMeeting(little.other, third));
}

TEST(ComputerMeeting, TheMainHeroTakesTheBestTroopsAndArtifacts)
{
    Meeting m(ArmyOf({{0, 50}, {1, 2}}), ArmyOf({{5, 4}, {0, 10}, {2, 1}}));
    const int64_t total = m.main.Army().Strength() + m.other.Army().Strength();
    const uint16_t poor = m.Artifact(1, 0);
    const uint16_t fine = m.Artifact(3, 0);
    const uint16_t good = m.Artifact(2, 0);
    const uint16_t beyond = m.Artifact(5, 1, 30); // needs level 30
    m.main.Artifacts().Equip(m.Artifacts(), poor, 0);
    m.other.Artifacts().Equip(m.Artifacts(), fine, 0);
    m.other.Artifacts().AddToBackpack(good);
    m.other.Artifacts().AddToBackpack(beyond);

    m.computer.MeetHeroes(m.other, m.main);
    // Heaviest first to the main hero until four fifths of the strength, the rest and at least one creature to
    // the other; nothing is lost.
    EXPECT_GE(m.main.Army().Strength(), total - total / 5);
    EXPECT_FALSE(m.other.Army().IsEmpty());
    EXPECT_EQ(m.main.Army().Strength() + m.other.Army().Strength(), total);
    EXPECT_EQ(m.main.Army()[0], (iArmyStack{5, 4}));
    // The main hero wears the best helm, the other the best of the rest, and the main hero carries what is left.
    EXPECT_EQ(m.main.Artifacts().GetEquipped(0), fine);
    EXPECT_EQ(m.other.Artifacts().GetEquipped(0), good);
    EXPECT_TRUE(m.other.Artifacts().Backpack().IsEmpty());
    iDynArray<uint16_t> carried;
    m.main.Artifacts().ListAll(carried);
    EXPECT_EQ(carried.GetSize(), 3u);
    EXPECT_GE(m.main.Artifacts().Backpack().Find(poor), 0);
    EXPECT_GE(m.main.Artifacts().Backpack().Find(beyond), 0);

    // Two other heroes meet: nothing changes.
    iHero& third = m.ArmedHero(m.computer, {12, 5}, ArmyOf({{3, 5}}));
    const iArmy before = m.other.Army();
    m.computer.MeetHeroes(m.other, third);
    EXPECT_EQ(m.other.Army(), before);
    EXPECT_EQ(third.Army(), ArmyOf({{3, 5}}));
}

} // namespace
