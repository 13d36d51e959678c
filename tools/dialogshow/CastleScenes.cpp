// SPDX-License-Identifier: GPL-3.0-or-later
// The castle scenes: the kingdoms, their castles in a typical state of play, and the taps that bring each
// page to what a player would see.
#include "tools/dialogshow/CastleScenes.h"

#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iWorldHost.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iBuildingListBox.h"
#include "screens/iCastleBottomBar.h"
#include "screens/iCastleView.h"
#include "screens/iConstructPage.h"
#include "screens/iMarketPage.h"
#include "screens/iTradeCtrl.h"
#include "screens/iTradeResButton.h"
#include "tools/dialogshow/Stage.h"
#include "world/iBuildingList.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <functional>
#include <memory>

namespace show {

namespace {

constexpr const char* cNationNames[NATION_COUNT] = {"citadel", "stronghold", "tower",
                                                    "dungeon", "fortress",   "necropolis"};

// Per nation: the buildings a castle has after a week or two of play, and the building the construction
// scene selects (one whose prerequisites are still missing).
struct iNationPlan
{
    std::initializer_list<int32_t> built;
    int32_t selected;
};

const iNationPlan cPlans[NATION_COUNT] = {
    {{42, 0, 1, 36, 43}, 4},        // Citadel: the Jousting Arena needs the Guardhouse and Barracks
    {{42, 6, 7, 36}, 10},           // Stronghold: the Troll Bridge needs the Ogre fort
    {{42, 12, 13, 36, 37, 43}, 17}, // Tower: the Cloud Castle
    {{42, 18, 19, 36}, 23},         // Dungeon: the Dragon Cave needs much
    {{42, 24, 25, 36, 43}, 29},     // Fortress: the Red Tower
    {{42, 30, 31, 36}, 35},         // Necropolis: the Laboratory
};

// Four kingdoms: red, the human at the device, owns a castle of every nation; blue, green and purple are
// computer players with a castle or heroes of their own, for the tavern's ranking.
class Kingdoms
{
public:
    explicit Kingdoms(iGameData& data) : m_data(data), world(data)
    {
        world.InitMap(48, 24);
        data.PrepareGame(world.Random());
        red = world.AddPlayer(PAT_ANY, 0, NATION_CITADEL + 1, PCT_HUMAN);
        iPlayer* blue = world.AddPlayer(PAT_ANY, 1, NATION_DUNGEON + 1, PCT_COMPUTER);
        iPlayer* green = world.AddPlayer(PAT_ANY, 2, NATION_FORTRESS + 1, PCT_COMPUTER);
        iPlayer* purple = world.AddPlayer(PAT_ANY, 5, NATION_STRONGHOLD + 1, PCT_COMPUTER);
        red->Resources() = {{14750, 18, 22, 7, 4, 11, 3}};
        blue->Resources() = {{21000, 30, 30, 12, 12, 12, 12}};
        green->Resources() = {{6000, 8, 12, 2, 5, 3, 4}};
        purple->Resources() = {{9000, 15, 9, 4, 2, 6, 7}};
        for (int32_t nation = 0; nation < NATION_COUNT; ++nation) {
            castles[nation] = &AddCastle(red, nation, iPoint(4 + 7 * nation, 6));
            for (int32_t building : cPlans[nation].built) {
                castles[nation]->Buildings().Find(building)->Build();
            }
        }
        AddCastle(blue, NATION_DUNGEON, iPoint(6, 16));
        Hire(*blue, NATION_DUNGEON, iPoint(12, 18));
        Hire(*green, NATION_FORTRESS, iPoint(20, 18));
        Hire(*green, NATION_FORTRESS, iPoint(24, 18));
        Hire(*purple, NATION_STRONGHOLD, iPoint(30, 18));
        world.StartFirstTurn(0, true);
    }
    ~Kingdoms() { world.Clear(); }
    Kingdoms(const Kingdoms&) = delete;
    Kingdoms& operator=(const Kingdoms&) = delete;

    // The castle of the page scenes: a Tower with four dwellings, three guild levels, the tavern and the
    // marketplace, and with a visitor a wizard in it (who keeps the tavern from hiring).
    iCastle& ShowCastle(bool visitor = true)
    {
        iCastle& tower = *castles[NATION_TOWER];
        for (int32_t building : {14, 15, 38, 39}) {
            tower.Buildings().Find(building)->Build();
        }
        tower.Garrison().SetStack(0, 12, 34);
        tower.Garrison().SetStack(1, 13, 12);
        tower.Garrison().SetStack(4, 14, 5);
        if (visitor) {
            iHero& hero = Hire(*red, NATION_TOWER, tower.GetPos());
            hero.Army().Clear();
            hero.Army().SetStack(0, 15, 4);
            hero.Army().SetStack(2, 12, 20);
        }
        red->NewTavernHero(nullptr);
        Focus(tower);
        return tower;
    }

    void Focus(iCastle& castle)
    {
        red->SelectCastle(castle);
        castle.UpdateBuildStates();
    }

    iCastle* castles[NATION_COUNT] = {};
    iPlayer* red = nullptr;

private:
    iCastle& AddCastle(iPlayer* owner, int32_t nation, iPoint cell)
    {
        // Six templates a nation: sizes 1 to 3, two orientations each; the large castles have every building.
        auto* castle = new iCastle(*m_data.GetCastleTemplate(uint32_t(6 * nation + 4)), cell, u"", false, world);
        castle->SetOwner(owner);
        world.AddCastle(castle);
        return *castle;
    }

    iHero& Hire(iPlayer& owner, int32_t heroClass, iPoint cell)
    {
        const uint16_t id = m_data.PickRandomHero(1u << heroClass, world.Random());
        return *world.AddHero(m_data.TakeHero(id), &owner, cell, 0, false);
    }

    iGameData& m_data;

public:
    iGameWorld world;
};

iPoint Centre(const iWidget& widget)
{
    const iRect r = widget.GetScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

void Tap(Stage& stage, iPoint point, uint32_t at)
{
    stage.PenDown(point, at);
    stage.PenUp(point, at + 60);
}

// Taps the page's tab, as a player does.
void OpenPage(Stage& stage, iCastleView& view, int32_t page, uint32_t at)
{
    const iRect tabs = view.BottomBar().PageTabs().GetScreenRect();
    Tap(stage, iPoint(tabs.x + tabs.w * (2 * page + 1) / (2 * iCastleView::PAGE_COUNT), tabs.y + tabs.h / 2), at);
}

using SceneFunction = std::function<void(iCastleView&, Stage&, Kingdoms&)>;

void Construct(int32_t nation, iCastleView& view, Stage&, Kingdoms& kingdoms)
{
    kingdoms.Focus(*kingdoms.castles[nation]);
    view.SetCastle(kingdoms.castles[nation]);
    iBuildingListBox& list = static_cast<iConstructPage&>(view.GetPage(iCastleView::PAGE_CONSTRUCT)).List();
    const iBuildingList& buildings = kingdoms.castles[nation]->Buildings();
    for (uint32_t row = 0; row < buildings.GetCount(); ++row) {
        if (buildings.At(row)->GetId() == cPlans[nation].selected) {
            list.Select(int32_t(row), true);
        }
    }
}

void Recruit(iCastleView& view, Stage& stage, Kingdoms& kingdoms)
{
    view.SetCastle(&kingdoms.ShowCastle());
    OpenPage(stage, view, iCastleView::PAGE_RECRUIT, 200);
}

void RecruitDialog(iCastleView& view, Stage& stage, Kingdoms& kingdoms)
{
    Recruit(view, stage, kingdoms);
    // The second dwelling, then the maximum button of the dialog, which opens centred on the screen: 240 x 158
    // with its content 10 pixels in from the left and 14 from the top, the button 65 pixels left of the
    // content's centre and 21 above its bottom.
    Tap(stage, iPoint(160, 37 + 26), 500);
    const iPoint dialog((320 - 240) / 2, (240 - 158) / 2);
    Tap(stage, iPoint(dialog.x + 10 + 110 - 65 + 20, dialog.y + 14 + 130 - 21 + 7), 900);
}

void Guild(iCastleView& view, Stage& stage, Kingdoms& kingdoms)
{
    view.SetCastle(&kingdoms.ShowCastle());
    OpenPage(stage, view, iCastleView::PAGE_MAGE_GUILD, 200);
}

void Market(iCastleView& view, Stage& stage, Kingdoms& kingdoms)
{
    view.SetCastle(&kingdoms.ShowCastle());
    OpenPage(stage, view, iCastleView::PAGE_MARKET, 200);
    // Wood for gems, as many lots as the kingdom's wood pays for.
    iTradeCtrl& trade = static_cast<iMarketPage&>(view.GetPage(iCastleView::PAGE_MARKET)).Trade();
    Tap(stage, Centre(trade.GiveButton(RES_WOOD)), 500);
    Tap(stage, Centre(trade.GetButton(RES_GEMS)), 700);
    Tap(stage, Centre(trade.MaximumButton()), 900);
}

void Tavern(iCastleView& view, Stage& stage, Kingdoms& kingdoms)
{
    view.SetCastle(&kingdoms.ShowCastle(false));
    OpenPage(stage, view, iCastleView::PAGE_TAVERN, 200);
}

} // namespace

std::vector<std::string> CastleSceneNames()
{
    std::vector<std::string> names;
    for (const char* nation : cNationNames) {
        names.push_back(std::string("castle-construct-") + nation);
    }
    for (const char* page :
         {"castle-recruit", "castle-recruit-dialog", "castle-guild", "castle-market", "castle-tavern"}) {
        names.emplace_back(page);
    }
    return names;
}

bool RunCastleScene(const std::string& name, iViewMgr& mgr, Stage& stage, iGameData& data)
{
    SceneFunction scene;
    for (int32_t nation = 0; nation < NATION_COUNT; ++nation) {
        if (name == std::string("castle-construct-") + cNationNames[nation]) {
            scene = [nation](iCastleView& view, Stage& s, Kingdoms& k) { Construct(nation, view, s, k); };
        }
    }
    const std::pair<const char*, SceneFunction> pages[] = {
        {"castle-recruit", Recruit}, {"castle-recruit-dialog", RecruitDialog},
        {"castle-guild", Guild},     {"castle-market", Market},
        {"castle-tavern", Tavern},
    };
    for (const auto& [pageName, function] : pages) {
        if (name == pageName) {
            scene = function;
        }
    }
    if (!scene) {
        return false;
    }
    Kingdoms kingdoms(data);
    iWorldHost host(kingdoms.world);
    iTopView* backdrop = mgr.GetMainView();
    {
        iCastleView view(&mgr);
        mgr.SetMainView(&view);
        scene(view, stage, kingdoms);
        mgr.GetApp().Run();
        mgr.SetMainView(backdrop);
    }
    return true;
}

} // namespace show
