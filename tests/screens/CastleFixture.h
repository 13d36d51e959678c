// SPDX-License-Identifier: GPL-3.0-or-later
// The castle screen tests' common ground: a world on a small map of the built game data with two kingdoms, the
// screen tests' recording game host, the castle screen as the main view, and frames composed on demand.
#pragma once

#include "ScreenFixture.h"

#include "kdmlib/iInput.h"
#include "screens/iCastleView.h"
#include "world/iBuildingList.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <memory>

class CastleTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        BuiltGameData().PrepareGame(world.Random());
        ASSERT_TRUE(world.InitMap(48, 24));
        red = world.AddPlayer(PAT_ANY, 0, NATION_CITADEL + 1, PCT_HUMAN);
        blue = world.AddPlayer(PAT_ANY, 1, NATION_TOWER + 1, PCT_COMPUTER);
        SetGameHost(&host);
    }
    void TearDown() override
    {
        if (m_view) {
            mgr.SetMainView(nullptr);
            m_view.reset();
        }
        SetGameHost(nullptr);
        world.Clear();
        BuiltGameData().ReleaseHeroPool();
        DialogTest::TearDown();
    }

    // A castle of the nation and size (1 to 3) for the owner, its entrance at the cell; its buildings built as
    // play builds them, unpaid.
    iCastle& AddCastle(iPlayer* owner, int32_t nation, int32_t size, iPoint cell,
                       std::initializer_list<int32_t> built = {}, const char16_t* name = u"Keep")
    {
        const iCastleTemplate& tmpl = *BuiltGameData().GetCastleTemplate(uint32_t(6 * nation + 2 * (size - 1)));
        auto* castle = new iCastle(tmpl, cell, name, false, world);
        castle->SetOwner(owner);
        world.AddCastle(castle);
        Build(*castle, built);
        return *castle;
    }
    static void Build(iCastle& castle, std::initializer_list<int32_t> ids)
    {
        for (int32_t id : ids) {
            iBuilding* building = castle.Buildings().Find(id);
            ASSERT_NE(building, nullptr) << id;
            building->Build();
        }
        castle.UpdateBuildStates();
    }
    // A pool hero of the class for the owner at the cell (a castle's entrance puts it in the castle).
    iHero& AddHero(iPlayer& owner, int32_t heroClass, iPoint cell)
    {
        iGameData& data = BuiltGameData();
        const uint16_t id = data.PickRandomHero(1u << heroClass, world.Random());
        return *world.AddHero(data.TakeHero(id), &owner, cell, 0, false);
    }
    // The building's index in the castle's list.
    static int32_t IndexOf(const iCastle& castle, int32_t id)
    {
        const iBuildingList& list = castle.Buildings();
        for (uint32_t i = 0; i < list.GetCount(); ++i) {
            if (list.At(i)->GetId() == id) {
                return int32_t(i);
            }
        }
        return -1;
    }

    // The castle screen of the current player's current castle, as the main view.
    iCastleView& OpenView()
    {
        world.SetCurPlayer(red);
        m_view = std::make_unique<iCastleView>(&mgr);
        mgr.SetMainView(m_view.get());
        return *m_view;
    }
    iCastleView& View() const { return *m_view; }
    template <class Page> Page& PageOf(int32_t page) const { return static_cast<Page&>(m_view->GetPage(page)); }

    void KeyDown(int32_t key) { Key(EVT_KEY_DOWN, key); }
    void Frame()
    {
        iRect repainted;
        mgr.Compose(repainted);
    }

    iGameWorld world{BuiltGameData()};
    TestHost host{world};
    iPlayer* red = nullptr;
    iPlayer* blue = nullptr;

private:
    std::unique_ptr<iCastleView> m_view;
};
