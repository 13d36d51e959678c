// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the battle engine: a two-cell flyer's movement range on a battlefield with obstacles and
// enemies, the turn order of a round of fourteen groups, one decision of the combat AI, and whole automatic
// battles in the open field and at a castle's walls.
#include "combat/BattleMovement.h"
#include "combat/iAutoBattle.h"
#include "combat/iBattleAI.h"
#include "combat/iBattleController.h"
#include "combat/iBattleGroup.h"
#include "world/iCastle.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"

#include <benchmark/benchmark.h>

namespace {

// A side with an army of its own.
class BenchSide final : public iDerivedObj<BenchSide, iBattleMember>
{
public:
    BenchSide(iGameWorld& world, int32_t side) : iDerivedObj(world, BMK_HERO, side, m_object) {}
    iArmy& Army() override { return army; }
    const iArmy& ConstArmy() const override { return army; }
    iHero* Hero() const override { return hero; }

    iArmy army;
    iHero* hero = nullptr;

private:
    iRootObj m_object;
};

// A battle that reports nowhere.
class QuietController final : public iBattleController
{
public:
    QuietController() : iBattleController(true, false) {}
    void OnBegin() override {}
    void Run() override {}
    void OnEnd() override {}
    void AddLogLine(const iString&) override {}
    void ShowCellText(const iString&, const iPoint&) override {}
};

struct Battle
{
    explicit Battle(std::initializer_list<int32_t> attackers, std::initializer_list<int32_t> defenders)
    {
        world.Random() = 1;
        int32_t slot = 0;
        for (int32_t type : attackers)
            attacker.army.SetStack(slot++, type, 10);
        slot = 0;
        for (int32_t type : defenders)
            defender.army.SetStack(slot++, type, 10);
        iBattleInfo info;
        info.attacker = &attacker;
        info.defender = &defender;
        controller.Battle().Setup(info);
    }

    iGameData data;
    iGameWorld world{data};
    BenchSide attacker{world, BSIDE_ATTACKER};
    BenchSide defender{world, BSIDE_DEFENDER};
    QuietController controller;
};

constexpr int32_t cRoc = 15;         // two cells, flies, speed 9
constexpr int32_t cBlackDragon = 23; // two cells, flies, speed 15

void BM_TwoCellFlyerRange(benchmark::State& state)
{
    Battle battle({cRoc, 0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11, 12});
    iBattle& b = battle.controller.Battle();
    // Obstacles scattered as the combat screen places them.
    for (const iPoint cell : {iPoint{3, 1}, iPoint{4, 2}, iPoint{5, 5}, iPoint{6, 5}, iPoint{7, 8}, iPoint{4, 8},
                              iPoint{8, 3}, iPoint{9, 6}, iPoint{6, 9}, iPoint{3, 6}})
        b.Field()[CellIndex(cell)] = CK_BLOCKED;
    iBattleGroup& roc = *b.Attackers().Groups()[0];
    for (auto _ : state) {
        roc.PrepareOptions(b.Field(), b.Attackers().Groups(), b.Defenders().Groups(), nullptr);
        ComputeDistances(roc, false);
        benchmark::DoNotOptimize(roc.DistMap());
    }
}
BENCHMARK(BM_TwoCellFlyerRange);

void BM_TwoCellFlyerWholeField(benchmark::State& state)
{
    Battle battle({cBlackDragon}, {6});
    iBattle& b = battle.controller.Battle();
    for (const iPoint cell : {iPoint{3, 1}, iPoint{4, 2}, iPoint{5, 5}, iPoint{6, 5}, iPoint{7, 8}, iPoint{4, 8}})
        b.Field()[CellIndex(cell)] = CK_BLOCKED;
    iBattleGroup& dragon = *b.Attackers().Groups()[0];
    for (auto _ : state) {
        dragon.PrepareOptions(b.Field(), b.Attackers().Groups(), b.Defenders().Groups(), nullptr);
        ComputeDistances(dragon, true);
        benchmark::DoNotOptimize(dragon.DistMap());
    }
}
BENCHMARK(BM_TwoCellFlyerWholeField);

// A round's order for 14 groups: the queues filled and merged, then every entry taken in turn; with the
// argument 1 the order is also rebuilt after each turn, as the action runner does after every action.
void BM_RoundTurnOrder(benchmark::State& state)
{
    Battle battle({0, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 13});
    iBattle& b = battle.controller.Battle();
    iTurnSequence& seq = b.TurnSeq();
    const bool rebuild = state.range(0) != 0;
    int32_t entries = 0;
    for (auto _ : state) {
        seq.StartRound(b.Attackers(), b.Defenders(), nullptr);
        do {
            if (rebuild)
                seq.BuildRoundOrder(RO_REKEY | RO_REACTIVATE);
            ++entries;
        } while (seq.Advance());
    }
    benchmark::DoNotOptimize(entries);
}
BENCHMARK(BM_RoundTurnOrder)->Arg(0)->Arg(1);

// Seven stacks a side, as a mid-game army: shooters, flyers, pairs and walkers of every level.
iArmy SevenStacks(int32_t first)
{
    iArmy army;
    for (int32_t slot = 0; slot < ARMY_SLOTS; ++slot) {
        const int32_t type = (first + 6 * slot) % CREAT_COUNT;
        army.SetStack(slot, type, 120 / gCreatureDesc[type].level);
    }
    return army;
}

// One decision of the combat AI for a group of a computer side: its options (the turn's wave over the whole
// field and the target lists) and the choice among them, planned into the queue and dropped again.
void BM_CombatAIDecision(benchmark::State& state)
{
    Battle battle({1, 7, 13, 19, 25, 31, 37}, {4, 10, 16, 22, 28, 34, 40});
    iBattle& b = battle.controller.Battle();
    b.SetAutoCombat(true);
    b.NextRound();
    for (auto _ : state) {
        b.PrepareActions();
        iBattleAI::ChooseSpell(b);
        iBattleResult result;
        benchmark::DoNotOptimize(iBattleAI::ChooseRetreat(b, result));
        benchmark::DoNotOptimize(iBattleAI::ChooseAction(b));
        b.ClearActions();
    }
}
BENCHMARK(BM_CombatAIDecision);

// The same decision for a group whose hero knows area and single-target damage spells: the spell step weighs
// every centre of the field first.
void BM_CombatAIDecisionWithSpells(benchmark::State& state)
{
    Battle battle({1, 7, 13, 19, 25, 31, 37}, {4, 10, 16, 22, 28, 34, 40});
    iGameData data;
    if (data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) != GameDataError::None) {
        state.SkipWithError("objects.dat does not load");
        return;
    }
    uint32_t random = 1;
    iHero hero(*data.GetHeroTemplate(0), random);
    for (uint16_t spell : {0, 18, 28, 31, 41})
        hero.SpellBook().AddKnown(spell);
    hero.GetBaseStats()[STAT_POWER] = 3;
    battle.defender.hero = &hero; // the cavalry, the fastest, acts first
    iBattle& b = battle.controller.Battle();
    b.SetAutoCombat(true);
    b.NextRound();
    for (auto _ : state) {
        hero.SetSpellPoints(100);
        b.PrepareActions();
        benchmark::DoNotOptimize(iBattleAI::ChooseSpell(b));
        iBattleResult result;
        benchmark::DoNotOptimize(iBattleAI::ChooseRetreat(b, result));
        benchmark::DoNotOptimize(iBattleAI::ChooseAction(b));
        b.ClearActions();
        b.TurnSeq().SetPending(nullptr);
        battle.defender.SetSpellCast(false);
    }
}
BENCHMARK(BM_CombatAIDecisionWithSpells);

// An automatic battle of seven stacks against seven, from the set-up to the applied result.
void BM_AutoBattleSevenAgainstSeven(benchmark::State& state)
{
    iGameData data;
    iGameWorld world{data};
    uint32_t seed = 1;
    int64_t rounds = 0;
    for (auto _ : state) {
        world.Random() = seed++;
        auto* attacker = new BenchSide(world, BSIDE_ATTACKER);
        auto* defender = new BenchSide(world, BSIDE_DEFENDER);
        attacker->army = SevenStacks(int32_t(seed % 6));
        defender->army = SevenStacks(int32_t(seed % 5) + 2);
        iBattleInfo info;
        info.attacker = attacker;
        info.defender = defender;
        iAutoBattle controller;
        controller.Start(info);
        rounds += controller.Battle().Round();
    }
    state.counters["rounds"] = benchmark::Counter(double(rounds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoBattleSevenAgainstSeven)->Unit(benchmark::kMicrosecond);

// An automatic siege: seven stacks against a large castle with moat, turrets and fortifications.
void BM_AutoBattleSiege(benchmark::State& state)
{
    iGameData data;
    if (data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) != GameDataError::None) {
        state.SkipWithError("objects.dat does not load");
        return;
    }
    const iCastleTemplate* large = nullptr;
    for (uint32_t i = 0; const iCastleTemplate* tmpl = data.GetCastleTemplate(i); ++i)
        if (!large && tmpl->GetSize() == 3)
            large = tmpl;
    iGameWorld world{data};
    world.InitMap(16, 12);
    auto* castle = new iCastle(*large, {4, 4}, u"Harrowgate", false, world);
    world.AddCastle(castle);
    for (int32_t id : {52, 53, 54, 55, 63})
        castle->Buildings().Find(id)->SetState(BS_BUILT);
    uint32_t seed = 1;
    int64_t rounds = 0;
    for (auto _ : state) {
        world.Random() = seed++;
        castle->Garrison() = SevenStacks(int32_t(seed % 5) + 2);
        auto* attacker = new BenchSide(world, BSIDE_ATTACKER);
        attacker->army = SevenStacks(int32_t(seed % 6));
        iBattleInfo info;
        info.attacker = attacker;
        info.defender = new iCastleMember(world, *castle);
        iAutoBattle controller;
        controller.Start(info);
        rounds += controller.Battle().Round();
    }
    state.counters["rounds"] = benchmark::Counter(double(rounds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoBattleSiege)->Unit(benchmark::kMicrosecond);

} // namespace
