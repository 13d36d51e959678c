// SPDX-License-Identifier: GPL-3.0-or-later
// The tap-and-hold information popups: the size and the lines of each kind for each object, by detail level,
// and the popup the help mode makes for each kind of cell.
#include "ScreenFixture.h"

#include "dialogs/NumberFormat.h"
#include "screens/CellInfo.h"
#include "screens/iInfoPopups.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iGate.h"
#include "world/iMapMonster.h"
#include "world/iOwnable.h"
#include "world/iVisitTemplate.h"
#include "world/iVisitable.h"

#include <memory>
#include <string>

namespace {

// A construction whose popup has no status and no visit line.
class QuietVisitable final : public iVisitable
{
public:
    using iVisitable::iVisitable;
    bool ShowsVisited() const override { return false; }
};

std::string Text(const iString& text)
{
    return text.ToUtf8();
}

class InfoPopups : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        me = &play.Player(0);
        other = &play.Player(1);
        hero = &play.Hero(*me, {20, 20});
    }
    // Shows the popup as the adventure screen does and composes a frame with it.
    void Draw(iPopupView* popup)
    {
        mgr.ShowPopup(popup, {160, 120}, iRect(0, 0, 320, 240), 0);
        Compose();
        mgr.ClosePopup();
    }
    static iArmy ThreeStacks()
    {
        iArmy army;
        army.SetStack(0, 3, 12);
        army.SetStack(2, 7, 130);
        army.SetStack(5, 1, 2);
        return army;
    }

    iPlayer* me = nullptr;
    iPlayer* other = nullptr;
    iHero* hero = nullptr;
};

TEST_F(InfoPopups, TextPopupsWrapTheirTextAndAnEmptyOneIsSmall)
{
    const iTextPopup empty(&mgr, iString());
    EXPECT_EQ(empty.GetContentSize(), iSize(80, 10));
    const iString text = GameText(43);
    const iTextPopup uncharted(&mgr, text);
    EXPECT_EQ(uncharted.GetContentSize(), iSize(80, gTextComposer.MeasureWrapped(text, 80, {0, 0, 0, 255}).h));
    Draw(new iTextPopup(&mgr, iString()));
    Draw(new iTextPopup(&mgr, text));
}

TEST_F(InfoPopups, AMonstersMoodShowsOnlyAtTheHighestDetail)
{
    hero->Army().Clear();
    hero->Army().SetStack(0, 40, 50); // strong: weak monsters may flee or join
    struct Case
    {
        int32_t disposition;
        int32_t count;
        int32_t level;
        int32_t moodText; // 0: none
    };
    const Case cases[] = {
        {MD_NORMAL, 3, 1, 0},      // the rough size only
        {MD_NORMAL, 3, 2, 159},    // weak, its roll too high to join: it flees
        {MD_COMPLIANT, 3, 2, 158}, // joins
        {MD_HOSTILE, 900, 2, 160}, // fights
    };
    for (const Case& c : cases) {
        const iMapMonster monster(play.world.Random(), {22, 22}, 0, c.count, 99, c.disposition, false);
        const iMonsterPopup popup(&mgr, monster, hero, c.level);
        EXPECT_EQ(Text(popup.GetArmyText()), Text(FormatArmySizeName(0, c.count, c.level)));
        EXPECT_EQ(Text(popup.GetMoodText()), c.moodText ? Text(GameText(c.moodText)) : "") << c.disposition;
        const int32_t army = gTextComposer.MeasureWrapped(popup.GetArmyText(), 90, {0, 0, 0, 255}).h;
        const int32_t mood = gTextComposer.MeasureWrapped(popup.GetMoodText(), 90, {0, 0, 0, 255}).h;
        EXPECT_EQ(popup.GetContentSize(), iSize(90, c.moodText ? army + mood + 15 : army + 10));
    }
    // Seen at level 1 the count is a word, at 2 a number.
    EXPECT_NE(Text(FormatArmySizeName(0, 130, 1)), Text(FormatArmySizeName(0, 130, 2)));
    const iMapMonster monster(play.world.Random(), {22, 22}, 0, 3, 0, MD_COMPLIANT, false);
    Draw(new iMonsterPopup(&mgr, monster, hero, 2));
}

TEST_F(InfoPopups, AVisitableShowsItsStatusGuardsAndWhetherTheHeroWasThere)
{
    iVisitable& plain = play.Visitable({24, 24});
    iVisitablePopup fresh(&mgr, plain, hero, 1);
    EXPECT_EQ(fresh.GetContentSize(), iSize(120, 14 + 12));
    EXPECT_EQ(Text(fresh.GetVisitLine()), "- Not Visited -");
    EXPECT_TRUE(fresh.GetStatusLine().Empty());
    plain.Activate(*hero, false);
    EXPECT_EQ(Text(iVisitablePopup(&mgr, plain, hero, 1).GetVisitLine()), "- Visited -");
    EXPECT_EQ(Text(iVisitablePopup(&mgr, plain, nullptr, 1).GetVisitLine()), "- Not Visited -");

    plain.Guards() = ThreeStacks();
    iVisitablePopup guarded(&mgr, plain, hero, 1);
    EXPECT_EQ(guarded.GetContentSize(), iSize(120, 14 + 47 + 12));
    ASSERT_EQ(guarded.GetGuardLines().GetSize(), 3u);
    EXPECT_EQ(Text(guarded.GetGuardLines()[1]), Text(FormatArmySizeName(7, 130, 1)));
    Draw(new iVisitablePopup(&mgr, plain, hero, 2));

    const QuietVisitable quiet(play.world, plain.GetTemplate(), {26, 26}, false);
    EXPECT_EQ(iVisitablePopup(&mgr, quiet, hero, 1).GetContentSize(), iSize(120, 14));
}

TEST_F(InfoPopups, AGateTellsWhereItLeadsAndNoVisit)
{
    ScenarioWorld scenario("ford_of_tarn.twm");
    const iGate* gate = nullptr;
    for (const iVisitable& visitable : scenario.world.Visitables()) {
        gate = gate ? gate : DynamicCast<iGate>(&visitable);
    }
    ASSERT_NE(gate, nullptr);
    iVisitablePopup popup(&mgr, *gate, nullptr, 1);
    EXPECT_EQ(popup.GetContentSize(), iSize(120, 14 + 17));
    const std::string status = Text(popup.GetStatusLine());
    EXPECT_TRUE(status == "(" + Text(GameText(594)) + ")" || status == "(" + Text(GameText(595)) + ")" ||
                status == "(" + Text(GameText(596)) + ")")
        << status;
    EXPECT_TRUE(popup.GetVisitLine().Empty());
}

TEST_F(InfoPopups, AnOwnableShowsItsGuardsOwnedOrNot)
{
    iOwnable& mine = play.Ownable({18, 18}, other);
    const iOwnablePopup bare(&mgr, mine, 1);
    EXPECT_EQ(bare.GetContentSize(), iSize(120, 20));
    mine.Guards() = ThreeStacks();
    const iOwnablePopup guarded(&mgr, mine, 0);
    EXPECT_EQ(guarded.GetContentSize(), iSize(120, 67));
    EXPECT_EQ(Text(guarded.GetGuardLines()[0]), Text(FormatArmySizeName(3, 12, 0)));
    Draw(new iOwnablePopup(&mgr, mine, 2));
    iOwnable& free = play.Ownable({16, 18});
    Draw(new iOwnablePopup(&mgr, free, 1));
}

TEST_F(InfoPopups, HeroesAndCastlesShowTheirArmiesAndOnlyOwnSkills)
{
    iHero& stranger = play.Hero(*other, {24, 20});
    const iString hidden = iHeroPopup::SkillLine(stranger, 1);
    EXPECT_EQ(Text(hidden), "#I005A #FCCC? #I005B #FCCC? #I005C #FCCC? #I005D #FCCC? ");
    EXPECT_EQ(Text(iHeroPopup::SkillLine(stranger, 0)), Text(hidden));
    const std::string shown = Text(iHeroPopup::SkillLine(*hero, 2));
    EXPECT_EQ(shown, Text(iString(u"#I005A #FCCC%d #I005B #FCCC%d #I005C #FCCC%d #I005D #FCCC%d ", hero->GetStat(0),
                                  hero->GetStat(1), hero->GetStat(2), hero->GetStat(3))));
    const iHeroPopup heroPopup(&mgr, stranger, 1);
    EXPECT_EQ(heroPopup.GetContentSize(), iSize(123, 118));
    Draw(new iHeroPopup(&mgr, stranger, 1));

    iCastle& castle = play.Castle({28, 20}, other, 2, u"Ashford");
    castle.Garrison() = ThreeStacks();
    const iCastlePopup castlePopup(&mgr, castle, 1);
    EXPECT_EQ(castlePopup.GetContentSize(), iSize(123, 104));
    Draw(new iCastlePopup(&mgr, castle, 1));
}

TEST_F(InfoPopups, TheHelpModeMakesThePopupOfEachKindOfCell)
{
    iCastle& castle = play.Castle({22, 19}, me);
    iOwnable& mine = play.Ownable({18, 21}, me);
    iVisitable& visitable = play.Visitable({21, 22});
    play.Monster({19, 19});
    play.Start();
    play.world.StartFirstTurn(0, true);
    struct Case
    {
        iPoint cell;
        const char* kind;
    };
    const Case cases[] = {
        {{21, 20}, "text"},
        {{2, 2}, "text"},
        {castle.GetPos(), "castle"},
        {mine.GetPos(), "ownable"},
        {visitable.GetPos(), "visitable"},
        {{19, 19}, "monster"},
        {hero->GetPos(), "hero"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<iPopupView> popup(MakeCellInfoPopup(&mgr, DescribeCell(play.world, c.cell)));
        ASSERT_NE(popup, nullptr) << c.kind;
        const std::string kind = dynamic_cast<iTextPopup*>(popup.get())        ? "text"
                                 : dynamic_cast<iCastlePopup*>(popup.get())    ? "castle"
                                 : dynamic_cast<iOwnablePopup*>(popup.get())   ? "ownable"
                                 : dynamic_cast<iVisitablePopup*>(popup.get()) ? "visitable"
                                 : dynamic_cast<iMonsterPopup*>(popup.get())   ? "monster"
                                 : dynamic_cast<iHeroPopup*>(popup.get())      ? "hero"
                                                                               : "other";
        EXPECT_EQ(kind, c.kind) << c.cell.x << "," << c.cell.y;
    }
    EXPECT_EQ(MakeCellInfoPopup(&mgr, DescribeCell(play.world, {-1, 5})), nullptr);
}

} // namespace
