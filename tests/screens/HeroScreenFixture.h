// SPDX-License-Identifier: GPL-3.0-or-later
// The hero and meeting screen tests' common ground: the dialog tests' headless application, a world on the
// built game data with a map of grass, players and heroes from the hero pool, a game host that records the
// view switches the screens ask for, and a sink that answers the world's questions as the game object does.
#pragma once

#include "dialogs/DialogFixture.h"
#include "dialogs/HeroEventDialogs.h"
#include "dialogs/iArmySlotBar.h"
#include "dialogs/iWorldHost.h"
#include "screens/iHeroView.h"
#include "world/iGameSink.h"

#include <string>
#include <vector>

namespace herotest {

inline constexpr int32_t cGrass = 3;

// Records the switches; the test makes and deletes the views itself.
class Host final : public iWorldHost
{
public:
    using iWorldHost::iWorldHost;

    void SwitchView(int32_t view) override { switches.push_back(view); }
    void ReturnFromView(int32_t view) override { returns.push_back(view); }

    std::vector<int32_t> switches;
    std::vector<int32_t> returns;
};

// What the game object does for these screens: the hero dialogs, and the hero screen kept on the current
// hero.
class Sink final : public iGameSink
{
public:
    Sink(iViewMgr& mgr, Host& host) : m_mgr(mgr), m_host(host) {}

    iHeroView* heroView = nullptr; // the hero screen while it is current
    std::vector<std::string> messages;

    int32_t ChooseLevelUpSkill(iHero& hero, const iLevelUpOffer& offer) override
    {
        return ChooseLevelUpSkillDlg(&m_mgr, hero, offer);
    }
    void ShowRewards(const iString& title, const iString& text, iHero& hero, const iDynArray<iReward>& rewards) override
    {
        ShowRewardsDlg(&m_mgr, title, text, hero, rewards, m_host.World().GetData().GetArtifacts());
    }
    void ShowWitchHut(int32_t skill, int32_t frameColour) override { ShowWitchHutDlg(&m_mgr, skill, frameColour); }
    void MakeRoomInArmy(iHero& hero, const iArmyStack& offered) override { MakeRoomInArmyDlg(&m_mgr, hero, offered); }
    void LeaveGuards(iHero& hero, iOwnable& construction) override { LeaveGuardsDlg(&m_mgr, hero, construction); }
    void ShowMessage(const iString&, const iString& text, int32_t) override { messages.push_back(text.ToUtf8()); }
    void FocusHero(iHero& hero) override
    {
        if (heroView && hero.GetOwner() == m_host.World().GetActivePlayer()) {
            heroView->SetHero(&hero);
        }
    }
    void OnHeroRemoved(iHero&) override
    {
        const iPlayer* active = m_host.World().GetActivePlayer();
        if (heroView && !(active && active->GetCurHero())) {
            m_host.ReturnFromView(GV_HERO);
        }
    }

private:
    iViewMgr& m_mgr;
    Host& m_host;
};

class HeroScreenTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        uint32_t seed = 7;
        data.PrepareGame(seed);
        world.SetClock({[] { return 1u; }, [] { return 220'000'000u; }});
        world.InitMap(24, 24);
        for (int32_t y = 0; y < 24; ++y) {
            for (int32_t x = 0; x < 24; ++x) {
                world.At(x, y) = MakeCell(cGrass, cGrass, cGrass, cGrass);
            }
        }
        world.SetSink(&gameSink);
        red = world.AddPlayer(PAT_ANY, 0, 0, PCT_HUMAN);
        blue = world.AddPlayer(PAT_ANY, 2, 3, PCT_COMPUTER);
    }
    void TearDown() override
    {
        world.SetSink(nullptr);
        world.Clear();
        data.ReleaseHeroPool();
        DialogTest::TearDown();
    }

    // A hero of the built game data's pool on the map for the player.
    iHero& AddHero(iPlayer* owner, uint16_t templateIndex, iPoint cell)
    {
        return *world.AddHero(data.TakeHero(templateIndex), owner, cell, 0, false);
    }
    // The game starts with the red player's turn: red is current and at the device.
    void Start() { world.StartFirstTurn(0, true); }

    // Composes the main view (and anything over it) into the back buffer.
    void Compose()
    {
        iRect repainted;
        mgr.Compose(repainted);
    }
    static iPoint Centre(const iWidget& widget)
    {
        const iRect r = widget.GetScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static iPoint CellCentre(const iArmySlotBar& bar, int32_t cell)
    {
        const iRect r = bar.CellRect(cell);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Presses, moves past the drag threshold, goes to the point and releases there, at once.
    void Drag(iPoint from, iPoint to)
    {
        Down(from.x, from.y);
        Move(from.x + 8, from.y);
        Move(to.x, to.y);
        Up(to.x, to.y);
    }
    // An army bar of the top dialog.
    iArmySlotBar& ModalBar(uint32_t id) { return *static_cast<iArmySlotBar*>(mgr.TopModal()->GetChildById(id)); }

    iGameData& data = BuiltGameData();
    iGameWorld world{data};
    Host host{world};
    Sink gameSink{mgr, host}; // the world's, beside the application's sink of the widget tests
    iPlayer* red = nullptr;
    iPlayer* blue = nullptr;
};

} // namespace herotest
