// SPDX-License-Identifier: GPL-3.0-or-later
// A small running world for the tests of what heroes meet: castles, constructions, items, events and monsters
// of templates the test makes, and a game sink that answers the dialogs by script and writes down every one.
#pragma once

#include "PlayWorld.h"

#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iRecordContext.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace encounter {

using playworld::cGrass;

// The dialogs a human meets, written down as short lines besides what the recording sink notes; questions
// are answered from a script (yes when it runs out), and battles are won by the attacker when asked to, else
// only noted.
struct ScriptedSink : playworld::RecordingSink
{
    std::deque<bool> answers;
    bool attackerWins = false;
    int32_t recruitCount = 0; // what the recruit dialog buys
    ChestChoice chest = ChestChoice::Gold;

    bool SawPrefix(const std::string& prefix) const
    {
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    bool Answer()
    {
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void ShowMessage(const iString& title, const iString& text, int32_t) override
    {
        Note("message [" + title.ToUtf8() + "] " + text.ToUtf8());
    }
    void ShowPictureMessage(const iString& title, const iString& text, int32_t sprite, int32_t) override
    {
        Note("picture " + std::to_string(sprite) + " [" + title.ToUtf8() + "] " + text.ToUtf8());
    }
    bool AskQuestion(const iString&, const iString& text, int32_t) override
    {
        Note("question " + text.ToUtf8());
        return Answer();
    }
    bool AskFightGuards(const iString& name, const iArmy&, int32_t colour, int32_t mode) override
    {
        Note("guards " + name.ToUtf8() + " colour " + std::to_string(colour) + " mode " + std::to_string(mode));
        return Answer();
    }
    void ShowRewards(const iString&, const iString& text, iHero&, const iDynArray<iReward>& rewards) override
    {
        std::string line = "rewards " + text.ToUtf8() + ":";
        for (const iReward& reward : rewards)
            line += " " + std::to_string(reward.type) + "/" + std::to_string(reward.parameter) + "/" +
                    std::to_string(reward.amount);
        Note(line);
    }
    // Buys what the script says, as the recruit dialog does: it pays and the creatures join.
    bool Recruit(iArmyStack& offer, iArmy& army, int32_t playerId) override
    {
        Note("recruit " + std::to_string(offer.type) + " x" + std::to_string(offer.count));
        const int32_t bought = std::min(recruitCount, offer.count);
        if (bought > 0 && army.AddCreatures(offer.type, bought)) {
            offer.count -= bought;
        }
        static_cast<void>(playerId);
        return true;
    }
    void MakeRoomInArmy(iHero&, const iArmyStack& offered) override
    {
        Note("make room " + std::to_string(offered.type) + " x" + std::to_string(offered.count));
    }
    ChestChoice ChooseTreasure(iHero&, const iMapItemChest&) override
    {
        Note("chest");
        return chest;
    }
    void ShowArtifactFound(uint16_t artifact, iHero&) override { Note("artifact " + std::to_string(artifact)); }
    void ShowPuzzleMap(iPlayer& player, int32_t pieces) override
    {
        Note("puzzle " + std::to_string(player.GetId()) + " +" + std::to_string(pieces));
    }
    void ShowWitchHut(int32_t skill, int32_t) override { Note("witch hut " + std::to_string(skill)); }
    void LeaveGuards(iHero&, iOwnable&) override { Note("leave guards"); }
    void PlaySound(int32_t sound) override { Note("sound " + std::to_string(sound)); }
    void AddFloatText(const iString& text, const iPoint&) override { Note("float " + text.ToUtf8()); }
    void OnHeroTeleport(iHero&, const iPoint& from, const iPoint& to) override
    {
        Note("teleport " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " + std::to_string(to.x) + "," +
             std::to_string(to.y));
    }
    // The attacker wins outright when asked: the defender's army is gone and both sides take the outcome.
    void StartBattle(iBattleInfo& info) override
    {
        ++battles;
        Note("battle " + std::to_string(info.defender->Kind()));
        if (attackerWins) {
            iBattleResult result;
            result.winner = BW_ATTACKER;
            result.winnerSide = info.attacker;
            result.loserSide = info.defender;
            info.defender->Army().Clear();
            info.attacker->OnVictory(result);
            info.defender->OnDefeat(result);
        }
        info.DeleteSides();
    }
};

struct EncounterWorld : playworld::PlayWorld
{
    ScriptedSink script;
    iPlayer& human;
    iPlayer& computer;

    EncounterWorld() : human(Player(0, PCT_HUMAN)), computer(Player(3, PCT_COMPUTER))
    {
        world.SetSink(&script);
        // The human's turn: it is the player at the device, whose heroes see the dialogs.
        Start();
        world.StartFirstTurn(0, true);
        script.calls.clear();
    }

    // The text of a game text number, as the dialogs show it.
    static std::string Text(int32_t id) { return iString(GameText(id)).ToUtf8(); }

    // The first hero of the pool on the map for the player, with plenty of travel points.
    iHero& Hero(iPlayer& owner, iPoint cell)
    {
        iHero* hero = world.AddHero(data.TakeHero(data.GetHeroPool()[0]->GetId()), &owner, cell, 0, false);
        hero->SetTravelPoints(1000);
        return *hero;
    }

    // A hero with knowledge and the other base stats given (zero by default).
    iHero& StatHero(iPlayer& owner, iPoint cell, int32_t knowledge = 0)
    {
        iHero& hero = Hero(owner, cell);
        hero.GetBaseStats()[STAT_KNOWLEDGE] = knowledge;
        hero.SetSpellPoints(hero.MaxSpellPoints());
        return hero;
    }

    // A template of kind K: name text 500, first and repeat texts 501 and 502, one avatar on its cell.
    template <VisitKind K> const iVisitTemplate& VisitTemplate(iVisitParams<K> params = {})
    {
        auto tmpl = std::make_unique<iVisitTemplateOf<K>>(uint16_t(500), uint16_t(data.VisitTemplateCount()),
                                                          uint16_t(501), uint16_t(502));
        tmpl->params = params;
        const uint16_t avatar = Avatar({{0, 0, 6}});
        tmpl->AddAvatar(avatar, *data.GetAvatar(avatar), 0, 0);
        const iVisitTemplate& ref = *tmpl;
        data.AddVisitTemplate(std::move(tmpl));
        return ref;
    }

    // A visitable construction of kind K on the cell, as its template's factory makes it.
    template <VisitKind K> iVisitable& Visit(iPoint cell, iVisitParams<K> params = {})
    {
        iVisitable* visitable = VisitTemplate<K>(params).CreateInstance(world, cell).release();
        world.AddVisitable(visitable);
        return *visitable;
    }

    // What the body reader checks a record against and draws from, as the world fills it.
    iRecordContext Context()
    {
        iRecordContext context;
        context.random = &world.Random();
        context.width = world.GetWidth();
        context.height = world.GetHeight();
        for (const iPlayer& player : world.Players())
            context.playerMask |= 1u << player.GetId();
        context.heroCount = data.HeroTemplateCount();
        context.artifacts = &data.GetArtifacts();
        context.findPlayer = [this](int32_t id) { return world.FindPlayer(id); };
        return context;
    }

    // A construction of kind K read from a map's record (its contents drawn) or, with state, from a saved
    // game's (the kind's fields written by state).
    template <VisitKind K>
    iVisitable& ReadVisit(iPoint cell, iVisitParams<K> params = {}, std::function<void(iDynBuffer&)> state = {})
    {
        const uint16_t index = VisitTemplate<K>(params).GetIndex();
        iDynBuffer out;
        out.WriteValue(index);
        out.WritePoint(cell);
        WriteArmy(out, iArmy());
        out.WriteString(iString());
        out.WriteValue(uint16_t{0});
        out.WriteValue(static_cast<uint8_t>(state ? 1 : 0));
        if (state)
            state(out);
        iDynBuffer in;
        in.Assign(out.GetData(), out.GetSize());
        std::unique_ptr<iVisitable> visitable = iVisitable::ReadRecord(in, Context(), world);
        EXPECT_TRUE(visitable);
        iVisitable* placed = visitable.release();
        world.AddVisitable(placed);
        return *placed;
    }
};

} // namespace encounter
