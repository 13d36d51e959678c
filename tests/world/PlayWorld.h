// SPDX-License-Identifier: GPL-3.0-or-later
// A small running world for the rules' tests: a map of one terrain, game data whose templates the test
// makes, players, heroes and constructions, and a sink that records what the world asks of the game.
#pragma once

#include "world/iAIPlayer.h"
#include "world/iBattleInfo.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnTemplate.h"
#include "world/iVisitTemplate.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace playworld {

inline constexpr int32_t cGrass = 3;

// Records the world's calls; steps are taken at once, battles are noted and not fought.
struct RecordingSink : iGameSink
{
    std::vector<std::string> calls;
    int32_t battles = 0;
    int32_t steps = 0;

    void Note(const std::string& call) { calls.push_back(call); }
    bool Saw(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }

    void OnTurnStart(iPlayer& player, bool isActive) override
    {
        Note("turn " + std::to_string(player.GetId()) + (isActive ? " active" : ""));
    }
    void ShowHotSeatScreen(iPlayer& player, bool underAttack) override
    {
        Note("hot seat " + std::to_string(player.GetId()) + (underAttack ? " attacked" : ""));
    }
    void OnPlayerVanquished(int32_t id) override { Note("vanquished " + std::to_string(id)); }
    void OnDefeat(bool backToMenu) override { Note(backToMenu ? "defeat, to menu" : "defeat"); }
    void OnVictory() override { Note("victory"); }
    void OnHeroStep(iHero& hero, const iPathStep& step) override
    {
        ++steps;
        iGameSink::OnHeroStep(hero, step);
    }
    void OnHeroStop(iHero&) override { Note("stop"); }
    void StartBattle(iBattleInfo& info) override
    {
        ++battles;
        Note("battle " + std::to_string(info.defender->Kind()));
        info.DeleteSides();
    }
    void ShowTimedEvent(int32_t id, const iTimedEvent& event) override
    {
        Note("event " + std::to_string(id) + " " + event.message.ToUtf8());
    }
    void ShowNewWeek(int32_t id, const iWeekInfo&) override { Note("new week " + std::to_string(id)); }
    void OpenCastle(iCastle&) override { Note("castle screen"); }
    void FocusHero(iHero& hero) override { Note("focus hero " + std::to_string(hero.GetId())); }
    void FocusCastle(iCastle& castle) override { Note("focus castle " + castle.GetName().ToUtf8()); }
    void OpenMeeting(iHero&, iHero&) override { Note("meeting"); }
};

struct PlayWorld
{
    iGameData data;
    iGameWorld world{data};
    RecordingSink sink;
    uint16_t nextHero = 0;

    explicit PlayWorld(int32_t width = 20, int32_t height = 20, int32_t terrain = cGrass)
    {
        world.SetClock({[] { return 1u; }, [] { return 220'000'000u; }});
        world.SetSink(&sink);
        world.InitMap(width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                world.At(x, y) = MakeCell(terrain, terrain, terrain, terrain);
        for (uint16_t i = 0; i < 12; ++i) {
            auto tmpl = std::make_unique<iHeroTemplate>();
            tmpl->index = i;
            tmpl->nameText = uint16_t(1000 + i);
            tmpl->heroClass = i % HERO_CLASS_COUNT;
            tmpl->cost[RES_GOLD] = 2500;
            data.AddHeroTemplate(std::move(tmpl));
        }
        uint32_t seed = 7;
        data.PrepareGame(seed);
        world.Random() = 12345;
    }
    ~PlayWorld() { world.Clear(); }

    iPlayer& Player(int32_t id, int32_t controller = PCT_HUMAN) { return *world.AddPlayer(PAT_ANY, id, 1, controller); }

    // The next pool hero on the map for the player, with plenty of travel points.
    iHero& Hero(iPlayer& owner, iPoint cell, int32_t travelPoints = 1000)
    {
        iHero* hero = world.AddHero(data.TakeHero(nextHero++), &owner, cell, 0, false);
        hero->SetTravelPoints(travelPoints);
        return *hero;
    }

    // An avatar covering the cells {dx, dy, passability}, drawn with the one sprite when one is given.
    uint16_t Avatar(std::initializer_list<iAvatarCell> cells, int32_t sprite = -1)
    {
        iAvatar& avatar = data.AddAvatar(1);
        for (const iAvatarCell& cell : cells)
            avatar.cells.PushBack(cell);
        if (sprite >= 0)
            avatar.sprites.PushBack({uint16_t(sprite), 0, 0, 0});
        return uint16_t(data.AvatarCount() - 1);
    }

    // A plain visitable construction whose one avatar stands on its cell.
    iVisitable& Visitable(iPoint cell, std::initializer_list<iAvatarCell> cells = {{0, 0, 6}})
    {
        auto tmpl = std::make_unique<iVisitTemplateOf<VK_PLAIN>>(uint16_t(500), uint16_t(data.VisitTemplateCount()),
                                                                 uint16_t(501), uint16_t(502));
        const uint16_t avatar = Avatar(cells);
        tmpl->AddAvatar(avatar, *data.GetAvatar(avatar), 0, 0);
        const iVisitTemplate& ref = *tmpl;
        data.AddVisitTemplate(std::move(tmpl));
        iVisitable* visitable = ref.CreateInstance(world, cell).release();
        world.AddVisitable(visitable);
        return *visitable;
    }

    iOwnable& Ownable(iPoint cell, iPlayer* owner = nullptr, uint8_t reveal = 3)
    {
        auto tmpl = std::make_unique<iOwnTemplate>(uint16_t(600), uint16_t(data.OwnTemplateCount()), int16_t(601),
                                                   cNoPicture, reveal);
        const uint16_t avatar = Avatar({{0, 0, 6}});
        tmpl->AddAvatar(avatar, *data.GetAvatar(avatar), 0, 0);
        const iOwnTemplate& ref = *tmpl;
        data.AddOwnTemplate(std::move(tmpl));
        iOwnable* ownable = ref.CreateInstance(cell).release();
        ownable->SetOwner(owner);
        world.AddOwnable(ownable);
        return *ownable;
    }

    // A castle of the nation whose entrance is its cell and whose keep stands above it.
    iCastle& Castle(iPoint cell, iPlayer* owner = nullptr, int32_t nation = 0, const iString& name = u"Keep")
    {
        return CastleOf(cell, owner, nation, 1, {{0, 0, 6}, {0, -1, -1}, {-1, -1, -1}}, name);
    }

    // A castle of the nation and size (1 to 3) standing on its entrance cell alone, with every building its
    // owner may have, none built.
    iCastle& SizedCastle(iPoint cell, iPlayer* owner, int32_t nation, int32_t size)
    {
        return CastleOf(cell, owner, nation, size, {{0, 0, 6}}, u"Keep");
    }

    iCastle& CastleOf(iPoint cell, iPlayer* owner, int32_t nation, int32_t size,
                      std::initializer_list<iAvatarCell> cells, const iString& name)
    {
        auto tmpl = std::make_unique<iCastleTemplate>(nation, uint16_t(data.CastleTemplateCount()), 0, size, 0);
        const uint16_t avatar = Avatar(cells);
        tmpl->AddAvatar(avatar, *data.GetAvatar(avatar), 0, 0);
        const iCastleTemplate& ref = *tmpl;
        data.AddCastleTemplate(std::move(tmpl));
        auto* castle = new iCastle(ref, cell, name, false, world);
        castle->SetOwner(owner);
        world.AddCastle(castle);
        return *castle;
    }

    iMapMonster& Monster(iPoint cell, int32_t type = 0, int32_t count = 10)
    {
        auto* monster = new iMapMonster(world.Random(), cell, type, count, 50, MD_NORMAL, false);
        world.AddMonster(monster);
        return *monster;
    }

    iMapItem& Chest(iPoint cell)
    {
        auto* chest = new iMapItemChest(cell, 1000);
        world.AddMapItem(chest);
        return *chest;
    }

    // The game starts: the passability grid and every player's sight.
    void Start()
    {
        world.BuildPassMap();
        for (iPlayer& player : world.Players())
            player.UpdateFog();
    }
};

} // namespace playworld
