// SPDX-License-Identifier: GPL-3.0-or-later
// The scenes: two heroes of the built game data on a small map of grass, grown as a player would meet them
// halfway through a game, and every screen and dialog that shows them.
#include "tools/dialogshow/HeroScenes.h"

#include "dialogs/iArmyFullDlg.h"
#include "dialogs/iCastSpellDlg.h"
#include "dialogs/iLeaveGuardsDlg.h"
#include "dialogs/iLevelUpDlg.h"
#include "dialogs/iRewardsDlg.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSkillInfoDlg.h"
#include "dialogs/iSpellBookCtrl.h"
#include "dialogs/iWitchHutDlg.h"
#include "dialogs/iWorldHost.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iHeroBottomBar.h"
#include "screens/iHeroSpellsPage.h"
#include "screens/iHeroView.h"
#include "screens/iMeetView.h"
#include "tools/dialogshow/SceneTable.h"
#include "tools/dialogshow/Stage.h"
#include "world/HeroLevels.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnTemplate.h"
#include "world/iOwnable.h"
#include "world/iPlayer.h"
#include "world/iReward.h"

#include <memory>

namespace show {

namespace {

// Builds a small game world with two prepared heroes and puts one hero screen or dialog on show,
// chosen by name. RunHeroScene hands the name and the scene table to RunSceneOf, and a scene
// function receives the view manager, the stage that plays pen input, and a Cast holding the
// world. Screens replace the main view through RunScreen, while dialogs run with DoModal. Both
// block, so pen steps are given to the stage beforehand, with the times at which they are due.
// Scenes may change the heroes of their Cast before showing them.
constexpr int32_t cGrass = 3;
constexpr uint16_t cWizard = 12; // hero templates of the built game data
constexpr uint16_t cKnight = 2;

// The world of the scenes, which the screens reach as the running game's.
class Cast final
{
public:
    // The order matters here: the game data is prepared before heroes are taken from it, the map
    // exists before heroes are placed on it, and the heroes are grown last, so the values set by
    // GrowWizard and GrowKnight come after whatever adding them and starting the turn did.
    explicit Cast(iGameData& data) : m_data(data)
    {
        uint32_t seed = 20240611;
        data.PrepareGame(seed);
        // Both clock functions return constants, so what the world reads from them does not change
        // between runs or while a scene is open.
        m_world.SetClock({[] { return 1u; }, [] { return 220'000'000u; }});
        m_world.InitMap(24, 24);
        // The bounds must match the InitMap call above; a smaller map would be written outside its
        // cells.
        for (int32_t y = 0; y < 24; ++y) {
            for (int32_t x = 0; x < 24; ++x) {
                m_world.At(x, y) = MakeCell(cGrass, cGrass, cGrass, cGrass);
            }
        }
        red = m_world.AddPlayer(PAT_ANY, 0, 0, PCT_HUMAN);
        wizard = m_world.AddHero(data.TakeHero(cWizard), red, iPoint(8, 8), 0, false);
        knight = m_world.AddHero(data.TakeHero(cKnight), red, iPoint(9, 8), 0, false);
        m_world.StartFirstTurn(0, true);
        red->SelectHero(*wizard);
        GrowWizard();
        GrowKnight();
    }
    // The world is emptied while the game data it refers to is still prepared, and only then is
    // the hero pool released, so no hero is left standing on the map at that point.
    ~Cast()
    {
        m_world.Clear();
        m_data.ReleaseHeroPool();
    }
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;

    iGameWorld& World() { return m_world; }
    const iArtifactMgr& Artifacts() const { return m_data.GetArtifacts(); }

    // Borrowed pointers into m_world, filled in by the constructor and not deleted here; they must
    // not be used once the world has been cleared.
    iPlayer* red = nullptr;
    iHero* wizard = nullptr;
    iHero* knight = nullptr;

private:
    void GrowWizard()
    {
        iHero& hero = *wizard;
        hero.SetName(u"Elowen");
        hero.AddExperience(7200);
        hero.Skills().Add(6, 1);  // advanced fire magic
        hero.Skills().Add(11, 0); // intelligence
        hero.Skills().Add(10, 0); // mysticism
        for (uint16_t spell : {2, 5, 15, 14, 19, 28, 22, 38, 36, 37, 43, 32, 10}) {
            hero.SpellBook().AddKnown(spell);
        }
        hero.SetSpellPoints(24);
        // Clearing first removes the troops the hero came with. Slots 2, 4 and 6 then stay empty,
        // and HeroMeeting relies on a free cell in this army.
        hero.Army().Clear();
        hero.Army().SetStack(0, 13, 14);
        hero.Army().SetStack(1, 14, 9);
        hero.Army().SetStack(3, 16, 3);
        hero.Army().SetStack(5, 12, 26);
        // Pairs of artifact number and the slot it is worn in: {20, 4} puts artifact 20 in slot 4.
        // No entry names slot 3, so nothing is equipped there.
        const struct
        {
            uint16_t artifact;
            int32_t slot;
        } worn[] = {{1, 0}, {6, 1}, {11, 2}, {20, 4}, {31, 5}, {33, 6}, {16, 7}, {38, 8}, {41, 9}, {45, 10}};
        for (const auto& item : worn) {
            hero.Artifacts().Equip(Artifacts(), item.artifact, item.slot);
        }
        for (uint16_t artifact : {30, 12, 50, 62, 24, 58}) {
            hero.Artifacts().AddToBackpack(artifact);
        }
    }
    void GrowKnight()
    {
        iHero& hero = *knight;
        hero.SetName(u"Sir Aldric");
        hero.AddExperience(2400);
        hero.Army().Clear();
        hero.Army().SetStack(0, 1, 24);
        hero.Army().SetStack(1, 4, 12);
        hero.Army().SetStack(2, 2, 8);
        hero.Artifacts().AddToBackpack(8);
        hero.Artifacts().AddToBackpack(22);
    }

    // Members are built in this order and destroyed in reverse: the world needs the data, and the
    // host needs the world, so moving a line would hand a constructor something not yet built.
    iGameData& m_data;
    iGameWorld m_world{m_data};
    iWorldHost m_host{m_world};
};

// A screen of the game in place of the backdrop, until the window closes.
void RunScreen(iViewMgr& mgr, iTopView& view)
{
    // The caller's view lives on its stack, so the previous main view is put back before
    // returning; otherwise the manager would keep a pointer to a destroyed view.
    iTopView* backdrop = mgr.GetMainView();
    mgr.SetMainView(&view);
    mgr.GetApp().Run();
    mgr.SetMainView(backdrop);
}

// Selects the tab as well as the page, so that the bottom bar and the content agree. The hero must
// already be set on the view.
void ShowHeroPage(iViewMgr& mgr, iHeroView& view, int32_t page)
{
    view.BottomBar().Tabs().SetSelected(page);
    view.ShowPage(page);
    RunScreen(mgr, view);
}

void HeroSkills(iViewMgr& mgr, Stage&, Cast& cast)
{
    iHeroView view(&mgr, GV_ADVENTURE);
    view.SetHero(cast.wizard);
    ShowHeroPage(mgr, view, iHeroView::cSkillsPage);
}

void HeroArtifacts(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    iHeroView view(&mgr, GV_ADVENTURE);
    view.SetHero(cast.wizard);
    // A ring from the backpack on its way to the empty misc slot under the charm.
    stage.Drag(iPoint(57 + 10 + 15, 22 + 10 + 15 + 14), iPoint(57 + 92 + 15, 22 + 101 + 14), 200);
    ShowHeroPage(mgr, view, iHeroView::cArtifactsPage);
}

// The spells page on a tab, with a spell of the list chosen: a damage spell, which says what it does.
void SpellBook(iViewMgr& mgr, Stage& stage, Cast& cast, int32_t tab)
{
    // One row per tab, counted from 0, so the tab must lie between 0 and 4.
    constexpr int32_t cChosenRow[] = {6, 1, 0, 1, 2};
    cast.wizard->SetSpellBookPage(tab);
    iHeroView view(&mgr, GV_ADVENTURE);
    view.SetHero(cast.wizard);
    const iRect list = view.Page(iHeroView::cSpellsPage).GetScreenRect();
    // Rows are 15 pixels high below an 8 pixel margin, and 7 more reaches the middle of one. On
    // tab 1 the chosen row is 1, so the pen lands at list.y + 8 + 15 + 7 = list.y + 30.
    const iPoint row(list.x + 5 + 40, list.y + 8 + 15 * cChosenRow[tab] + 7);
    stage.PenDown(row, 200);
    stage.PenUp(row, 260);
    ShowHeroPage(mgr, view, iHeroView::cSpellsPage);
}

void HeroSpells(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    SpellBook(mgr, stage, cast, iSpellBookCtrl::cAllSchoolsTab);
}

void SpellBookAir(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    SpellBook(mgr, stage, cast, 1);
}

void SpellBookEarth(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    SpellBook(mgr, stage, cast, 2);
}

void SpellBookFire(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    SpellBook(mgr, stage, cast, 3);
}

void SpellBookWater(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    SpellBook(mgr, stage, cast, 4);
}

// The drag runs from (65, 199) to (107, 87). With cells 42 pixels wide starting at x = 3, that is
// from column 1 to column 2, and slot 2 of the wizard's army is one that GrowWizard leaves empty.
void HeroMeeting(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    iMeetView view(&mgr);
    view.SetHeroes(cast.wizard, cast.knight);
    // A stack of the knight's on its way up to an empty cell of the wizard's army.
    stage.Drag(iPoint(3 + 42 + 20, 110 + 71 + 18), iPoint(3 + 2 * 42 + 20, 71 + 16), 200);
    RunScreen(mgr, view);
}

void LevelUp(iViewMgr& mgr, Stage&, Cast& cast)
{
    // An offer as the knight's next level makes it.
    iLevelUpDlg dialog(&mgr, *cast.knight,
                       DrawLevelUpOffer(cast.World().Random(), cast.knight->GetClass(), cast.knight->Skills()));
    dialog.DoModal();
}

void LevelUpLearned(iViewMgr& mgr, Stage&, Cast& cast)
{
    // Skill 6 is the fire magic that GrowWizard added at level 1, so this scene depends on that
    // line staying as it is.
    iLevelUpDlg dialog(&mgr, *cast.wizard, iLevelUpOffer{2, 6, -1}); // advanced fire magic becomes expert
    dialog.DoModal();
}

void SkillInfo(iViewMgr& mgr, Stage&, Cast&)
{
    iSkillInfoDlg dialog(&mgr, 16, 1, 0);
    dialog.DoModal();
}

void WitchHut(iViewMgr& mgr, Stage&, Cast&)
{
    iWitchHutDlg dialog(&mgr, 14, 0);
    dialog.DoModal();
}

void Rewards(iViewMgr& mgr, Stage&, Cast& cast)
{
    // An entry gives the kind, then which one, then the amount: 12 creatures of type 8, or 1500 of
    // the resource gold. Experience and morale have nothing to choose between and pass 0 in the
    // middle.
    iDynArray<iReward> rewards;
    for (const iReward& reward :
         {iReward{RIT_RESOURCE, RES_GOLD, 1500}, iReward{RIT_EXPERIENCE, 0, 2000}, iReward{RIT_ARTIFACT, 47, 0},
          iReward{RIT_MORALE, 0, 1}, iReward{RIT_CREATURES, 8, 12}}) {
        rewards.PushBack(reward);
    }
    iRewardsDlg dialog(&mgr, u"Warriors' Tomb",
                       u"Your hero lays the fallen to rest. Their spirits leave gold and a wand behind, and a band "
                       u"of wolf riders swears to follow you.",
                       *cast.knight, rewards, cast.Artifacts());
    dialog.DoModal();
}

void ArmyFull(iViewMgr& mgr, Stage&, Cast& cast)
{
    // Overwrites the knight's army so that seven slots are taken, from type 0 with 5 creatures up
    // to type 18 with 29. The types are multiples of 3, so the offered type 22 matches none of
    // them and cannot simply join a stack.
    for (int32_t slot = 0; slot < 7; ++slot) {
        cast.knight->Army().SetStack(slot, slot * 3, 5 + slot * 4);
    }
    iArmyFullDlg dialog(&mgr, *cast.knight, iArmyStack{22, 15});
    dialog.DoModal();
}

void LeaveGuards(iViewMgr& mgr, Stage&, Cast& cast)
{
    // The mine belongs to this function and is not added to the world. It is declared before the
    // dialog, so it outlives the dialog that refers to it.
    std::unique_ptr<iOwnable> mine = cast.World().GetData().GetOwnTemplate(0)->CreateInstance(iPoint(12, 12));
    mine->Guards().SetStack(0, 1, 10);
    mine->Guards().SetStack(2, 4, 3);
    iLeaveGuardsDlg dialog(&mgr, *cast.knight, *mine);
    dialog.DoModal();
}

void SpellCast(iViewMgr& mgr, Stage& stage, Cast& cast)
{
    iCastSpellDlg dialog(&mgr, *cast.wizard, CSM_BATTLE);
    // The dialog is not open yet, so its place is worked out by centring its size on the 320 x 240
    // screen. The row offset counts from 0, which makes the seventh spell 15 * 6 pixels below the
    // first.
    const iRect placed = AlignRect(dialog.GetSize(), iRect(0, 0, 320, 240), AlignCenter);
    // Lightning Bolt, seventh in the list.
    const iPoint row(placed.x + iGameDlg::cMarginX + 5 + 40, placed.y + iGameDlg::cMarginY + 30 + 15 * 6 + 7);
    stage.PenDown(row, 200);
    stage.PenUp(row, 260);
    dialog.DoModal();
}

// Both the list of names and the lookup read this table, so a new scene needs only its function
// and a row here. Two names, hero-spells and spell-book-all, lead to the same function.
constexpr iScene<Cast> cScenes[] = {
    {"hero-skills", HeroSkills},
    {"hero-artifacts", HeroArtifacts},
    {"hero-spells", HeroSpells},
    {"hero-meeting", HeroMeeting},
    {"spell-book-all", HeroSpells},
    {"spell-book-air", SpellBookAir},
    {"spell-book-earth", SpellBookEarth},
    {"spell-book-fire", SpellBookFire},
    {"spell-book-water", SpellBookWater},
    {"spell-cast", SpellCast},
    {"level-up", LevelUp},
    {"level-up-learned", LevelUpLearned},
    {"skill-info", SkillInfo},
    {"witch-hut", WitchHut},
    {"rewards", Rewards},
    {"army-full", ArmyFull},
    {"leave-guards", LeaveGuards},
};

} // namespace

std::vector<std::string> HeroSceneNames()
{
    return SceneNamesOf(cScenes);
}

bool RunHeroScene(const std::string& name, iViewMgr& mgr, Stage& stage, iGameData& data)
{
    return RunSceneOf(cScenes, name, mgr, stage, data);
}

} // namespace show
