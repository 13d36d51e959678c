// SPDX-License-Identifier: GPL-3.0-or-later
// The scenes: the game's people and things made from the game data, the panels that show the controls, and
// every dialog with the state a player would see.
#include "tools/dialogshow/Scenes.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/IconDraw.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iArmySlotBar.h"
#include "dialogs/iArtCellCtrl.h"
#include "dialogs/iArtListCtrl.h"
#include "dialogs/iArtListView.h"
#include "dialogs/iArtifactInfoDlg.h"
#include "dialogs/iCastleButton.h"
#include "dialogs/iCastleChoiceDlg.h"
#include "dialogs/iCheckBox.h"
#include "dialogs/iCreatureAbilitiesDlg.h"
#include "dialogs/iCreatureInfoDlg.h"
#include "dialogs/iDivider.h"
#include "dialogs/iEventMsgDlg.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iGuardedObjDlg.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iInfoPopup.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iMoraleLuckDlg.h"
#include "dialogs/iNecromancyDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpellButton.h"
#include "dialogs/iSpellInfoDlg.h"
#include "dialogs/iSplitArmyDlg.h"
#include "dialogs/iSpriteButton.h"
#include "dialogs/iSurrenderDlg.h"
#include "dialogs/iTextButton.h"
#include "dialogs/iTextLabel.h"
#include "dialogs/iToggleButton.h"
#include "dialogs/iTreasureChestDlg.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iTextMgr.h"
#include "tools/dialogshow/CastleScenes.h"
#include "tools/dialogshow/HeroScenes.h"
#include "tools/dialogshow/KingdomScenes.h"
#include "tools/dialogshow/SceneTable.h"
#include "tools/dialogshow/Stage.h"
#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iMapItem.h"
#include "world/iPlayer.h"
#include "world/iTimedEvent.h"

#include <functional>
#include <utility>

namespace show {

namespace {

// The people and things of the scenes: two players, their heroes and castles.
class Cast
{
public:
    // Red gets the resources, the knight and four castles, blue only the warlock. The scenes count
    // on these figures, slots and cells, so a change here can move what several of them show.
    explicit Cast(iGameData& data) : m_data(data), m_world(data), red(m_world, 2, 0, 1), blue(m_world, 2, 2, 4)
    {
        red.Resources()[RES_GOLD] = 12750;
        red.Resources()[RES_WOOD] = 14;
        red.Resources()[RES_GEMS] = 3;
        // The knight stands on the cell of the first castle below, (6, 6).
        knight = Hire(red, 2, {6, 6});
        knight->SetName(u"Sir Aldric");
        // The stacks the hero came with go first, so that only slots 0, 1 and 3 are filled.
        // SplitArmy needs slot 2 empty and ArmyBar drags a stack to the empty slot 4.
        knight->Army().Clear();
        knight->Army().SetStack(0, 1, 24);
        knight->Army().SetStack(1, 4, 12);
        knight->Army().SetStack(3, 6, 3);
        knight->GetBaseStats()[STAT_ATTACK] += 3;
        knight->GetBaseStats()[STAT_DEFENCE] += 2;
        knight->GetBaseStats()[STAT_MORALE] += 1;
        // Set, not added to as the stats above are, so the mastery is 2 whatever the template
        // gave.
        knight->GetBaseStats()[STAT_MASTERY_AIR + 2] = 2;
        warlock = Hire(blue, 20, {20, 9});
        warlock->SetName(u"Morvane");
        // Castle templates come six to a nation: sizes 1 to 3, two orientations each.
        const std::pair<uint32_t, const char16_t*> castles[] = {
            {0, u"Harrowgate"}, {4, u"Stonemere Keep"}, {2, u"Ashford"}, {14, u"Briarwood"}};
        // The castles stand five cells apart in row 6, at x = 6, 11, 16 and 21. CastleChoice puts
        // its hero at (11, 6), the second of them, and has to follow if this spacing changes.
        int32_t x = 6;
        for (auto [templateIndex, name] : castles) {
            auto* castle = new iCastle(*m_data.GetCastleTemplate(templateIndex), iPoint(x, 6), name, false, m_world);
            // The tie is made from both sides: the castle is told its owner, and the owner's list
            // gets the castle.
            castle->SetOwner(&red);
            red.AddCastle(castle);
            x += 5;
        }
    }

    // Makes a hero from a template, places it for its owner and enters it in the owner's list. The
    // constructor and Place both get the cast's random, which starts from the same fixed number in
    // each new Cast and not from the clock.
    iHero* Hire(iPlayer& owner, uint32_t templateIndex, iPoint cell)
    {
        auto* hero = new iHero(*m_data.GetHeroTemplate(templateIndex), random);
        hero->Place(&owner, cell, 0, random);
        owner.AddHero(hero);
        return hero;
    }

    const iArtifactMgr& Artifacts() const { return m_data.GetArtifacts(); }

private:
    iGameData& m_data;
    iGameWorld m_world; // the players' world, without a map

public:
    // Members are built in the order they are declared: the world comes before the players, which
    // are given it, and is destroyed after them. The hero pointers stay null until the
    // constructor's body hires.
    uint32_t random = 20240611;
    iPlayer red;
    iPlayer blue;
    iHero* knight = nullptr;
    iHero* warlock = nullptr;
};

// A dialog of the tool's own, with a title and whatever controls a scene gives it: the game's screens and
// dialogs compose the same controls. It ignores their reports.
class Panel : public iGameDlg
{
public:
    Panel(iViewMgr* viewMgr, int32_t frameColour, iSize content, int32_t titleText)
        : iGameDlg(viewMgr, frameColour), m_content(content), m_titleText(titleText)
    {
    }

    // Called from OnCreate to add the controls, so it has to be set before DoModal.
    std::function<void(Panel&, const iRect&)> build; // in dialog coordinates
    // Called at each drawing, after the title, for what is painted straight on the surface and is
    // no widget.
    std::function<void(Panel&, const iRect&)> draw;  // on the screen

    iDib& Screen() const { return Surface(); }
    iTextButton* Button(const iRect& rect, int32_t text, uint32_t id, uint32_t flags)
    {
        return AddTextButton(rect, text, id, flags);
    }
    // Where a point of the content lands on the screen once the panel is centred.
    iPoint OnScreen(iPoint content) const
    {
        // The scripted pen works in screen coordinates. The panel is centred on the 320 by 240
        // screen, so one 300 wide would start at x = (320 - 300) / 2 = 10; the margin and the
        // content point are then added to that corner.
        const iRect placed = AlignRect(GetSize(), iRect(0, 0, 320, 240), AlignCenter);
        return {placed.x + cMarginX + content.x, placed.y + cMarginY + content.y};
    }

    iSize GetContentSize() const override { return m_content; }
    void OnCreate() override
    {
        // Calling an empty std::function throws, so a panel without a build function is left with
        // its title alone.
        if (build) {
            build(*this, GetClientRect());
        }
    }
    void DrawContent(const iRect& content) override
    {
        // The title takes the top 15 rows, which is why the scenes start their controls 20 below
        // the content's top.
        const iRect title(content.x, content.y, content.w, 15);
        gTextComposer.DrawText(style::Title, Surface(), title.Point(), GameText(m_titleText), title, AlignTop);
        if (draw) {
            draw(*this, content);
        }
    }
    void OnCommand(iWidget*, int32_t, int32_t) override {}

private:
    iSize m_content;
    int32_t m_titleText;
};

// Puts the small controls on one panel, many of them in pairs that differ in state: WIDF_DEFAULT
// beside WIDF_VISIBLE alone, checked beside unchecked, filled beside empty. The ids only tell the
// controls apart, as Panel ignores their commands.
void Controls(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    Panel panel(&mgr, 0, {290, 182}, 283);
    // The captures are references, which hold because build and draw are called while DoModal
    // below is running and this function's arguments are still there.
    panel.build = [&](Panel& p, const iRect& c) {
        iViewMgr* m = &mgr;
        auto* tabs = new iSegmentedCtrl(m, &p, iRect(c.x, c.y + 20, 96, 20), 3, 103);
        for (int32_t sprite : {78, 79, 81}) {
            tabs->AddItem(sprite);
        }
        tabs->SetSelected(1);
        p.AddChild(tabs);
        p.AddChild(new iIconButton(m, &p, iRect(c.x + 104, c.y + 22, 20, 16), 46, 104, WIDF_DEFAULT));
        p.AddChild(new iIconButton(m, &p, iRect(c.x + 128, c.y + 22, 20, 16), 53, 105, WIDF_VISIBLE));
        p.AddChild(new iFramedIconButton(m, &p, iRect(c.x + 156, c.y + 23, 40, 15), 65, 106, WIDF_DEFAULT));
        p.AddChild(new iDivider(m, iRect(c.x + 204, c.y + 20, 4, 40)));
        p.AddChild(new iToggleButton(m, &p, iRect(c.x + 216, c.y + 20, 18, 39), 66, 107, WIDF_DEFAULT, true));
        p.AddChild(new iToggleButton(m, &p, iRect(c.x + 240, c.y + 20, 18, 39), 66, 108, WIDF_DEFAULT, false));
        auto* bar = new iGameScrollBar(m, &p, iRect(c.x + c.w - 15, c.y + 20, 15, 100), 110, 0);
        bar->SetMetrics(20, 6);
        bar->SetPos(5);
        p.AddChild(bar);

        p.Button(iRect(c.x, c.y + 47, 40, 15), TXT_OK, 120, WIDF_DEFAULT);
        // The middle of this button is (48 + 50 / 2, 47 + 15 / 2) = (73, 54), the point the pen
        // presses below. Move the button and the pen has to move with it.
        p.Button(iRect(c.x + 48, c.y + 47, 50, 15), TXT_CANCEL, 121, WIDF_DEFAULT);
        p.Button(iRect(c.x + 106, c.y + 47, 40, 15), 8, 122, WIDF_VISIBLE);
        p.AddChild(new iCheckBox(m, &p, iRect(c.x, c.y + 70, 140, 13), GameText(96), 130, WIDF_DEFAULT, true));
        p.AddChild(new iCheckBox(m, &p, iRect(c.x, c.y + 85, 140, 13), GameText(94), 131, WIDF_DEFAULT, false));
        p.AddChild(new iCheckBox(m, &p, iRect(c.x, c.y + 100, 140, 13), GameText(97), 132, WIDF_VISIBLE, true));
        p.AddChild(
            new iTextLabel(m, iRect(c.x, c.y + 118, 130, 12), GameText(101), AlignLeft | AlignTop, style::SmallText));
        auto* slider = new iGameSlider(m, &p, iRect(c.x, c.y + 130, 130, 15), 140);
        slider->SetMetrics(11, 1);
        slider->SetPos(7);
        p.AddChild(slider);

        // Portrait, castle and spell buttons come in twos: the first is given something to show,
        // the second is left as constructed, to show the empty state.
        auto* portrait = new iSpriteButton(m, &p, iRect(c.x + 150, c.y + 70, 32, 20), 150);
        portrait->SetHero(cast.knight);
        p.AddChild(portrait);
        p.AddChild(new iSpriteButton(m, &p, iRect(c.x + 188, c.y + 70, 32, 20), 151));
        auto* castle = new iCastleButton(m, &p, iRect(c.x + 150, c.y + 96, 32, 20), 152);
        // Taking begin() needs a castle in the list; Cast gives red four. The &* turns the
        // iterator into the plain pointer that SetCastle takes.
        castle->SetCastle(&*cast.red.Castles().begin());
        p.AddChild(castle);
        p.AddChild(new iCastleButton(m, &p, iRect(c.x + 188, c.y + 96, 32, 20), 153));
        auto* spell = new iSpellButton(m, &p, iRect(c.x + 150, c.y + 124, 64, 38), 154);
        spell->SetSpell(12);
        p.AddChild(spell);
        p.AddChild(new iSpellButton(m, &p, iRect(c.x + 216, c.y + 124, 58, 38), 155));
    };
    panel.draw = [&](Panel& p, const iRect& c) {
        DrawGauge(false, p.Screen(), iRect(c.x, c.y + 152, 100, 6), 0x07E0, 70, 100);
        DrawGauge(false, p.Screen(), iRect(c.x, c.y + 161, 100, 6), 0x04DF, 25, 100);
        DrawGauge(true, p.Screen(), iRect(c.x + 106, c.y + 148, 6, 24), 0xF800, 2, 3);
        DrawMoraleIcons(p.Screen(), iRect(c.x + 116, c.y + 148, 30, 12), 2);
        DrawLuckIcons(p.Screen(), iRect(c.x + 116, c.y + 162, 30, 12), -1);
        // Spell 12 is the one on the spell button above, here taken with the knight as its hero.
        DrawSchoolMastery(p.Screen(), iRect(c.x + 220, c.y + 166, 60, 12), 12, cast.knight);
        const iString resources = FormatResourceList(cast.red.Resources());
        gTextComposer.DrawText(style::SmallValue, p.Screen(), iPoint(c.x, c.y + 170), resources);
    };
    // The pen held on Cancel shows the pressed face.
    stage.PenDown(panel.OnScreen(iPoint(73, 54)), 200);
    panel.DoModal();
}

void ArmyBar(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    // The upper bar is given a pointer to this army, so it is declared before the panel and
    // outlives it.
    iArmy guards;
    guards.SetStack(0, 10, 18);
    guards.SetStack(1, 11, 7);
    guards.SetStack(5, 1, 40);
    Panel panel(&mgr, 0, {282, 110}, 56);
    iArmySlotBar* upper = nullptr;
    panel.build = [&](Panel& p, const iRect& c) {
        // The toggle is made first because both bars take it in their constructors.
        auto* toggle = new iToggleButton(&mgr, &p, iRect(c.x + 257, c.y + 20, 20, 71), 66, 100, WIDF_DEFAULT, false);
        // Cells are 35 wide and 36 apart, which the drag below counts on: x = 5 + 36 + 17 = 58 is
        // the middle of cell 1 in the upper bar, and 5 + 4 * 36 + 17 = 166 that of cell 4 in the
        // lower.
        upper = new iArmySlotBar(&mgr, &p, iPoint(c.x + 5, c.y + 20), toggle, iSize(35, 35), 101);
        auto* lower = new iArmySlotBar(&mgr, &p, iPoint(c.x + 5, c.y + 56), toggle, iSize(35, 35), 102);
        upper->SetArmy(&guards, nullptr, true);
        lower->SetArmy(&cast.knight->Army(), cast.knight, false);
        // Each call tells one bar about the other, so it takes two for both to know their partner.
        upper->Link(lower);
        lower->Link(upper);
        p.AddChild(toggle);
        p.AddChild(upper);
        p.AddChild(lower);
        // Half the width less 20 centres a button 40 wide: in a content 282 wide it starts at 141
        // - 20 = 121.
        p.Button(iRect(c.x + c.w / 2 - 20, c.y + c.h - 16, 40, 15), TXT_OK, DRC_OK, WIDF_DEFAULT);
    };
    // A stack of the guards on its way to an empty cell of the hero's army, which takes it (the green tint).
    stage.Drag(panel.OnScreen(iPoint(5 + 36 + 17, 20 + 17)), panel.OnScreen(iPoint(5 + 4 * 36 + 17, 56 + 14)), 200);
    // Drag sends no PenUp, so the stack is still held over the cell when the picture settles and
    // the army has not changed.
    panel.DoModal();
}

void ArtifactWidgets(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    iHeroArtifacts& gear = cast.knight->Artifacts();
    // The last number is the slot. Slots 0, 5 and 10 are filled and slot 6 stays free, as the
    // target of the drag below.
    gear.Equip(cast.Artifacts(), 1, 0);   // a helmet
    gear.Equip(cast.Artifacts(), 31, 5);  // a ring
    gear.Equip(cast.Artifacts(), 47, 10); // a charm
    // Seven artifacts for a list of five cells, so the backpack holds more than fits at once.
    for (uint16_t id : {30, 6, 45, 24, 50, 12, 39}) {
        gear.AddToBackpack(id);
    }
    // One drop list is handed to the worn slots and the backpack alike, so that an artifact can
    // pass between them. The view of the spoils is not given it.
    iArtDropList drops(cast.Artifacts());
    iDynArray<uint16_t> spoils;
    for (uint16_t id : {8, 22, 62}) {
        spoils.PushBack(id);
    }
    Panel panel(&mgr, 0, {228, 160}, 291);
    panel.build = [&](Panel& p, const iRect& c) {
        // Slots and their places, 34 apart in a row. The drag ends at (166 + 15, 20 + 12) = (181,
        // 32), inside the 30 by 28 cell of slot 6, so that cell and the pen have to move together.
        const struct
        {
            int32_t slot;
            iPoint at;
        } cells[] = {{0, {c.x + 30, c.y + 20}},  {1, {c.x + 64, c.y + 20}},  {2, {c.x + 98, c.y + 20}},
                     {5, {c.x + 132, c.y + 20}}, {6, {c.x + 166, c.y + 20}}, {10, {c.x + 30, c.y + 52}},
                     {11, {c.x + 64, c.y + 52}}, {8, {c.x + 98, c.y + 52}},  {9, {c.x + 132, c.y + 52}}};
        for (const auto& cell : cells) {
            // The id is 200 plus the slot, so slot 10 gets 210, well clear of the lists' 300 and
            // 301.
            auto* ctrl = new iArtCellCtrl(drops, &mgr, &p, cell.at, iSize(30, 28), 200 + uint32_t(cell.slot));
            ctrl->SetSlot(cast.knight, &gear.Slot(cell.slot));
            p.AddChild(ctrl);
        }
        auto* backpack = new iArtListCtrl(drops, &mgr, &p, iPoint(c.x + 21, c.y + 88), iSize(30, 28), 5,
                                          iArtListPager::cHorizontal, 300);
        backpack->SetBackpack(&gear.Backpack(), cast.knight);
        p.AddChild(backpack);
        p.AddChild(new iArtListView(&mgr, &p, cast.Artifacts(), &spoils, iPoint(c.x + 52, c.y + 124), iSize(30, 28), 3,
                                    iArtListPager::cHorizontal, 301));
    };
    // An artifact from the backpack over the free ring slot, which takes it.
    stage.Drag(panel.OnScreen(iPoint(21 + 16 + 15, 88 + 14)), panel.OnScreen(iPoint(166 + 15, 20 + 12)), 200);
    panel.DoModal();
}

// A tap-and-hold popup on a wandering monster: its picture and how many there are.
class MonsterPopup : public iInfoPopup
{
public:
    MonsterPopup(iViewMgr* viewMgr, int32_t type, int32_t count) : iInfoPopup(viewMgr, -1), m_type(type), m_count(count)
    {
    }
    // The picture fills rows 0 to 43 and the text rows 48 to 59, so a change to either in
    // DrawContent has to fit these 62 rows.
    iSize GetContentSize() const override { return {110, 62}; }
    void DrawContent(const iRect& content) override
    {
        iDib& screen = m_viewMgr->GetSurface();
        // Creature pictures follow one another from spr::CreatureRight, so the type serves as the
        // offset.
        DrawSpriteCentered(screen, spr::CreatureRight + m_type, iRect(content.x, content.y, content.w, 44),
                           cSpriteOpaque);
        const iRect line(content.x, content.y + 48, content.w, 12);
        gTextComposer.DrawText(style::SmallValue, screen, line.Point(), FormatArmySizeName(m_type, m_count, ACM_WORDS),
                               line, AlignCenter);
    }

private:
    int32_t m_type;
    int32_t m_count;
};

void InfoPopup(iViewMgr& mgr, Stage&, Cast&)
{
    mgr.ShowPopup(new MonsterPopup(&mgr, 18, 35), iPoint(200, 70), iRect(0, 0, 320, 240), PVF_BELOW | PVF_LEFT);
    // ShowPopup does not wait as DoModal does. The app's loop has to be run here, or the scene
    // would end before the popup was seen.
    mgr.GetApp().Run();
}

void Message(iViewMgr& mgr, Stage&, Cast&)
{
    // Two lookups: RumourText turns the rumour's number into a text number, and GameText fetches
    // that text.
    iMessageDlg(&mgr, GameText(713), GameText(RumourText(4)), 0, style::Title, style::Text).DoModal();
}

void PictureMessage(iViewMgr& mgr, Stage&, Cast&)
{
    iPictureMsgDlg(&mgr, u"", iString(GameText(166), GameText(PlayerColorText(0))), 166, 0).DoModal();
}

void Question(iViewMgr& mgr, Stage&, Cast&)
{
    // The answer is not read; the scene ends whichever button is chosen.
    iQuestionDlg(&mgr, u"", GameText(148), 0).DoModal();
}

void CreatureInfo(iViewMgr& mgr, Stage&, Cast& cast)
{
    iArmy& army = cast.knight->Army();
    // Slot 1 holds the 12 creatures of type 4 that Cast put there. An empty slot would leave the
    // dialog nothing to describe.
    iCreatureInfoDlg(&mgr, -1, &army[1], cast.knight->GetAllStats(), true, army.MoraleModifier()).DoModal();
}

void CreatureAbilities(iViewMgr& mgr, Stage&, Cast&)
{
    iCreatureAbilitiesDlg(&mgr, 40).DoModal();
}

void SplitArmy(iViewMgr& mgr, Stage&, Cast& cast)
{
    iArmy& army = cast.knight->Army();
    // Slot 0 holds 24 creatures and slot 2 is empty in Cast, so the dialog opens on a whole stack
    // and a free slot to split it into.
    iSplitArmyDlg dialog(&mgr, -1, &army[0], &army[2], 0);
    dialog.DoModal();
}

void ArtifactInfo(iViewMgr& mgr, Stage&, Cast& cast)
{
    iArtifactInfoDlg(&mgr, cast.Artifacts(), 14, cast.knight).DoModal();
}

void TreasureChest(iViewMgr& mgr, Stage&, Cast& cast)
{
    // The chest is made for the dialog alone and is not put in the cast's world, which has no map.
    const iMapItemChest chest({7, 7}, 1500);
    iTreasureChestDlg(&mgr, *cast.knight, chest).DoModal();
}

void GuardedObject(iViewMgr& mgr, Stage&, Cast&)
{
    // The stacks stand in slots 0, 2 and 4, so the dialog also meets empty slots between filled
    // ones.
    iArmy guards;
    guards.SetStack(0, 30, 26);
    guards.SetStack(2, 31, 8);
    guards.SetStack(4, 28, 120);
    iGuardedObjDlg(&mgr, u"Dragon Utopia", &guards, 0, ACM_WORDS).DoModal();
}

void MoraleLuck(iViewMgr& mgr, Stage&, Cast&)
{
    iMoraleLuckDlg(&mgr, false, 2, 0).DoModal();
}

void Necromancy(iViewMgr& mgr, Stage&, Cast&)
{
    iNecromancyDlg(&mgr, 5, 27, 14).DoModal();
}

void SpellInfo(iViewMgr& mgr, Stage&, Cast&)
{
    iSpellInfoDlg(&mgr, 12, 2, 0).DoModal();
}

void Surrender(iViewMgr& mgr, Stage&, Cast& cast)
{
    // The warlock is blue's hero, and this is the one scene here that uses him.
    iSurrenderDlg(&mgr, *cast.warlock, 2150).DoModal();
}

void EventMessage(iViewMgr& mgr, Stage&, Cast&)
{
    iTimedEvent event;
    event.message = u"Merchants from the eastern coast reach your lands and pay their tolls in goods.";
    event.resources[RES_GOLD] = 2500;
    event.resources[RES_WOOD] = 10;
    event.resources[RES_CRYSTAL] = 3;
    iEventMsgDlg(&mgr, 0, event).DoModal();
}

void CastleChoice(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    // A hero stands in the second castle; the player picks the third.
    cast.Hire(cast.red, 4, iPoint(11, 6));
    iCastleChoiceDlg dialog(&mgr, cast.red, GameText(46), 28);
    // The same sum as Panel::OnScreen, done by hand because this dialog is not a Panel.
    const iRect placed = AlignRect(dialog.GetSize(), iRect(0, 0, 320, 240), AlignCenter);
    // Rows are 26 high and start 20 below the content's top. The third has index 2, so 20 + 52 +
    // 13 = 85 is the middle of its height.
    const iPoint row(placed.x + iGameDlg::cMarginX + 40, placed.y + iGameDlg::cMarginY + 20 + 26 * 2 + 13);
    stage.PenDown(row, 200);
    // Released 60 ms later at the same point, which makes a tap and not a drag.
    stage.PenUp(row, 260);
    dialog.DoModal();
}

// Each entry is a name and a plain function pointer, so all scenes share one signature, even those
// that use neither stage nor cast. The names are listed in this order.
constexpr iScene<Cast> cScenes[] = {
    {"controls", Controls},
    {"army-bar", ArmyBar},
    {"artifact-widgets", ArtifactWidgets},
    {"info-popup", InfoPopup},
    {"message", Message},
    {"picture-message", PictureMessage},
    {"question", Question},
    {"creature-info", CreatureInfo},
    {"creature-abilities", CreatureAbilities},
    {"split-army", SplitArmy},
    {"artifact-info", ArtifactInfo},
    {"treasure-chest", TreasureChest},
    {"guarded-object", GuardedObject},
    {"morale-luck", MoraleLuck},
    {"necromancy", Necromancy},
    {"spell-info", SpellInfo},
    {"surrender", Surrender},
    {"event-message", EventMessage},
    {"castle-choice", CastleChoice},
};

} // namespace

std::vector<std::string> SceneNames()
{
    // The table's own names come first, then those of the kingdom scenes.
    std::vector<std::string> names = SceneNamesOf(cScenes);
    for (const std::string& name : KingdomSceneNames()) {
        names.push_back(name);
    }
    return names;
}

bool RunScene(const std::string& name, iViewMgr& mgr, Stage& stage, iGameData& data)
{
    // The || stops at the first runner that knows the name, so a name found in two tables would
    // run from the earlier one. A true result comes only after the scene has ended.
    return RunSceneOf(cScenes, name, mgr, stage, data) || RunCastleScene(name, mgr, stage, data) ||
           RunHeroScene(name, mgr, stage, data) || RunKingdomScene(name, mgr, stage, data);
}

} // namespace show
