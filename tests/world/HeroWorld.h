// SPDX-License-Identifier: GPL-3.0-or-later
// A small world for the tests of a hero's growth: the built game data, a human player at the device and a
// computer player, heroes made from templates the test sets up, and a game sink that records what the rules
// ask of it.
#pragma once

#include "world/iAIPlayer.h"
#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iGameSink.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace heroworld {

// Every call the tests look at, in order, as short lines ("sound 2", "message 162").
struct RecordingSink : iGameSink
{
    std::vector<std::string> calls;
    int32_t levelUpChoice = -2;      // -2: the first offer, else the answer given
    iCastle* castleChoice = nullptr; // null: the default answer
    bool cancelCastleChoice = false;
    std::vector<iLevelUpOffer> offers;

    void PlaySound(int32_t sound) override { calls.push_back("sound " + std::to_string(sound)); }
    void AddFloatText(const iString& text, const iPoint& cell) override
    {
        calls.push_back("float " + text.ToUtf8() + " at " + std::to_string(cell.x) + "," + std::to_string(cell.y));
    }
    void ShowMessage(const iString& title, const iString& text, int32_t frameColour) override
    {
        calls.push_back("message [" + title.ToUtf8() + "] " + text.ToUtf8() + " colour " + std::to_string(frameColour));
    }
    int32_t ChooseLevelUpSkill(iHero&, const iLevelUpOffer& offer) override
    {
        offers.push_back(offer);
        calls.push_back("level up");
        return levelUpChoice == -2 ? offer.first : levelUpChoice;
    }
    void ShowNecromancy(int32_t playerId, int32_t creature, int32_t count) override
    {
        calls.push_back("necromancy " + std::to_string(playerId) + " " + std::to_string(creature) + " x" +
                        std::to_string(count));
    }
    void ShowCapturedArtifacts(iHero&, const iDynArray<uint16_t>& artifacts) override
    {
        calls.push_back("captured " + std::to_string(artifacts.GetSize()));
    }
    void MakeRoomInArmy(iHero&, const iArmyStack& offered) override
    {
        calls.push_back("make room " + std::to_string(offered.type) + " x" + std::to_string(offered.count));
    }
    iCastle* ChooseCastle(iPlayer& player, int32_t titleText, int32_t confirmText) override
    {
        calls.push_back("choose castle " + std::to_string(titleText) + " " + std::to_string(confirmText));
        if (cancelCastleChoice)
            return nullptr;
        return castleChoice ? castleChoice : iGameSink::ChooseCastle(player, titleText, confirmText);
    }
    void ShowPictureMessage(const iString& title, const iString& text, int32_t sprite, int32_t frameColour) override
    {
        calls.push_back("picture " + std::to_string(sprite) + " [" + title.ToUtf8() + "] " + text.ToUtf8() +
                        " colour " + std::to_string(frameColour));
    }
    void FocusHero(iHero&) override { calls.push_back("focus"); }
    void OnHeroTeleport(iHero&, const iPoint& from, const iPoint& to) override
    {
        calls.push_back("teleport " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                        std::to_string(to.x) + "," + std::to_string(to.y));
    }
};

class HeroWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")), GameDataError::None);
        ASSERT_TRUE(world.InitMap(24, 24));
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 24; ++x)
                world.At(x, y) = MakeCell(cGrass, cGrass, cGrass, cGrass);
        human = world.AddPlayer(PAT_ANY, 0, 1, PCT_HUMAN);
        computer = world.AddPlayer(PAT_ANY, 3, 2, PCT_COMPUTER);
        world.SetSink(&sink);
        // The one human is at the device: its heroes' rules show their dialogs.
        world.StartFirstTurn(human->GetId(), true);
        ASSERT_EQ(world.GetActivePlayer(), human);
    }
    void TearDown() override { world.SetSink(nullptr); }

    // A hero of the class with the base stats and skills given, placed for the player; level 1, experience
    // as drawn from the template.
    iHero& MakeHero(iPlayer* owner, int32_t heroClass, const iPoint& cell, std::initializer_list<iSecSkill> skills = {})
    {
        iHeroTemplate& tmpl = templates.emplace_back();
        tmpl.index = static_cast<uint16_t>(templates.size());
        tmpl.nameText = 625;
        tmpl.heroClass = heroClass;
        tmpl.baseStats[STAT_ATTACK] = 1;
        tmpl.baseStats[STAT_DEFENCE] = 1;
        tmpl.baseStats[STAT_POWER] = 1;
        tmpl.baseStats[STAT_KNOWLEDGE] = 1;
        for (const iSecSkill& skill : skills)
            tmpl.skills.PushBack(skill);
        return *world.AddHero(new iHero(tmpl, world.Random()), owner, cell, 0, false);
    }

    iCastle& MakeCastle(iPlayer* owner, const iPoint& cell)
    {
        auto* castle = new iCastle(*data.GetCastleTemplate(0), cell, u"Harrowgate", false, world);
        castle->SetOwner(owner);
        world.AddCastle(castle);
        return *castle;
    }

    const iArtifactMgr& Artifacts() const { return data.GetArtifacts(); }

    // The hero walks to the cell next to it, as a player's two taps make it.
    void StepTo(iHero& hero, const iPoint& cell)
    {
        world.BuildPassMap();
        hero.GetOwner()->UpdateFog();
        hero.MoveTo(cell);
        hero.MoveTo(cell);
        ASSERT_EQ(hero.GetPos(), cell);
    }

    static constexpr int32_t cGrass = 3;

    std::list<iHeroTemplate> templates; // the heroes point at their templates, which must outlive the world
    iGameData data;
    iGameWorld world{data};
    RecordingSink sink;
    iPlayer* human = nullptr;
    iPlayer* computer = nullptr;
};

} // namespace heroworld
