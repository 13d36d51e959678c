// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog tests' common ground: the built fonts, sprites and game data, a headless application with a view
// manager, and modal runs driven by a script of pen events, one step a main-loop pass.
#pragma once

#include "kdmlib/WidgetFixture.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "world/WorldTestData.h"
#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

// The fonts and sprites the game ships, in the global composer and sprite manager, loaded once.
inline bool LoadGameMedia()
{
    static const bool loaded =
        gTextComposer.Init(iString::FromUtf8(TARNWICK_BUILT_DATA "/")) &&
        gSpriteMgr.OpenBank(0, iString::FromUtf8(TARNWICK_BUILT_DATA "/game.gfx"), iSpriteBank::Read);
    return loaded;
}

class DialogTest : public WidgetTest
{
protected:
    using Step = std::function<void()>;

    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(LoadGameMedia());
        sink.onProcess = [this] { NextStep(); };
    }

    // Steps run one a pass from the first pass of the next modal loop; a loop still running a hundred passes
    // after the last step is a fault, and the window is closed to end it.
    void Script(std::initializer_list<Step> steps) { m_steps.insert(m_steps.end(), steps); }

    // Steps that post pen events at screen points; they reach the widgets on the following pass.
    Step TapAt(iPoint p)
    {
        return [this, p] { PostTap(p.x, p.y); };
    }
    // A tap in the middle of the top dialog's child with that id.
    Step TapOn(uint32_t id)
    {
        return [this, id] {
            const iPoint p = ChildCentre(id);
            PostTap(p.x, p.y);
        };
    }
    // A tap in the middle of the top dialog's button with that id (labels may share the id).
    Step TapButton(uint32_t id)
    {
        return [this, id] {
            iDialog* dialog = mgr.TopModal();
            for (uint32_t i = 0; dialog && i < dialog->ChildCount(); ++i) {
                iWidget* child = dialog->Child(i);
                if (child->GetId() == id && child->GetKind() == WID_BUTTON) {
                    const iRect r = child->GetScreenRect();
                    PostTap(r.x + r.w / 2, r.y + r.h / 2);
                    return;
                }
            }
            ADD_FAILURE() << "no button " << id << " in the top dialog";
        };
    }
    Step Wait(uint32_t milliseconds)
    {
        return [this, milliseconds] { platform.Time().Advance(milliseconds); };
    }
    Step Close()
    {
        return [this] { PostClose(); };
    }
    Step Check(std::function<void()> check) { return check; }
    // A check that the top dialog is a T.
    template <class T> Step Expect(const char* what)
    {
        return Check([this, what] { EXPECT_NE(dynamic_cast<T*>(mgr.TopModal()), nullptr) << what; });
    }

    iPoint ChildCentre(uint32_t id)
    {
        iDialog* dialog = mgr.TopModal();
        iWidget* child = dialog ? dialog->GetChildById(id) : nullptr;
        EXPECT_NE(child, nullptr) << "no control " << id << " in the top dialog";
        if (!child) {
            return {};
        }
        const iRect r = child->GetScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    void PostPen(WindowMessageType type, iPoint p)
    {
        WindowMessage message;
        message.type = type;
        message.x = p.x;
        message.y = p.y;
        message.leftButton = type != WindowMessageType::LeftButtonUp;
        platform.MainWindow()->Post(message);
    }

    // A player with a hero of the built game data at a cell; both belong to the player.
    iPlayer& MakePlayer(int32_t id)
    {
        m_players.push_back(std::make_unique<iPlayer>(m_world, 2, id, 1));
        return *m_players.back();
    }
    iHero& MakeHero(iPlayer* owner, uint32_t templateIndex = 0, iPoint cell = {3, 3})
    {
        auto* hero = new iHero(*BuiltGameData().GetHeroTemplate(templateIndex), m_random);
        if (owner) {
            hero->Place(owner, cell, 0, m_random);
            owner->AddHero(hero);
        } else {
            m_loose.push_back(std::unique_ptr<iHero>(hero));
        }
        return *hero;
    }

    // A castle of the built game data's template at a cell; it belongs to the player.
    iCastle& MakeCastle(iPlayer& owner, uint32_t templateIndex, iPoint cell, const char16_t* name)
    {
        auto* castle = new iCastle(*BuiltGameData().GetCastleTemplate(templateIndex), cell, name, false, m_world);
        castle->SetOwner(&owner);
        owner.AddCastle(castle);
        return *castle;
    }

    uint32_t m_random = 12345;
    // The world of the players, which castles belong to.
    iGameWorld& World() { return m_world; }

private:
    void NextStep()
    {
        if (!m_steps.empty()) {
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
            m_idle = 0;
        } else if (mgr.HasModal() && ++m_idle == 100) {
            ADD_FAILURE() << "a dialog is still open a hundred passes after the script ended";
            PostClose();
        }
    }

    std::deque<Step> m_steps;
    int m_idle = 0;
    iGameWorld m_world{BuiltGameData()}; // the players' world, without a map
    std::vector<std::unique_ptr<iPlayer>> m_players;
    std::vector<std::unique_ptr<iHero>> m_loose;
};
