// SPDX-License-Identifier: GPL-3.0-or-later
// The artifact widgets with scripted pen events: equipment cells that take only their kind and a hero who
// meets the requirements, swaps whose effects follow the artifacts, the backpack's appends, inserts and swaps,
// circular paging, and taps that open the information dialog.
#include "DialogFixture.h"

#include "dialogs/GameColors.h"
#include "dialogs/iArtCellCtrl.h"
#include "dialogs/iArtListCtrl.h"
#include "dialogs/iArtListView.h"
#include "dialogs/iArtifactInfoDlg.h"
#include "shell/iTextMgr.h"
#include "world/iArtifactMgr.h"

namespace {

// The values double as artifact ids: SetUp adds the templates in this same order, so RING = 1
// names the second one added. Insert or reorder an enumerator and the Add calls must change with
// it, or the tests will equip and expect the wrong artifacts.
enum TestArtifact : uint16_t
{
    HELMET,     // head, attack +2
    RING,       // fingers, defence +1
    HIGH_RING,  // fingers, power +3, from level 5
    SKILL_RING, // fingers, knowledge +1, with secondary skill 9
    TRINKET,    // miscellaneous, luck +1
    CHARM,      // miscellaneous, morale +1
    AMULET,     // neck, knowledge +2
};

// Positions in a hero's equipment, which are not the slot kinds that Artifact() takes: a ring of
// kind 5 fits position 5 and position 6 alike.
constexpr int32_t cSlotHead = 0, cSlotLeftRing = 5, cSlotRightRing = 6;

// Builds a template that changes a single stat by the given amount. The defaults, level 0 and
// skill -1, stand for no requirement, so RING can be worn by a fresh hero while HIGH_RING, made
// with level 5, cannot.
std::unique_ptr<iArtifactTemplate> Artifact(int32_t slotKind, int32_t stat, int32_t amount, int32_t level = 0,
                                            int32_t skill = -1)
{
    iStatSet deltas;
    deltas[stat] = amount;
    return std::make_unique<iStatArtifact>(776, 851, 1, slotKind, level, skill, 1600 + slotKind, deltas);
}

// Puts two heroes of different players behind real widgets and drives them with pen events, then
// reads the result from the heroes rather than from the widgets. Two cells and the backpack show
// one hero and the third cell shows the other, so a drag can stay within a hero or cross between
// them.
class ArtifactWidgets : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        artifacts.Add(Artifact(0, STAT_ATTACK, 2));
        artifacts.Add(Artifact(5, STAT_DEFENCE, 1));
        artifacts.Add(Artifact(5, STAT_POWER, 3, 5));
        artifacts.Add(Artifact(5, STAT_KNOWLEDGE, 1, 0, 9));
        artifacts.Add(Artifact(8, STAT_LUCK, 1));
        artifacts.Add(Artifact(8, STAT_MORALE, 1));
        artifacts.Add(Artifact(1, STAT_KNOWLEDGE, 2));
        mgr.SetMainView(&view);
        for (iArtCellCtrl* cell : {head, leftRing, otherRing}) {
            view.AddChild(cell);
        }
        view.AddChild(backpack);
        // The cells get pointers to the heroes' own slots, so tests may equip or fill the backpack
        // after SetUp without binding the widgets again.
        head->SetSlot(&hero, &hero.Artifacts().Slot(cSlotHead));
        leftRing->SetSlot(&hero, &hero.Artifacts().Slot(cSlotLeftRing));
        otherRing->SetSlot(&other, &other.Artifacts().Slot(cSlotRightRing));
        backpack->SetBackpack(&hero.Artifacts().Backpack(), &hero);
    }

    // Changes the hero directly, without a drag. The artifact's effect is then already part of the
    // stats, which matters for any baseline read afterwards.
    void Equip(iHero& h, uint16_t id, int32_t slot) { h.Artifacts().Equip(artifacts, id, slot); }
    static iPoint Centre(const iWidget* w) { return Centre(w->GetScreenRect()); }
    static iPoint Centre(const iRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    // The index counts visible cells, not backpack positions. The two agree while the pager's top
    // is 0; with the top at 6, cell 0 shows item 6.
    iPoint BackpackCell(int32_t cell) { return Centre(backpack->Pager().CellRect(backpack->GetScreenPos(), cell)); }
    void DragTo(iPoint from, iPoint to)
    {
        // The pen first moves 7 pixels, which from the centre of a 30 pixel wide cell is still
        // inside it, so the drag starts on its source before the long move to the target.
        Down(from.x, from.y);
        Move(from.x + 7, from.y);
        Move(to.x, to.y);
        Up(to.x, to.y);
    }
    // The target cell the drag item shows over a point; the drag then ends where nothing takes it.
    int32_t TargetCellOver(iPoint from, iPoint to)
    {
        // Three kinds of answer: -2 when there is no drag item or it has no target, -1 when a
        // target is under the pen but offers no cell, and otherwise the cell's index.
        Down(from.x, from.y);
        Move(from.x + 7, from.y);
        Move(to.x, to.y);
        // The item has to be read while the pen is still down, since lifting it ends the drag.
        // During a drag the compose hook is the drag item, which the cast relies on.
        const iArtDragItem* item = static_cast<const iArtDragItem*>(mgr.GetComposeHook());
        const int32_t cell = item && item->target ? item->targetCell : -2;
        // A point near the lower right corner, clear of the fixture's widgets, so the release
        // drops the artifact nowhere and the caller can probe again from the same state.
        Move(300, 235);
        Up(300, 235);
        return cell;
    }
    std::vector<uint16_t> Pack() const
    {
        const auto& items = hero.Artifacts().Backpack();
        return {items.begin(), items.end()};
    }

    // Members are built in the order they are declared, and several need earlier ones: the drop
    // list refers to the manager, the heroes to their players, and the widgets to the drop list
    // and the listener. Keep that order when adding fields.
    iArtifactMgr artifacts;
    iArtDropList drops{artifacts};
    View view{log, &mgr};
    Listener listener;
    iPlayer& red = MakePlayer(0);
    iPlayer& blue = MakePlayer(2);
    iHero& hero = MakeHero(&red);
    iHero& other = MakeHero(&blue, 1);
    iArtCellCtrl* head = new iArtCellCtrl(drops, &mgr, &listener, iPoint(10, 10), iSize(30, 28), 1);
    iArtCellCtrl* leftRing = new iArtCellCtrl(drops, &mgr, &listener, iPoint(50, 10), iSize(30, 28), 2);
    iArtCellCtrl* otherRing = new iArtCellCtrl(drops, &mgr, &listener, iPoint(200, 10), iSize(30, 28), 3);
    iArtListCtrl* backpack =
        new iArtListCtrl(drops, &mgr, &listener, iPoint(10, 120), iSize(30, 28), 5, iArtListPager::cHorizontal, 4);
};

TEST_F(ArtifactWidgets, ListsMeasureTheirCellsAndArrows)
{
    // A cell takes its own width plus one pixel, 30 + 1 = 31, and both arrows together add another
    // 31: 5 * 31 + 31 = 186. The vertical list below does the same with its height.
    EXPECT_EQ(backpack->GetSize(), iSize(5 * 31 + 31, 28));
    iArtListView column(&mgr, nullptr, artifacts, nullptr, iPoint(0, 0), iSize(32, 30), 3, 0, 9);
    EXPECT_EQ(column.GetSize(), iSize(32, 3 * 31 + 31));
    // The three equipment cells and the backpack. The view-only column made just above does not
    // count as a drop target.
    EXPECT_EQ(drops.targets.GetSize(), 4u);
    // Over the back arrow is no cell (the offset's sign is tested before dividing); the first cell starts
    // just after it.
    const iPoint at = backpack->GetScreenPos();
    const struct
    {
        // The cells begin 15 pixels in. At x = 5 the offset is -10, and -10 / 31 is 0 in C++,
        // which would name the first cell by mistake; at x = 46 it is 31, so cell 1. The last cell
        // ends at 169, and 170 already belongs to the forward arrow.
        int32_t x, cell;
    } cases[] = {{0, -1},          {5, -1}, {14, -1}, {15, 0}, {16, 0}, {45, 0}, {46, 1}, {47, 1}, {15 + 5 * 31 - 1, 4},
                 {15 + 5 * 31, -1}};
    for (auto c : cases) {
        EXPECT_EQ(backpack->Pager().CellAt(at, iPoint(at.x + c.x, at.y + 5)), c.cell) << c.x;
    }
}

TEST_F(ArtifactWidgets, ACellTakesOnlyItsKindFromAHeroWhoMeetsTheRequirements)
{
    // The adding order fixes the cells used below: RING in 0, HIGH_RING in 1, SKILL_RING in 2 and
    // HELMET in 3.
    for (uint16_t id : {RING, HIGH_RING, SKILL_RING, HELMET}) {
        hero.Artifacts().AddToBackpack(id);
    }
    EXPECT_EQ(TargetCellOver(BackpackCell(0), Centre(head)), -1) << "a ring on the head";
    EXPECT_EQ(TargetCellOver(BackpackCell(0), Centre(leftRing)), 0);
    EXPECT_EQ(TargetCellOver(BackpackCell(1), Centre(leftRing)), -1) << "the hero is below level 5";
    EXPECT_EQ(TargetCellOver(BackpackCell(2), Centre(leftRing)), -1) << "the hero lacks the skill";
    // Having the skill is enough, even with 0 as the second argument; the same ring over the same
    // cell is now accepted.
    hero.Skills().Add(9, 0);
    EXPECT_EQ(TargetCellOver(BackpackCell(2), Centre(leftRing)), 0);
    EXPECT_EQ(Pack(), (std::vector<uint16_t>{RING, HIGH_RING, SKILL_RING, HELMET})) << "no drop moved anything";

    // A refused drop leaves everything as it was.
    const int32_t attack = hero.GetStat(STAT_ATTACK);
    DragTo(BackpackCell(0), Centre(head));
    EXPECT_TRUE(hero.Artifacts().IsSlotEmpty(cSlotHead));
    EXPECT_EQ(hero.GetStat(STAT_ATTACK), attack);
    // An accepted one equips the artifact and its effects.
    DragTo(BackpackCell(3), Centre(head));
    EXPECT_EQ(hero.Artifacts().GetEquipped(cSlotHead), HELMET);
    EXPECT_EQ(hero.GetStat(STAT_ATTACK), attack + 2);
    EXPECT_EQ(Pack(), (std::vector<uint16_t>{RING, HIGH_RING, SKILL_RING}));
}

TEST_F(ArtifactWidgets, EquippedArtifactsOfOneKindSwapBetweenHeroesWithTheirEffects)
{
    Equip(hero, RING, cSlotLeftRing);
    // The other hero gets the skill for the ring it starts with, while the first hero stays
    // without it, which is what makes the returned ring below a meaningful case.
    other.Skills().Add(9, 0);
    Equip(other, SKILL_RING, cSlotRightRing);
    // Read after both rings are on, so the values include them. The swap must therefore take a
    // point away as well as add one: the first hero loses RING's defence and gains SKILL_RING's
    // knowledge.
    const int32_t heroDefence = hero.GetStat(STAT_DEFENCE), heroKnowledge = hero.GetStat(STAT_KNOWLEDGE);
    const int32_t otherDefence = other.GetStat(STAT_DEFENCE), otherKnowledge = other.GetStat(STAT_KNOWLEDGE);
    // The ring that goes back to the source is not checked: this hero lacks the skill, yet gets the ring.
    DragTo(Centre(leftRing), Centre(otherRing));
    EXPECT_EQ(hero.Artifacts().GetEquipped(cSlotLeftRing), SKILL_RING);
    EXPECT_EQ(other.Artifacts().GetEquipped(cSlotRightRing), RING);
    EXPECT_EQ(hero.GetStat(STAT_DEFENCE), heroDefence - 1);
    EXPECT_EQ(hero.GetStat(STAT_KNOWLEDGE), heroKnowledge + 1);
    EXPECT_EQ(other.GetStat(STAT_DEFENCE), otherDefence + 1);
    EXPECT_EQ(other.GetStat(STAT_KNOWLEDGE), otherKnowledge - 1);
    // Dropping a cell on itself changes nothing.
    DragTo(Centre(leftRing), iPoint(Centre(leftRing).x - 7, Centre(leftRing).y));
    EXPECT_EQ(hero.Artifacts().GetEquipped(cSlotLeftRing), SKILL_RING);
    EXPECT_EQ(hero.GetStat(STAT_KNOWLEDGE), heroKnowledge + 1);
}

TEST_F(ArtifactWidgets, BackpackAndEquipmentSwapPlaces)
{
    Equip(hero, RING, cSlotLeftRing);
    for (uint16_t id : {TRINKET, SKILL_RING, CHARM}) {
        hero.Artifacts().AddToBackpack(id);
    }
    // Without the skill the cell would refuse SKILL_RING and the drag below would leave both
    // places unchanged.
    hero.Skills().Add(9, 0);
    const int32_t defence = hero.GetStat(STAT_DEFENCE);
    DragTo(BackpackCell(1), Centre(leftRing));
    EXPECT_EQ(hero.Artifacts().GetEquipped(cSlotLeftRing), SKILL_RING);
    EXPECT_EQ(Pack(), (std::vector<uint16_t>{TRINKET, RING, CHARM})) << "the ring takes the dragged one's place";
    EXPECT_EQ(hero.GetStat(STAT_DEFENCE), defence - 1);
    // And out of the equipment into the backpack, inserted before the item it lands on.
    DragTo(Centre(leftRing), BackpackCell(0));
    // Nothing comes back into the slot here, although the pen landed on TRINKET: a drop from the
    // equipment onto an item inserts, while the drop onto the filled slot above exchanged the two.
    EXPECT_TRUE(hero.Artifacts().IsSlotEmpty(cSlotLeftRing));
    EXPECT_EQ(Pack(), (std::vector<uint16_t>{SKILL_RING, TRINKET, RING, CHARM}));
}

TEST_F(ArtifactWidgets, BackpackDropsAppendInsertSwapAndMove)
{
    for (uint16_t id : {TRINKET, CHARM, AMULET}) {
        hero.Artifacts().AddToBackpack(id);
    }
    Equip(hero, HELMET, cSlotHead);
    DragTo(Centre(head), BackpackCell(4)); // a cell past the last item: appended
    EXPECT_EQ(Pack(), (std::vector<uint16_t>{TRINKET, CHARM, AMULET, HELMET}));
    DragTo(BackpackCell(0), BackpackCell(2)); // onto an item of the same backpack: swapped
    EXPECT_EQ(Pack(), (std::vector<uint16_t>{AMULET, CHARM, TRINKET, HELMET}));
    // With four items, cell 4 is the first empty one. CHARM leaves index 1, TRINKET and HELMET
    // move up by one, and CHARM goes behind them.
    DragTo(BackpackCell(1), BackpackCell(4)); // onto an empty cell: moved to the end
    EXPECT_EQ(Pack(), (std::vector<uint16_t>{AMULET, TRINKET, HELMET, CHARM}));
    // Over the arrows a drop has no cell.
    EXPECT_EQ(TargetCellOver(BackpackCell(0), iPoint(backpack->GetScreenPos().x + 4, BackpackCell(0).y)), -1);
    // The -1 above, rather than -2, shows that the backpack is still the target over its arrow; it
    // just has no cell to offer there.
    EXPECT_EQ(Pack(), (std::vector<uint16_t>{AMULET, TRINKET, HELMET, CHARM}));
}

TEST_F(ArtifactWidgets, PagingGoesRoundTheBackpack)
{
    // Collects the ids the five cells show, with cNoArtifact for a cell that has no item behind
    // it.
    auto shown = [&] {
        std::vector<uint16_t> ids;
        for (int32_t cell = 0; cell < 5; ++cell) {
            ids.push_back(backpack->Pager().IdAt(cell));
        }
        return ids;
    };
    hero.Artifacts().AddToBackpack(TRINKET);
    hero.Artifacts().AddToBackpack(CHARM);
    // The list's first child is the back arrow and its second the forward arrow.
    const iPoint back = Centre(backpack->Child(0)), forward = Centre(backpack->Child(1));
    Tap(forward.x, forward.y);
    EXPECT_EQ(backpack->Pager().GetTop(), 0) << "fewer items than cells page nowhere";
    EXPECT_EQ(shown(), (std::vector<uint16_t>{TRINKET, CHARM, cNoArtifact, cNoArtifact, cNoArtifact}));

    hero.Artifacts().Backpack().Clear();
    // Seven items for five cells, with ids equal to their positions, so the expected lists below
    // can be read as indices.
    for (uint16_t id = 0; id < 7; ++id) {
        hero.Artifacts().AddToBackpack(id);
    }
    Tap(back.x, back.y);
    // Paging moves by one item and wraps: back from 0 gives 6. Cell n then shows item (6 + n) % 7,
    // hence 6, 0, 1, 2, 3.
    EXPECT_EQ(backpack->Pager().GetTop(), 6);
    EXPECT_EQ(shown(), (std::vector<uint16_t>{6, 0, 1, 2, 3}));
    platform.Time().Advance(100);
    Tap(forward.x, forward.y); // the second tap of a double tap pages too
    EXPECT_EQ(backpack->Pager().GetTop(), 0);
    for (int i = 0; i < 6; ++i) {
        // 600 is past the double tap time, so these are six single taps, taking the top from 0 to
        // 6.
        platform.Time().Advance(600);
        Tap(forward.x, forward.y);
    }
    EXPECT_EQ(backpack->Pager().GetTop(), 6);
    EXPECT_EQ(shown(), (std::vector<uint16_t>{6, 0, 1, 2, 3}));
    Tap(forward.x, forward.y);
    EXPECT_EQ(backpack->Pager().GetTop(), 0);
}

TEST_F(ArtifactWidgets, ATapShowsTheArtifactAndADragDoesNot)
{
    Equip(hero, HELMET, cSlotHead);
    hero.Artifacts().AddToBackpack(AMULET);
    int shown = 0;
    auto expectInfo = [&](uint32_t frame) {
        // Returns a script step that runs while the dialog is open. If the top modal is no
        // information dialog, the assertion leaves this step before the count goes up, so the
        // totals below fail too.
        return Check([&, frame] {
            auto* info = dynamic_cast<iArtifactInfoDlg*>(mgr.TopModal());
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->GetFrameColour(), int32_t(frame));
            ++shown;
        });
    };
    // The script has to be queued before the tap, because the dialog opens and closes during it.
    // Frame colour 0 is the number of the hero's player.
    Script({expectInfo(0), TapOn(DRC_OK)});
    const iPoint cell = Centre(head);
    Tap(cell.x, cell.y);
    Script({expectInfo(0), TapOn(DRC_OK)});
    Tap(BackpackCell(0).x, BackpackCell(0).y);
    EXPECT_EQ(shown, 2);

    // A drag off the cell and back opens nothing, nor does a press released outside and a later tap on the
    // cell once it is empty.
    DragTo(cell, iPoint(cell.x + 20, cell.y + 40));
    Down(cell.x, cell.y);
    Up(cell.x + 100, cell.y + 100);
    // Empties the cell through the widget itself, so the following tap finds no artifact to
    // describe.
    head->Put(0, {cSlotHead, cNoArtifact});
    Tap(cell.x, cell.y);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(mgr.HasModal());
}

TEST_F(ArtifactWidgets, TheViewOnlyStripShowsWithoutAHeroAndDragsNothing)
{
    // The strip reads this array directly and has no drop list, so the array's size shows whether
    // a drag took something out.
    iDynArray<uint16_t> spoils;
    spoils.PushBack(AMULET);
    spoils.PushBack(TRINKET);
    auto* strip = new iArtListView(&mgr, nullptr, artifacts, &spoils, iPoint(10, 180), iSize(30, 28), 4,
                                   iArtListPager::cHorizontal, 5);
    view.AddChild(strip);
    int shown = 0;
    Script({Check([&] {
                auto* info = dynamic_cast<iArtifactInfoDlg*>(mgr.TopModal());
                ASSERT_NE(info, nullptr);
                // Without a hero there is no player to take a colour from, and the dialog reports
                // -1.
                EXPECT_EQ(info->GetFrameColour(), -1);
                ++shown;
            }),
            TapOn(DRC_OK)});
    const iPoint first = Centre(strip->Pager().CellRect(strip->GetScreenPos(), 0));
    Tap(first.x, first.y);
    EXPECT_EQ(shown, 1);
    DragTo(first, Centre(head));
    EXPECT_EQ(spoils.GetSize(), 2u);
    EXPECT_TRUE(hero.Artifacts().IsSlotEmpty(cSlotHead));
    // Released on another cell, a press is no tap.
    const iPoint second = Centre(strip->Pager().CellRect(strip->GetScreenPos(), 1));
    // The second cell holds TRINKET, so it is the change of cell that prevents the tap and not an
    // empty place under the pen.
    Down(first.x, first.y);
    Up(second.x, second.y);
    EXPECT_EQ(shown, 1);
}

TEST_F(ArtifactWidgets, InformationShowsTheRequirementsInTheColourOfTheHerosChances)
{
    struct Case
    {
        uint16_t id;
        const iHero* hero;
        iString requirement;
        uint16_t colour;
    };
    // The met colour needs both a hero and fulfilled requirements. RING asks for nothing, yet
    // without a hero it still gets the unmet colour, as the last case shows.
    const Case cases[] = {
        {RING, &hero, u"", clr::RequirementMet},
        {HIGH_RING, &hero, iString(GameText(164), 5), clr::RequirementUnmet},
        {SKILL_RING, nullptr, iString(GameText(165), GameText(SecSkillNameText(9))), clr::RequirementUnmet},
        {RING, nullptr, u"", clr::RequirementUnmet},
    };
    for (const Case& c : cases) {
        iArtifactInfoDlg info(&mgr, artifacts, c.id, c.hero);
        EXPECT_EQ(info.GetRequirement(), c.requirement) << c.id;
        EXPECT_EQ(info.GetRequirementColour(), c.colour) << c.id;
        // The width stays the same with and without a requirement line; just the height grows, as
        // checked further down.
        EXPECT_EQ(info.GetContentSize().w, 150);
    }
    hero.Skills().Add(9, 1);
    EXPECT_EQ(iArtifactInfoDlg(&mgr, artifacts, SKILL_RING, &hero).GetRequirementColour(), clr::RequirementMet);
    // Both requirements at once, and the line adds to the height.
    artifacts.Add(Artifact(5, STAT_LUCK, 1, 7, 9));
    // The template added just above is the eighth, so its id is 7. It asks for level 7 and skill
    // 9, and the text combines both in one line.
    iArtifactInfoDlg both(&mgr, artifacts, 7, &hero);
    EXPECT_EQ(both.GetRequirement(), iString(GameText(163), 7, GameText(SecSkillNameText(9))));
    EXPECT_GT(both.GetContentSize().h, iArtifactInfoDlg(&mgr, artifacts, RING, &hero).GetContentSize().h);
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(both.DoModal(), DRC_OK);
}

} // namespace
