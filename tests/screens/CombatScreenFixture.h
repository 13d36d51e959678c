// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's tests: the dialog tests' headless application and media, a small world of the built game
// data with two players, their heroes and castles, a game host that shows the combat view, and an interactive
// battle between them played by pen events and the screen's clock.
#pragma once

#include "combat/iBattle.h"
#include "combat/iBattleGroup.h"
#include "combat/iCastleFort.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/iWorldHost.h"
#include "screens/CombatLayout.h"
#include "screens/iCombatToolbar.h"
#include "screens/iCombatView.h"
#include "screens/iInteractiveBattle.h"
#include "shell/iSettings.h"
#include "world/TestArmy.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameSink.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace combatscreen {

enum Creature : int32_t
{
    PEASANT = 0,
    ARCHER = 1,
    PIKEMAN = 2,
    CAVALRY = 4,
    GOBLIN = 6,
    WOLF = 8,
    TROLL = 10,
    MAGE = 16,
    GRIFFIN = 20,
    PHOENIX = 29,
    SKELETON = 30,
};

inline constexpr int32_t cGrass = 3;
inline constexpr int32_t cMapSize = 20;
inline constexpr int32_t cTenthOfASecond = 6554; // 16.16

// Shows the combat view as the game object does: a switch to view 2 makes it, the return retires it, and a
// retired view goes later, never inside its own code.
class CombatHost final : public iWorldHost
{
public:
    CombatHost(iViewMgr& mgr, iGameWorld& world) : iWorldHost(world), m_mgr(mgr) {}
    ~CombatHost() override { DeleteRetired(); }

    void SwitchView(int32_t view) override
    {
        switches.push_back(view);
        if (view == GV_COMBAT && !screen) {
            screen = new iCombatView(&m_mgr);
            m_mgr.SetMainView(screen);
            current = GV_COMBAT;
        }
    }
    void ReturnFromView(int32_t view) override
    {
        returns.push_back(view);
        if (view == GV_COMBAT && screen) {
            m_mgr.SetMainView(nullptr);
            screen->SetVisible(false);
            retired.push_back(screen);
            screen = nullptr;
            current = GV_ADVENTURE;
        }
    }
    int32_t GetCurrentView() const override { return current; }

    void DeleteRetired()
    {
        for (iCombatView* view : retired) {
            delete view;
        }
        retired.clear();
    }

    iCombatView* screen = nullptr;
    std::vector<iCombatView*> retired;
    std::vector<int32_t> switches;
    std::vector<int32_t> returns;
    int32_t current = GV_ADVENTURE;

private:
    iViewMgr& m_mgr;
};

// What the world asks of the game during and after a battle.
struct CombatSink : iGameSink
{
    void PlaySound(int32_t sound) override { sounds.push_back(sound); }
    void ShowCapturedArtifacts(iHero&, const iDynArray<uint16_t>& artifacts) override
    {
        captured += static_cast<int32_t>(artifacts.GetSize());
    }
    std::vector<int32_t> sounds;
    int32_t captured = 0;
};

class CombatScreenTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        world.SetSink(&worldSink);
        world.InitMap(cMapSize, cMapSize);
        for (int32_t y = 0; y < cMapSize; ++y)
            for (int32_t x = 0; x < cMapSize; ++x)
                world.At(x, y) = MakeCell(cGrass, cGrass, cGrass, cGrass);
        uint32_t seed = 7;
        BuiltGameData().PrepareGame(seed);
        world.Random() = 4242;
        gSettings.Set(iSettings::CombatSpeed, 2);
        gSettings.Set(iSettings::ShowCombatGrid, 1);
        gSettings.Set(iSettings::QuickCombat, 0);
        gSettings.SetKey(iSettings::HelpMode, KEY_START);
        red = world.AddPlayer(PAT_ANY, 0, 0, PCT_HUMAN);
        blue = world.AddPlayer(PAT_ANY, 1, 1, PCT_COMPUTER);
    }
    void TearDown() override
    {
        Abandon();
        world.Clear();
        BuiltGameData().ReleaseHeroPool();
        DialogTest::TearDown();
    }

    // A hero of the player on the cell, with the army; its morale and luck stay 0 when the army has two
    // factions, so no roll changes a turn.
    iHero& HeroOf(iPlayer& player, iPoint cell, const iArmy& army)
    {
        iHero* hero = world.AddHero(BuiltGameData().TakeHero(nextHero++), &player, cell, 0, false);
        hero->Army() = army;
        return *hero;
    }
    iCastle& CastleOf(iPlayer* player, iPoint cell, std::initializer_list<int32_t> buildings = {})
    {
        const iCastleTemplate* large = nullptr;
        for (uint32_t i = 0; const iCastleTemplate* tmpl = BuiltGameData().GetCastleTemplate(i); ++i)
            if (!large && tmpl->GetSize() == 3)
                large = tmpl;
        auto* castle = new iCastle(*large, cell, u"Harrowgate", false, world);
        castle->SetOwner(player);
        world.AddCastle(castle);
        for (int32_t id : buildings)
            castle->Buildings().Find(id)->SetState(BS_BUILT);
        return *castle;
    }

    // The battle begins on the combat screen, as the game's launcher begins it.
    void Fight(const iBattleInfo& info)
    {
        controller = std::make_unique<iInteractiveBattle>(mgr);
        controller->Start(info);
    }
    // A battle not fought to its end goes with its sides, as the game drops one when its game ends.
    void Abandon()
    {
        if (controller && !controller->HasEnded()) {
            iBattleInfo sides = Battle().Sides();
            controller.reset();
            sides.DeleteSides();
        }
        controller.reset();
        if (host.screen) {
            host.ReturnFromView(GV_COMBAT);
        }
        host.DeleteRetired();
    }
    iCombatView& Screen()
    {
        EXPECT_NE(host.screen, nullptr);
        return *host.screen;
    }
    iBattle& Battle() { return controller->Battle(); }
    iBattleGroup& Attacker(uint32_t i) { return *Battle().Attackers().Groups()[i]; }
    iBattleGroup& Defender(uint32_t i) { return *Battle().Defenders().Groups()[i]; }
    iBattleGroup* Acting() { return Battle().ActingGroup(); }
    bool Ended() const { return controller && controller->HasEnded(); }

    // Runs the screen's clock in tenths of a second until the player has the turn (or the battle ended), at
    // most the seconds given.
    void PlayUntilInput(int32_t seconds = 60)
    {
        for (int32_t i = 0; i < 10 * seconds && host.screen; ++i) {
            if (host.screen->IsInputEnabled() && !host.screen->IsAnimating() && !Battle().CurrentAction())
                return;
            host.screen->Process(cTenthOfASecond);
        }
    }
    // Plays every queued action to the end, the result dialog included.
    void PlayOut(int32_t seconds = 120)
    {
        for (int32_t i = 0; i < 10 * seconds && host.screen && !Ended(); ++i)
            host.screen->Process(cTenthOfASecond);
    }

    // Pen events straight into the view manager, at a point or at the middle of a cell.
    static iPoint CellPoint(iPoint cell)
    {
        const iPoint box = combatlayout::CellBox(cell);
        return {box.x + 10, box.y + 9};
    }
    void Press(iPoint p) { Down(p.x, p.y); }
    void Slide(iPoint p) { Move(p.x, p.y); }
    void Release(iPoint p) { Up(p.x, p.y); }
    void TapCell(iPoint cell)
    {
        Press(CellPoint(cell));
        Release(CellPoint(cell));
    }
    // A tap on a tool bar control by its command id.
    void TapToolbar(uint32_t id)
    {
        iWidget* control = Screen().GetToolbar()->GetChildById(id);
        ASSERT_NE(control, nullptr);
        const iRect r = control->GetScreenRect();
        Tap(r.x + r.w / 2, r.y + r.h / 2);
    }
    bool ToolbarEnabled(uint32_t id)
    {
        iWidget* control = Screen().GetToolbar()->GetChildById(id);
        return control && control->IsEnabledInTree();
    }

    iGameWorld world{BuiltGameData()};
    CombatSink worldSink;
    CombatHost host{mgr, world};
    iPlayer* red = nullptr;
    iPlayer* blue = nullptr;
    uint16_t nextHero = 0;
    std::unique_ptr<iInteractiveBattle> controller;
};

} // namespace combatscreen
