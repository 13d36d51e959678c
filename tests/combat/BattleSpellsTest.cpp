// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the battle spells: whom each may be cast on, the cells of the areas, resistance, damage, lasting
// effects and their end, raising, summoning, the earthquake, casts refused, and the combat AI's choice.
#include "CombatFixture.h"

#include "combat/iBattleAI.h"
#include "combat/iBattleActSpell.h"
#include "combat/iBattleSpell.h"
#include "combat/iCastleFort.h"
#include "shell/RandomUpTo.h"
#include "world/iArtifactTemplate.h"

#include <algorithm>

namespace {

using namespace combattest;

// The values are spell ids, used to index gSpellDesc and passed to BattleSpell and CastSpell. Only
// spells named in the tests are listed, so the numbers have gaps.
enum Spell : uint16_t
{
    MAGIC_ARROW = 0,
    HASTE = 2,
    DISRUPTING_RAY = 4,
    PRECISION = 6,
    HOLY_WORD = 8,
    RESURRECT = 10,
    AIR_ELEMENTAL = 11,
    SLOW = 13,
    VISIONS = 15,
    EARTHQUAKE = 16,
    CURSE = 24,
    BLIND = 25,
    DEATH_RIPPLE = 27,
    FIREBALL = 28,
    ANIMATE_DEAD = 30,
    BLESS = 34,
    DISPEL = 36,
    CURE = 37,
    COLD_RING = 41,
    ANTI_MAGIC = 42,
    PRAYER = 43,
};

constexpr int32_t BLACK_DRAGON = 23; // immune to every school
// Equipped on the hero to make CastSpell refuse every spell of the battle.
constexpr uint16_t cNoSpellsArtifact = 29;

// Shifts the base value by the difference between the wanted and the present total, so whatever
// GetStat adds on top of the base is allowed for. With a base of 1 and a total of 3, asking for 5
// makes the base 3 and the total 5.
void SetStat(iHero& hero, int32_t stat, int32_t value)
{
    hero.GetBaseStats()[stat] += value - hero.GetStat(stat);
}

// Gives the attacker a spell-casting hero and plays casts through the battle's own queue. The
// tests call Caster before Stand, so the side already has its hero when the battle is set up.
class BattleSpells : public CombatTest
{
protected:
    // The attacker's hero: its power, sorcery and mastery of every school, with plenty of spell points.
    iHero& Caster(int32_t power, int32_t mastery = 0, int32_t sorcery = 0)
    {
        iHero& hero = MakeHero();
        SetStat(hero, STAT_POWER, power);
        SetStat(hero, STAT_SORCERY, sorcery);
        // The four mastery stats follow each other, starting with air; the last, at an offset of
        // 3, is water.
        for (int32_t school = 0; school < 4; ++school)
            SetStat(hero, STAT_MASTERY_AIR + school, mastery);
        // Enough for every cast of a test, so points stop a spell only where a test lowers them.
        hero.SetSpellPoints(500);
        attacker.hero = &hero;
        return hero;
    }
    // Groups on their cells; the first attacker group acts.
    void Stand(Stands attackers, Stands defenders)
    {
        SetUpStanding(attackers, defenders, 20);
        Begin();
    }
    // A cast becomes the current action, so this is read after CastSpell and before PlayQueue.
    iBattleActSpell* Casting() { return DynamicCast<iBattleActSpell>(Battle().CurrentAction()); }
    // Casts and plays the spell; the spell is asserted to be cast.
    void Cast(uint16_t spell, const iPoint& cell)
    {
        // A failed assertion leaves only this helper, not the calling test, whose later checks
        // still run.
        ASSERT_TRUE(Battle().CastSpell(spell, cell)) << spell;
        PlayQueue();
    }
    // Asks only the spell's own filter. No points are spent, nothing is queued and the
    // once-a-round flag plays no part.
    bool CanTarget(uint16_t spell, const iBattleGroup& group)
    {
        const iCasterEntry caster(attacker, Battle());
        return BattleSpell(spell)->CanTarget(caster, group);
    }
    // The world's generator set so that its next draw of RandomUpTo(100) gives the value.
    void NextPercentDraw(int32_t value)
    {
        // Tries seeds on a copy, because drawing changes the generator's state, and stores the
        // untouched seed that led to the value. The loop ends only on a match, so the value must
        // be one that RandomUpTo can give for 100.
        for (uint32_t seed = 1;; ++seed) {
            uint32_t probe = seed;
            if (int32_t(RandomUpTo(probe, 100)) == value) {
                world.Random() = seed;
                return;
            }
        }
    }
};

TEST_F(BattleSpells, EveryBattleSpellHasItsBattleSideAndTheMapSpellsNone)
{
    for (uint16_t id = 0; id < SPELL_COUNT; ++id) {
        const iBattleSpell* spell = BattleSpell(id);
        // The table's kind and the battle spell objects must agree for every id, in both
        // directions.
        EXPECT_EQ(spell != nullptr, gSpellDesc[id].kind == SPK_BATTLE) << id;
        if (spell) {
            EXPECT_EQ(spell->Id(), id);
            EXPECT_EQ(spell->SpellId(), id);
        }
    }
    EXPECT_EQ(BattleSpell(VISIONS), nullptr);
    // The first id past the table gives null, so callers may pass it without a check of their own.
    EXPECT_EQ(BattleSpell(SPELL_COUNT), nullptr);
    // The values are 1 for helpful, 2 for harmful and 0 for neither. EffectsSign of a group uses
    // the same 1 and 2.
    EXPECT_EQ(BattleSpell(HASTE)->Polarity(), 1);
    EXPECT_EQ(BattleSpell(SLOW)->Polarity(), 2);
    EXPECT_EQ(BattleSpell(MAGIC_ARROW)->Polarity(), 0);
}

TEST_F(BattleSpells, TheFilterTakesSidesNaturesShootersImmunityAndAntiMagicIntoAccount)
{
    Caster(1);
    Stand({{{PEASANT, 5}, {0, 0}}, {{ARCHER, 5}, {0, 2}}, {{SKELETON, 5}, {0, 4}}}, {{{PEASANT, 5}, {12, 0}},
                                                                                     {{SKELETON, 5}, {12, 2}},
                                                                                     {{GOLEM, 5}, {12, 4}},
                                                                                     {{BLACK_DRAGON, 1}, {11, 6}},
                                                                                     {{ARCHER, 5}, {12, 8}}});
    struct Case
    {
        uint16_t spell;
        // The third defender, the golem, counts neither as living nor as undead: Holy Word and
        // Death Ripple both pass it over. The dragon's place stays 0 in every row.
        const char* targets; // per group, attackers then defenders: 1 may be targeted
    } const cases[] = {
        {MAGIC_ARROW, "000 11101"},  // the enemy only; the dragon is immune
        {HASTE, "111 00000"},        // own side only
        {PRECISION, "010 00000"},    // own shooters only
        {HOLY_WORD, "001 01000"},    // the undead of both sides
        {DEATH_RIPPLE, "110 10001"}, // the living of both sides
        {BLESS, "110 00000"},        // own living groups
    };
    // Collects the answers for all groups in one string, so a failure shows the whole row and not
    // just one group.
    for (const Case& c : cases) {
        std::string got;
        for (iBattleGroup* group : Battle().Attackers().Groups())
            got += CanTarget(c.spell, *group) ? '1' : '0';
        got += ' ';
        for (iBattleGroup* group : Battle().Defenders().Groups())
            got += CanTarget(c.spell, *group) ? '1' : '0';
        EXPECT_EQ(got, c.targets) << c.spell;
    }
    // Anti-magic of levels 1 to 3 keeps out a level-1 spell, not a level-5 one.
    Defender(0).SetAntiMagicMask(7);
    // The mask 7 has its three lowest bits set, one for each level kept out.
    EXPECT_FALSE(CanTarget(MAGIC_ARROW, Defender(0)));
    EXPECT_TRUE(CanTarget(20, Defender(0))); // Implosion, level 5
}

TEST_F(BattleSpells, AreasHaveTheirCellsInTableOrderCutAtTheField)
{
    struct Case
    {
        uint16_t spell;
        iPoint cell;
        // Neighbours in the rows above and below depend on the row. From an even row they lie at x
        // and x + 1, from an odd row at x - 1 and x. So (6, 4) touches (6, 3) and (7, 3), while
        // (5, 5) touches (4, 4) and (5, 4). Of the seven cells around (0, 0), three lie off the
        // field and four remain.
        std::vector<iPoint> cells;
    } const cases[] = {
        {FIREBALL, {0, 0}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {FIREBALL, {5, 5}, {{4, 4}, {5, 4}, {4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}}},
        {COLD_RING, {6, 4}, {{6, 3}, {7, 3}, {5, 4}, {7, 4}, {6, 5}, {7, 5}}},
        {MAGIC_ARROW, {6, 4}, {}},
    };
    for (const Case& c : cases) {
        iDynArray<iPoint> cells;
        iBattle::AreaCells(c.spell, 0, c.cell, cells);
        // Compares the order as well as the cells, so a reordered area table fails here.
        EXPECT_EQ(std::vector<iPoint>(cells.begin(), cells.end()), c.cells) << c.spell;
    }
    iDynArray<iPoint> wide;
    iBattle::AreaCells(31, 0, {6, 5}, wide); // Fireblast: two steps around
    // The centre, 6 cells one step away and 12 cells two steps away make 19. The field's edge is
    // too far from (6, 5) to cut any.
    EXPECT_EQ(wide.GetSize(), 19u);
    for (const iPoint& cell : wide)
        EXPECT_LE(CellDistance(6, 5, cell.x, cell.y), 2);
    EXPECT_TRUE(SpellNeedsTarget(FIREBALL, 0));
    EXPECT_TRUE(SpellNeedsTarget(HASTE, 2));
    EXPECT_FALSE(SpellNeedsTarget(HASTE, 3)); // at expert it takes every own group
    // A summoning has no target cell, which is why such casts below pass a cell far off the field.
    EXPECT_FALSE(SpellNeedsTarget(AIR_ELEMENTAL, 0));
}

TEST_F(BattleSpells, AMagicArrowDoesItsScaledDamageLessProtectionAndAQuarterToTheResistant)
{
    // Power 4, expert, sorcery 10 %: 4 x 15 + 6 = 66.
    iHero& hero = Caster(4, 3, 10);
    Stand({{{PEASANT, 5}, {0, 5}}}, {{{PIKEMAN, 20}, {12, 1}}, {{GOLEM, 20}, {12, 5}}, {{PIKEMAN, 20}, {12, 9}}});
    // Protection from the air school, which lowers the damage. It is separate from the magic
    // resistance zeroed below, which can stop the spell altogether.
    Defender(1).Stats()[STAT_RESIST_AIR] = 30;
    Defender(2).Stats()[STAT_RESIST_AIR] = 30;
    struct Case
    {
        uint32_t group;
        // Protection comes off first: 30 % of 66 is 19 without the fraction, leaving 47. The golem
        // then takes a quarter of that, 47 / 4 = 11. Quartering first would give a different
        // number.
        int32_t damage;
    } const cases[] = {{0, 66}, {2, 47}, {1, 11}};
    for (const Case& c : cases) {
        iBattleGroup& target = Defender(c.group);
        const int32_t total = int32_t(target.TotalHitPoints());
        const int32_t dealt = attacker.DamageDealt();
        const int32_t points = hero.GetSpellPoints();
        // Without this the target's resistance could stop the arrow and no damage would be done.
        target.Stats()[STAT_MAGIC_RESIST] = 0;
        // A side casts once a round; clearing the flag allows the next case in the same round.
        attacker.SetSpellCast(false);
        Cast(MAGIC_ARROW, target.Pos());
        EXPECT_EQ(total - target.TotalHitPoints(), c.damage) << c.group;
        EXPECT_EQ(attacker.DamageDealt(), dealt + c.damage);
        EXPECT_EQ(hero.GetSpellPoints(), points - 4); // 5 less the level's 1 for a master of the school
        EXPECT_TRUE(attacker.SpellCast());
        Battle().NextTurn(); // the turn goes back to the acting group
        EXPECT_EQ(Battle().ActingGroup(), &Attacker(0));
    }
    // The same spell was cast three times, but the book records it once.
    EXPECT_EQ(hero.SpellBook().Cast().GetSize(), 1u);
    const std::string line = "#S0#FAAA" + hero.GetName().ToUtf8() + " casts Magic Arrow to Pikemen.";
    EXPECT_NE(std::find(controller.log.begin(), controller.log.end(), line), controller.log.end()) << line;
}

// Fixes the percent draw before each cast, so the edge of the resistance check can be tested
// exactly.
TEST_F(BattleSpells, HarmfulSpellsAreResistedBelowTheResistanceAndHelpfulOnesNever)
{
    Caster(5);
    Stand({{{DWARF, 10}, {0, 5}}}, {{{DWARF, 10}, {12, 5}}}); // 40 % resistance
    struct Case
    {
        uint16_t spell;
        uint32_t side;
        // A spell is resisted when the draw is below the resistance: 39 is below 40, while 40 is
        // not.
        int32_t draw;
        bool resisted;
    } const cases[] = {
        {SLOW, 1, 39, true},
        {SLOW, 1, 40, false},
        {MAGIC_ARROW, 1, 0, true},
        {HASTE, 0, 0, false}, // helpful: never resisted
    };
    for (const Case& c : cases) {
        iBattleGroup& target = c.side == 0 ? Attacker(0) : Defender(0);
        attacker.SetSpellCast(false);
        // Must come right before the cast, since any other draw in between would use up the
        // prepared value.
        NextPercentDraw(c.draw);
        const uint32_t before = world.Random();
        ASSERT_TRUE(Battle().CastSpell(c.spell, target.Pos()));
        EXPECT_NE(world.Random(), before); // one draw per target, always
        const iBattleActSpell* cast = Casting();
        ASSERT_NE(cast, nullptr);
        EXPECT_EQ(cast->Resisted().GetSize(), c.resisted ? 1u : 0u) << c.spell << " " << c.draw;
        EXPECT_EQ(cast->Affected().GetSize(), c.resisted ? 0u : 1u);
        // The state is already set while the cast is waiting to be played. A resisting group shows
        // it, and a spell without damage leaves its target idle.
        EXPECT_EQ(target.State(), c.resisted ? GS_RESISTING : (c.spell == MAGIC_ARROW ? GS_HIT : GS_IDLE));
        PlayQueue();
        EXPECT_EQ(target.State(), GS_IDLE);
        Battle().NextTurn();
        // Takes off the slow or haste so that the next case meets a group without effects.
        target.RemoveSpellEffects(c.spell);
    }
}

TEST_F(BattleSpells, AnAreaHitsEachGroupOnceAndARingSparesItsCentre)
{
    Caster(2);
    Stand({{{PEASANT, 5}, {0, 0}}},
          {{{CAVALRY, 10}, {6, 5}}, {{PIKEMAN, 10}, {6, 6}}, {{PIKEMAN, 10}, {9, 9}}}); // cavalry on (6, 5)-(7, 5)
    ASSERT_TRUE(Battle().CastSpell(FIREBALL, {6, 5}));
    // The blast covers both cells of the cavalry, yet the cavalry counts once, and the pikemen on
    // (6, 6) are the second group. Both lists are added because the draw is left to chance and a
    // group may land in either.
    EXPECT_EQ(Casting()->Affected().GetSize() + Casting()->Resisted().GetSize(), 2u);
    PlayQueue();
    EXPECT_GT(Defender(0).Losses() + Defender(1).Losses(), 0);
    EXPECT_EQ(Defender(2).Losses(), 0);
    Battle().NextTurn();
    attacker.SetSpellCast(false);
    // A ring around the pikemen reaches the cavalry above, but not the pikemen in its centre.
    ASSERT_TRUE(Battle().CastSpell(COLD_RING, {6, 6}));
    const iBattleActSpell* ring = Casting();
    std::vector<iBattleGroup*> reached(ring->Affected().begin(), ring->Affected().end());
    // The cavalry holds two cells of this ring, (6, 5) and (7, 5), and must still turn up only
    // once.
    reached.insert(reached.end(), ring->Resisted().begin(), ring->Resisted().end());
    EXPECT_EQ(reached, std::vector<iBattleGroup*>{&Defender(0)});
    PlayQueue();
}

TEST_F(BattleSpells, LastingEffectsRenewInsteadOfAddingUpAndEndAfterTheirRounds)
{
    Caster(2, 0); // effects of 2 rounds
    Stand({{{PEASANT, 5}, {0, 5}}}, {{{PIKEMAN, 10}, {12, 5}}});
    iBattleGroup& own = Attacker(0);
    const int32_t speed = own.Speed();
    Cast(HASTE, own.Pos());
    attacker.SetSpellCast(false);
    Cast(HASTE, own.Pos());
    // The second haste renews the first: the gain stays at 3 and does not become 6, with a single
    // entry in the list.
    EXPECT_EQ(own.Speed(), speed + 3);
    EXPECT_EQ(own.Effects().GetSize(), 1u);
    EXPECT_EQ(own.EffectsSign(), 1);
    // The disrupting ray adds up; dispelling takes back every effect.
    iBattleGroup& enemy = Defender(0);
    const int32_t defence = enemy.Stats()[STAT_DEFENCE];
    for (int32_t cast = 0; cast < 3; ++cast) {
        attacker.SetSpellCast(false);
        // Each of the three rays has to land, or the sum checked below would fall short.
        enemy.Stats()[STAT_MAGIC_RESIST] = 0;
        Cast(DISRUPTING_RAY, enemy.Pos());
    }
    // Three rays take 3 points of defence each, and all 9 come back once the effects are
    // dispelled.
    EXPECT_EQ(enemy.Stats()[STAT_DEFENCE], defence - 9);
    EXPECT_EQ(enemy.EffectsSign(), 2);
    attacker.SetSpellCast(false);
    SetStat(*attacker.hero, STAT_MASTERY_AIR + 3, 2); // advanced water: Dispel reaches the enemy too
    Cast(DISPEL, enemy.Pos());
    EXPECT_EQ(enemy.Stats()[STAT_DEFENCE], defence);
    EXPECT_TRUE(enemy.Effects().IsEmpty());
    // Two round starts end the haste.
    Battle().NextRound();
    // The first round start leaves the haste in force; the second uses up its last round and
    // restores the speed.
    EXPECT_EQ(own.Speed(), speed + 3);
    Battle().NextRound();
    EXPECT_EQ(own.Speed(), speed);
    EXPECT_TRUE(own.Effects().IsEmpty());
}

TEST_F(BattleSpells, BlessReplacesCurseAndCureEndsOnlyTheHarmfulEffects)
{
    Caster(3);
    Stand({{{PIKEMAN, 10}, {0, 5}}}, {{{PIKEMAN, 10}, {12, 5}}});
    iBattleGroup& own = Attacker(0);
    const int32_t speed = own.Speed();
    const iCasterEntry caster(attacker, Battle());
    // Puts the effect straight on the group, without the target checks, the cost or the resistance
    // draw of CastSpell.
    BattleSpell(CURSE)->Apply(caster, &own); // as an enemy hero would have cast it
    // The roll is -1 under a curse and 1 under a bless.
    EXPECT_EQ(own.DamageRoll(), -1);
    Cast(BLESS, own.Pos());
    EXPECT_EQ(own.DamageRoll(), 1);
    // A single entry shows that the curse was taken out, not merely outweighed by the bless.
    ASSERT_EQ(own.Effects().GetSize(), 1u);
    EXPECT_EQ(own.Effects()[0].effect->SpellId(), BLESS);

    BattleSpell(SLOW)->Apply(caster, &own);
    BattleSpell(HASTE)->Apply(caster, &own);
    int32_t damage = 10;
    // Leaves the top pikeman with 15 of his 25 hit points. Cure's 15 would exceed the 10 missing,
    // so healing stops at the full value.
    own.TakeDamage(damage);
    attacker.SetSpellCast(false);
    Cast(CURE, own.Pos());
    std::vector<int32_t> left;
    for (const iTimedEffect& effect : own.Effects())
        left.push_back(effect.effect->SpellId());
    // The helpful effects remain in the order in which they were applied; the slow that came
    // between them is gone.
    EXPECT_EQ(left, (std::vector<int32_t>{BLESS, HASTE}));
    EXPECT_EQ(own.Speed(), speed + 3);
    EXPECT_EQ(own.TopHitPoints(), own.HitPointsPerCreature()); // healed by 15
}

TEST_F(BattleSpells, BlindKeepsAGroupOutOfTheTurnsUntilItIsStruck)
{
    Caster(5, 0);
    Stand({{{PIKEMAN, 10}, {5, 5}}, {{PIKEMAN, 10}, {0, 0}}}, {{{PIKEMAN, 10}, {6, 5}}, {{PEASANT, 10}, {12, 0}}});
    iBattleGroup& enemy = Defender(0);
    // With no resistance the spell is sure to land, whatever the draw.
    enemy.Stats()[STAT_MAGIC_RESIST] = 0;
    Cast(BLIND, enemy.Pos());
    EXPECT_TRUE(enemy.IsBlinded());
    EXPECT_EQ(enemy.BlindDivisor(), 2);
    // The round's list holds entries of more than one kind, so only those that stand for groups
    // are compared.
    for (const iTurnEntry* entry : Battle().TurnSeq().RoundList()) {
        if (const iUnitEntry* unit = DynamicCast<iUnitEntry>(entry)) {
            EXPECT_NE(&unit->Group(), &enemy);
        }
    }
    // Struck, it sees again and strikes back at half strength.
    Battle().NextTurn();
    ASSERT_EQ(Battle().ActingGroup(), &Attacker(0));
    Battle().Attack(enemy.Pos(), 10);
    // The blinded group still answers the blow. A blind group out of the turns is therefore not
    // out of the fight.
    EXPECT_EQ(Queued(), "strike retaliate delay");
    PlayQueue();
    EXPECT_FALSE(enemy.IsBlinded());
    // Being struck removes the effect itself from the list, not just the blind state.
    EXPECT_TRUE(enemy.Effects().IsEmpty());
}

TEST_F(BattleSpells, AntiMagicClearsTheEffectsAndKeepsOutTheShieldedLevels)
{
    Caster(2, 0);
    Stand({{{PIKEMAN, 10}, {0, 5}}}, {{{PIKEMAN, 10}, {12, 5}}});
    iBattleGroup& own = Attacker(0);
    const int32_t speed = own.Speed();
    const int32_t attack = own.Attack();
    Cast(HASTE, own.Pos());
    attacker.SetSpellCast(false);
    Cast(ANTI_MAGIC, own.Pos());
    EXPECT_EQ(own.AntiMagicMask(), 7u);
    // The haste is lifted at once and its speed is taken back with it.
    EXPECT_EQ(own.Speed(), speed);
    attacker.SetSpellCast(false);
    EXPECT_FALSE(Battle().CastSpell(HASTE, own.Pos())); // a level-1 spell no longer reaches it
    EXPECT_TRUE(CanTarget(PRAYER, own));                // a level-4 one does
    Cast(PRAYER, own.Pos());
    // The prayer raises attack and speed by 2 each. Speed counts from the unhasted value, so none
    // of the haste is left.
    EXPECT_EQ(own.Attack(), attack + 2);
    EXPECT_EQ(own.Speed(), speed + 2);
}

TEST_F(BattleSpells, ARaisingSpellReachesTheDeadOnlyWhereNoLivingGroupStands)
{
    Caster(2, 0);
    Stand({{{PIKEMAN, 4}, {3, 3}}, {{PIKEMAN, 10}, {0, 8}}}, {{{PEASANT, 10}, {12, 5}}});
    iBattleGroup& fallen = Attacker(0);
    int32_t damage = 1000;
    fallen.TakeDamage(damage);
    iDynArray<iBattleGroup*> raisable;
    // Collects the groups on the whole field that the spell could reach, without casting it.
    Battle().AffectedGroups(RESURRECT, raisable);
    EXPECT_NE(raisable.Find(&fallen), -1);
    EXPECT_EQ(raisable.Find(&Attacker(1)), -1); // unhurt: nothing to raise
    // Another group standing over the dead one hides it.
    Put(Attacker(1), fallen.Pos(), BF_RIGHT);
    int32_t scratch = 5;
    // Wounds the covering group so that it becomes a fit target itself. The second lookup can then
    // show that the living group is found in place of the dead one.
    Attacker(1).TakeDamage(scratch);
    // Drops the first result, which still holds the fallen group and would spoil the check.
    raisable.Clear();
    Battle().AffectedGroups(RESURRECT, raisable);
    EXPECT_EQ(raisable.Find(&fallen), -1);
    EXPECT_NE(raisable.Find(&Attacker(1)), -1);
    // Moves the living group away again, so that the cast on this cell reaches the dead one.
    Put(Attacker(1), {0, 8}, BF_RIGHT);
    Cast(RESURRECT, fallen.Pos()); // 2 x 40 hit points: three whole pikemen of 25 and one of 5
    EXPECT_TRUE(fallen.IsAlive());
    EXPECT_EQ(fallen.Count(), 4);
    EXPECT_EQ(fallen.TopHitPoints(), 5);
    // All four pikemen are back, so none counts as lost, although the top one has only 5 hit
    // points.
    EXPECT_EQ(fallen.Losses(), 0);
}

TEST_F(BattleSpells, ElementalsJoinAtTheCastersEdgeAndActThisRound)
{
    Caster(2, 0); // 2 x 3 elementals
    Stand({{{PEASANT, 5}, {1, 5}}}, {{{PEASANT, 5}, {12, 5}}});
    // Blocks the first column except row 7, so there is just one place where the newcomers can
    // appear.
    for (int32_t y = 0; y < BF_HEIGHT; ++y)
        if (y != 7)
            Battle().Field()[CellIndex({0, y})] = CK_BLOCKED;
    Cast(AIR_ELEMENTAL, {0x7FFF, 0x7FFF});
    ASSERT_EQ(Battle().Attackers().Groups().GetSize(), 2u);
    const iBattleGroup& summoned = Attacker(1);
    EXPECT_EQ(summoned.Type(), 42);
    EXPECT_EQ(summoned.Count(), 6);
    EXPECT_EQ(summoned.Pos(), (iPoint{0, 7})); // the only free cell of the first column
    // Summoned creatures come from no slot of the army, which -1 marks.
    EXPECT_EQ(summoned.ArmySlot(), -1);
    bool inRound = false;
    // The group must be in the round already under way, not only in the next one.
    for (const iTurnEntry* entry : Battle().TurnSeq().RoundList())
        if (const iUnitEntry* unit = DynamicCast<iUnitEntry>(entry))
            inRound |= &unit->Group() == &summoned;
    EXPECT_TRUE(inRound);
    // With no free cell at all, nobody comes, and the spell is paid all the same.
    for (int32_t x = 0; x < BF_WIDTH; ++x)
        for (int32_t y = 0; y < BF_HEIGHT; ++y)
            Battle().Field()[CellIndex({x, y})] = CK_BLOCKED;
    attacker.SetSpellCast(false);
    Cast(AIR_ELEMENTAL, {0x7FFF, 0x7FFF});
    // The cast itself succeeds, since Cast asserts it, but the number of groups stays the same.
    EXPECT_EQ(Battle().Attackers().Groups().GetSize(), 2u);
}

TEST_F(BattleSpells, TheEarthquakeHitsTheStandingWallsOnlyInASiege)
{
    Caster(2, 3); // expert earth: four walls
    Stand({{{PEASANT, 5}, {0, 5}}}, {{{PEASANT, 5}, {12, 5}}});
    EXPECT_FALSE(Battle().CastSpell(EARTHQUAKE, {0x7FFF, 0x7FFF})); // no walls in the field
    // A refused cast does not use up the side's one spell of the round.
    EXPECT_FALSE(attacker.SpellCast());
}

TEST_F(BattleSpells, TheEarthquakeShakesEveryStandingWallUpToItsCount)
{
    iHero& hero = Caster(2, 3);
    attacker.army = ArmyOf({{PEASANT, 5}});
    defender.army = ArmyOf({{PEASANT, 5}});
    Besiege({});
    SetUpBattle();
    Begin();
    iCastleFort& fort = *Battle().Fort();
    // One wall is down before the cast. The spell could shake four, but only the three still
    // standing are hit.
    fort.Piece(8)->TakeDamage(1000);
    const int32_t points = hero.GetSpellPoints();
    ASSERT_TRUE(Battle().CastSpell(EARTHQUAKE, {0x7FFF, 0x7FFF}));
    std::vector<int32_t> hit(Casting()->Pieces().begin(), Casting()->Pieces().end());
    // Sorted because the order in which the walls are picked does not matter here.
    std::sort(hit.begin(), hit.end());
    EXPECT_EQ(hit, (std::vector<int32_t>{1, 3, 10}));
    // The walls are marked as soon as the spell is cast, and the mark goes once the queue has
    // played.
    EXPECT_TRUE(fort.Piece(3)->IsBeingHit());
    PlayQueue();
    for (int32_t wall : {1, 3, 10}) {
        EXPECT_FALSE(fort.Piece(wall)->IsBeingHit());
        // Each wall starts with 100 hit points and takes from 50 to 149 damage, so the exact
        // random draw does not matter.
        EXPECT_GE(100 - fort.Piece(wall)->HitPoints(), 50) << wall;
        EXPECT_LT(100 - fort.Piece(wall)->HitPoints(), 150) << wall;
    }
    // The cost of 15 drops by 3 at this mastery, so 12 points are paid.
    EXPECT_EQ(hero.GetSpellPoints(), points - (15 - 3));
    EXPECT_TRUE(hero.SpellBook().Cast().IsEmpty()); // the walls' spell is not recorded
}

// Gives one reason for refusal at a time and undoes most of them before the next, so that each
// check fails for its own reason.
TEST_F(BattleSpells, ACastThatCannotBeMadeDoesNothing)
{
    iHero& hero = Caster(2);
    Stand({{{PEASANT, 5}, {0, 5}}}, {{{PEASANT, 5}, {12, 5}}, {{BLACK_DRAGON, 1}, {11, 8}}});
    // Kept to show at the end that no refusal draws a random number. A draw would shift every
    // later result in the battle.
    const uint32_t random = world.Random();
    EXPECT_FALSE(Battle().CastSpell(MAGIC_ARROW, {6, 6}));            // nobody there
    EXPECT_FALSE(Battle().CastSpell(MAGIC_ARROW, Defender(1).Pos())); // immune
    EXPECT_FALSE(Battle().CastSpell(MAGIC_ARROW, Attacker(0).Pos())); // not for the own side
    EXPECT_FALSE(Battle().CastSpell(VISIONS, {12, 5}));               // not a battle spell
    EXPECT_FALSE(Battle().CastSpell(MAGIC_ARROW, {-1, 40}));          // off the field
    hero.SetSpellPoints(4);
    EXPECT_FALSE(Battle().CastSpell(MAGIC_ARROW, {12, 5})); // 5 points needed
    hero.SetSpellPoints(50);
    attacker.SetSpellCast(true);
    EXPECT_FALSE(Battle().CastSpell(MAGIC_ARROW, {12, 5})); // once a round
    attacker.SetSpellCast(false);
    hero.Artifacts().Equip(Data().GetArtifacts(), cNoSpellsArtifact, 3);
    EXPECT_FALSE(Battle().CastSpell(MAGIC_ARROW, {12, 5})); // no spells in this battle
    EXPECT_EQ(world.Random(), random);
    EXPECT_TRUE(Battle().ActionQueue().IsEmpty());
    // After all refusals there is no queued action, no pending turn entry, no spent point and no
    // recorded spell.
    EXPECT_EQ(Battle().TurnSeq().Pending(), nullptr);
    EXPECT_EQ(hero.GetSpellPoints(), 50);
    EXPECT_TRUE(hero.SpellBook().Cast().IsEmpty());
}

TEST_F(BattleSpells, TheAIAimsItsOneGroupSpellAtTheWorthiestEnemy)
{
    iHero& hero = Caster(3);
    hero.SpellBook().AddKnown(HASTE); // no damage: never considered
    hero.SpellBook().AddKnown(MAGIC_ARROW);
    Stand({{{PIKEMAN, 10}, {0, 5}}}, {{{PEASANT, 10}, {12, 2}}, {{ARCHER, 10}, {12, 8}}});
    // The AI queues its choice as an ordinary cast, so the action can be inspected as if a player
    // had made it.
    ASSERT_TRUE(iBattleAI::ChooseSpell(Battle()));
    const iBattleActSpell* cast = Casting();
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->Spell().Id(), MAGIC_ARROW);
    EXPECT_EQ(cast->Cell(), Defender(1).Pos()); // 30 damage to shooters is worth more than 20 to peasants
    PlayQueue();
    EXPECT_FALSE(iBattleAI::ChooseSpell(Battle())); // once a round
    Battle().NextTurn();
    attacker.SetSpellCast(false);
    hero.SetSpellPoints(0);
    // The flag is clear again, so this time the missing points alone prevent the cast.
    EXPECT_FALSE(iBattleAI::ChooseSpell(Battle()));
}

TEST_F(BattleSpells, TheAIBurnsTheEnemyWhereNoFriendStandsAndNeverOnlyItsOwn)
{
    iHero& hero = Caster(3);
    hero.SpellBook().AddKnown(FIREBALL);
    // The two peasant groups stand side by side, so one blast can reach both, while the single
    // archer is far away.
    Stand({{{PIKEMAN, 10}, {0, 5}}}, {{{PEASANT, 10}, {9, 2}}, {{PEASANT, 10}, {10, 2}}, {{ARCHER, 1}, {12, 9}}});
    ASSERT_TRUE(iBattleAI::ChooseSpell(Battle()));
    const iBattleActSpell* cast = Casting();
    // Affected and resisting groups are added because the check concerns where the AI aims, not
    // the resistance draws.
    EXPECT_EQ(cast->Affected().GetSize() + cast->Resisted().GetSize(), 2u); // both peasants at once
}

TEST_F(BattleSpells, TheAICastsNoAreaThatReachesOnlyItsOwnGroups)
{
    iHero& hero = Caster(3);
    hero.SpellBook().AddKnown(FIREBALL);
    // The only enemy is immune, so any blast that reaches a group at all would reach only the
    // caster's own pikemen.
    Stand({{{PIKEMAN, 10}, {5, 5}}, {{PIKEMAN, 10}, {4, 5}}}, {{{BLACK_DRAGON, 1}, {6, 6}}});
    EXPECT_FALSE(iBattleAI::ChooseSpell(Battle()));
    // Declining to cast leaves nothing behind in the queue.
    EXPECT_TRUE(Battle().ActionQueue().IsEmpty());
}

} // namespace
