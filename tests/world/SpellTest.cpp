// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the spell objects: costs and powers per mastery for all 45 spells, the classes the factory makes,
// the damage arithmetic, descriptions, and the two adventure-map spells cast by a hero.
#include "HeroWorld.h"

#include "shell/iTextMgr.h"
#include "world/iCombatSpell.h"
#include "world/iMapSpell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using heroworld::HeroWorld;

// What the spell object answers for a caster, by class: the damage, the stat change, the defence loss, the
// hit points, the creatures summoned, the damage mode, the retaliation divisor, the wall hits, nothing, the
// healing, the row's parameter, the level mask, the prayer's bonus, the sight radius.
int32_t PowerOf(const iSpell& spell, const iHero* hero)
{
    if (const auto* s = SpellAs<iDamageSpell>(&spell))
        return s->CalcDamage(hero);
    if (const auto* s = SpellAs<iEffectSpell>(&spell))
        return s->Amount(hero);
    if (const auto* s = SpellAs<iDisruptSpell>(&spell))
        return s->DefenceLoss(hero);
    if (const auto* s = SpellAs<iResurrectSpell>(&spell))
        return s->HitPoints(hero);
    if (const auto* s = SpellAs<iSummonSpell>(&spell))
        return s->Count(hero);
    if (const auto* s = SpellAs<iDamageModeSpell>(&spell))
        return s->DamageMode();
    if (const auto* s = SpellAs<iBlindSpell>(&spell))
        return s->RetaliationDivisor(hero);
    if (const auto* s = SpellAs<iEarthquakeSpell>(&spell))
        return s->WallHits(hero);
    if (SpellAs<iDispelSpell>(&spell))
        return 0;
    if (const auto* s = SpellAs<iCureSpell>(&spell))
        return s->HealPoints(hero);
    if (const auto* s = SpellAs<iAntiMagicSpell>(&spell))
        return s->LevelMask(hero);
    if (const auto* s = SpellAs<iPrayerSpell>(&spell))
        return s->Amount(hero);
    if (SpellAs<iTownPortalSpell>(&spell) || SpellAs<iVisionsSpell>(&spell))
        return spell.Row(hero).param1;
    ADD_FAILURE() << "spell " << spell.GetId() << " has no class";
    return 0;
}

// Costs and powers by mastery 0 to 3 for a caster with spell power 4 and 10 percent sorcery.
struct SpellCase
{
    uint16_t id;
    int32_t cost[MASTERY_COUNT];
    int32_t power[MASTERY_COUNT];
};
const SpellCase cSpellCases[SPELL_COUNT] = {
    {0, {5, 4, 4, 4}, {44, 44, 52, 66}},          // Magic Arrow
    {1, {5, 4, 4, 4}, {30, 30, 50, 50}},          // Protection from Earth
    {2, {6, 5, 5, 5}, {3, 3, 5, 5}},              // Haste
    {3, {5, 4, 4, 4}, {15, 15, 30, 30}},          // Shield
    {4, {10, 8, 8, 8}, {3, 3, 4, 5}},             // Disrupting Ray
    {5, {10, 8, 8, 8}, {110, 110, 118, 132}},     // Lightning Bolt
    {6, {8, 6, 6, 6}, {3, 3, 5, 5}},              // Precision
    {7, {12, 10, 10, 10}, {25, 25, 50, 50}},      // Air Shield
    {8, {15, 12, 12, 12}, {44, 44, 52, 66}},      // Holy Word
    {9, {20, 16, 16, 16}, {1, 1, 2, 3}},          // Counterstrike
    {10, {25, 20, 20, 20}, {176, 176, 198, 220}}, // Resurrect
    {11, {25, 20, 20, 20}, {13, 13, 17, 22}},     // Air Elemental
    {12, {5, 4, 4, 4}, {30, 30, 50, 50}},         // Protection from Air
    {13, {6, 5, 5, 5}, {-3, -3, -6, -6}},         // Slow
    {14, {5, 4, 4, 4}, {3, 3, 6, 6}},             // Stone Skin
    {15, {10, 8, 8, 8}, {5, 5, 10, 15}},          // Visions
    {16, {15, 12, 12, 12}, {2, 2, 3, 4}},         // Earthquake
    {17, {16, 12, 12, 12}, {-1, -1, -2, -2}},     // Sorrow
    {18, {18, 14, 14, 14}, {110, 110, 118, 132}}, // Meteor Shower
    {19, {25, 20, 20, 20}, {0, 0, 1, 1}},         // Town Portal
    {20, {25, 20, 20, 20}, {264, 264, 308, 352}}, // Implosion
    {21, {25, 20, 20, 20}, {13, 13, 17, 22}},     // Earth Elemental
    {22, {5, 4, 4, 4}, {3, 3, 6, 6}},             // Bloodlust
    {23, {5, 4, 4, 4}, {30, 30, 50, 50}},         // Protection from Water
    {24, {6, 5, 5, 5}, {-1, -1, -1, -1}},         // Curse
    {25, {10, 8, 8, 8}, {2, 2, 4, 0}},            // Blind
    {26, {8, 6, 6, 6}, {-3, -3, -6, -6}},         // Weakness
    {27, {10, 8, 8, 8}, {22, 22, 30, 44}},        // Death Ripple
    {28, {15, 12, 12, 12}, {66, 66, 74, 88}},     // Fireball
    {29, {12, 9, 9, 9}, {-1, -1, -2, -2}},        // Misfortune
    {30, {15, 12, 12, 12}, {176, 176, 198, 220}}, // Animate Dead
    {31, {16, 12, 12, 12}, {66, 66, 74, 88}},     // Fireblast
    {32, {30, 25, 25, 25}, {176, 176, 198, 220}}, // Armageddon
    {33, {25, 20, 20, 20}, {13, 13, 17, 22}},     // Fire Elemental
    {34, {5, 4, 4, 4}, {1, 1, 1, 1}},             // Bless
    {35, {5, 4, 4, 4}, {30, 30, 50, 50}},         // Protection from Fire
    {36, {5, 4, 4, 4}, {0, 0, 0, 0}},             // Dispel
    {37, {6, 5, 5, 5}, {22, 22, 30, 30}},         // Cure
    {38, {8, 6, 6, 6}, {88, 88, 96, 110}},        // Cold Ray
    {39, {7, 5, 5, 5}, {1, 1, 2, 2}},             // Fortune
    {40, {12, 9, 9, 9}, {1, 1, 2, 2}},            // Mirth
    {41, {12, 9, 9, 9}, {44, 44, 52, 66}},        // Cold Ring
    {42, {15, 12, 12, 12}, {7, 7, 15, 31}},       // Anti-Magic
    {43, {18, 14, 14, 14}, {2, 2, 4, 4}},         // Prayer
    {44, {25, 20, 20, 20}, {13, 13, 17, 22}},     // Water Elemental
};

TEST_F(HeroWorld, EverySpellsCostAndPowerByMastery)
{
    iHero& hero = MakeHero(computer, HC_WIZARD, {2, 2});
    hero.GetDerivedStats()[STAT_POWER] += 4 - hero.GetStat(STAT_POWER);
    hero.GetDerivedStats()[STAT_SORCERY] += 10;
    for (const SpellCase& c : cSpellCases) {
        const iSpell* spell = data.GetSpell(c.id);
        ASSERT_NE(spell, nullptr) << c.id;
        ASSERT_EQ(spell->GetId(), c.id);
        int32_t& mastery = hero.GetDerivedStats()[STAT_MASTERY_AIR + spell->GetSchool()];
        // A mastery above expert (from artifacts) casts as expert.
        for (int32_t m : {0, 1, 2, 3, 4, 9}) {
            mastery = m;
            const int32_t row = std::min(m, 3);
            EXPECT_EQ(GetSpellMastery(c.id, &hero), row) << c.id;
            EXPECT_EQ(GetSpellCost(c.id, &hero), c.cost[row]) << c.id << " mastery " << m;
            EXPECT_EQ(PowerOf(*spell, &hero), c.power[row]) << c.id << " mastery " << m;
        }
        mastery = 0;
        EXPECT_EQ(GetSpellCost(c.id, nullptr), c.cost[0]) << c.id;
        EXPECT_EQ(GetSpellMastery(c.id, nullptr), 0);
    }
}

TEST(Spells, TheFactoryMakesOneObjectOfTheTableTypeForEachId)
{
    iGameData data;
    int32_t battle = 0;
    for (uint16_t id = 0; id < SPELL_COUNT; ++id) {
        const iSpell* spell = data.GetSpell(id);
        ASSERT_NE(spell, nullptr);
        EXPECT_EQ(spell->GetType(), gSpellDesc[id].type);
        const bool isMapSpell = gSpellDesc[id].kind == SPK_MAP;
        // Every battle spell answers the one battle token, both map spells the other.
        EXPECT_EQ(DynamicCast<iCombatSpell>(spell) != nullptr, !isMapSpell) << id;
        EXPECT_EQ(DynamicCast<iMapSpell>(spell) != nullptr, isMapSpell) << id;
        battle += !isMapSpell;
        EXPECT_EQ(spell->GetNameText(), 1205 + id);
        EXPECT_EQ(spell->GetDescriptionText(2), 1250 + 4 * id + 2);
    }
    EXPECT_EQ(battle, 43);
    iSpellBook book;
    book.AddKnown(19);
    book.AddCast(0);
    EXPECT_EQ(book.GetSpell(data, 0), data.GetSpell(19));
    EXPECT_EQ(book.GetCastSpell(data, 0), data.GetSpell(0));
    EXPECT_EQ(book.GetSpell(data, 1), nullptr);
    EXPECT_EQ(book.GetCastSpell(data, 1), nullptr);
    EXPECT_EQ(data.GetSpell(SPELL_COUNT), nullptr);
    EXPECT_EQ(MakeSpell(SPELL_COUNT), nullptr);
    EXPECT_EQ(SpellAs<iDamageSpell>(data.GetSpell(1)), nullptr) << "Protection from Earth is no damage spell";
    EXPECT_TRUE(SpellAs<iResurrectSpell>(data.GetSpell(30))->TargetsDead());
    EXPECT_FALSE(DynamicCast<iCombatSpell>(data.GetSpell(0))->TargetsDead());
    EXPECT_EQ(SpellAs<iEffectSpell>(data.GetSpell(2))->Stat(), STAT_SPEED);      // Haste
    EXPECT_EQ(SpellAs<iSummonSpell>(data.GetSpell(44))->Creature(), 44);         // Water Elemental
    EXPECT_EQ(SpellAs<iDamageModeSpell>(data.GetSpell(34))->RemovedSpell(), 24); // Bless removes Curse
    EXPECT_EQ(SpellAs<iDamageModeSpell>(data.GetSpell(24))->RemovedSpell(), 34);
}

TEST_F(HeroWorld, MagicArrowAgainstResistanceAndAQuarteringCreature)
{
    iHero& hero = MakeHero(computer, HC_KNIGHT, {2, 2});
    hero.GetDerivedStats()[STAT_POWER] += 4 - hero.GetStat(STAT_POWER);
    hero.GetDerivedStats()[STAT_SORCERY] += 10;
    hero.GetDerivedStats()[STAT_MASTERY_AIR] += 3;
    const iDamageSpell& arrow = *SpellAs<iDamageSpell>(data.GetSpell(0));
    const int32_t damage = arrow.CalcDamage(&hero);
    EXPECT_EQ(damage, 66);
    EXPECT_EQ(iDamageSpell::AgainstTarget(damage, 30, false), 47);
    EXPECT_EQ(iDamageSpell::AgainstTarget(damage, 30, true), 11);
    EXPECT_EQ(iDamageSpell::AgainstTarget(damage, 100, true), 1) << "a quartered target takes at least 1";
    EXPECT_EQ(iDamageSpell::AgainstTarget(damage, 150, false), 0) << "resistance never heals";
    EXPECT_EQ(iDamageSpell::AgainstTarget(INT32_MAX, -100, false), INT32_MAX);
    EXPECT_EQ(arrow.Describe(&hero).ToUtf8(), "Does 66 points of damage.");
    EXPECT_EQ(arrow.Describe(nullptr).ToUtf8(), "Does 0 points of damage.");
    EXPECT_TRUE(DynamicCast<iCombatSpell>(data.GetSpell(2))->Describe(&hero).Empty());
    EXPECT_EQ(arrow.TargetMode(&hero), STM_GROUP);
    EXPECT_EQ(arrow.TargetFlags(&hero),
              STF_OTHER_SIDE | STF_UNDEAD | STF_LIFELESS | STF_LIVING | STF_MELEE | STF_SHOOTER);
    const iCombatSpell& haste = *DynamicCast<iCombatSpell>(data.GetSpell(2));
    EXPECT_EQ(haste.TargetMode(&hero), STM_ALL) << "expert Haste";
    hero.GetDerivedStats()[STAT_MASTERY_AIR] -= 1;
    EXPECT_EQ(haste.TargetMode(&hero), STM_GROUP) << "advanced Haste";
}

TEST_F(HeroWorld, CrownPowersStrengthenSpellsAndPowerNeverGoesBelowZero)
{
    iHero& sorceress = MakeHero(computer, HC_SORCERESS, {2, 2}); // crown power 3: damage
    iHero& wizard = MakeHero(computer, HC_WIZARD, {3, 3});       // crown power 1: summons and resurrection
    const iDamageSpell& bolt = *SpellAs<iDamageSpell>(data.GetSpell(5));
    const iSummonSpell& elemental = *SpellAs<iSummonSpell>(data.GetSpell(11));
    const iResurrectSpell& resurrect = *SpellAs<iResurrectSpell>(data.GetSpell(10));
    const iCureSpell& cure = *SpellAs<iCureSpell>(data.GetSpell(37));
    for (iHero* hero : {&sorceress, &wizard})
        hero->Artifacts().Equip(Artifacts(), cCrownArtifact, 0);
    // The crown gives both power 7 (1 + 6); a third more for the one its power is for.
    EXPECT_EQ(bolt.CalcDamage(&sorceress), 175 + 87);
    EXPECT_EQ(bolt.CalcDamage(&wizard), 175);
    EXPECT_EQ(elemental.Count(&wizard), 21 + 10);
    EXPECT_EQ(elemental.Count(&sorceress), 21);
    EXPECT_EQ(resurrect.HitPoints(&wizard), 280 + 140);
    EXPECT_EQ(cure.HealPoints(&wizard), 35) << "no crown bonus for Cure";

    // A power below zero counts as zero; an effect still lasts one round.
    wizard.GetDerivedStats()[STAT_POWER] -= 100;
    EXPECT_EQ(bolt.CalcDamage(&wizard), 0);
    EXPECT_EQ(SpellDuration(&wizard), 1);
    wizard.GetDerivedStats()[STAT_POWER] += 100 + 5;
    EXPECT_EQ(SpellDuration(&wizard), 12);
    EXPECT_EQ(SpellDuration(nullptr), 1);
    // Sorcery and power of any size saturate instead of wrapping.
    wizard.GetDerivedStats()[STAT_POWER] = INT32_MAX;
    wizard.GetDerivedStats()[STAT_SORCERY] = INT32_MAX;
    EXPECT_EQ(bolt.CalcDamage(&wizard), INT32_MAX);
}

TEST(Spells, BlindAtExpertForbidsRetaliationWithoutDividing)
{
    EXPECT_EQ(iBlindSpell::Retaliation(100, 2), 50);
    EXPECT_EQ(iBlindSpell::Retaliation(100, 4), 25);
    EXPECT_EQ(iBlindSpell::Retaliation(100, 0), 0);
}

TEST(Spells, EffectTableNamesEachEffectAfterItsSpell)
{
    int32_t effects = 0;
    for (uint16_t id = 0; id < SPELL_COUNT; ++id) {
        const int32_t effect = gSpellDesc[id].effect;
        if (effect == cNoSpellEffect)
            continue;
        ++effects;
        ASSERT_LT(effect, SPELL_EFFECT_COUNT);
        EXPECT_EQ(SpellEffectNameText(effect), cSpellNameText + id);
    }
    EXPECT_EQ(effects, SPELL_EFFECT_COUNT);
    int32_t negative = 0;
    for (int32_t effect = 0; effect < SPELL_EFFECT_COUNT; ++effect)
        negative += IsNegativeSpellEffect(effect);
    EXPECT_EQ(negative, 7); // Slow, Sorrow, Curse, Blind, Weakness, Misfortune, Disrupting Ray
    EXPECT_TRUE(IsNegativeSpellEffect(gSpellDesc[13].effect));
    EXPECT_FALSE(IsNegativeSpellEffect(gSpellDesc[2].effect));
}

TEST(Spells, SummonedGroupsAppearNearTheirEdgeOrNotAtAll)
{
    // A battlefield of 13 x 11 cells with the taken ones listed.
    struct Field
    {
        std::vector<iPoint> taken;
        bool operator()(const iPoint& cell) const
        {
            EXPECT_TRUE(cell.x >= 0 && cell.x < 13 && cell.y >= 0 && cell.y < 11) << cell.x << "," << cell.y;
            return std::find(taken.begin(), taken.end(), cell) == taken.end();
        }
    };
    Field field;
    for (int32_t y = 0; y < 11; ++y)
        if (y != 4)
            field.taken.push_back({0, y});
    iPoint cell;
    uint32_t random = 7;
    ASSERT_TRUE(iSummonSpell::FindSummonCell(0, false, field, random, cell));
    EXPECT_EQ(cell, (iPoint{0, 4})) << "the one free cell of the edge column";
    EXPECT_NE(random, 7u);
    // A two-cell creature starts one column in and needs the cell toward its edge too.
    ASSERT_TRUE(iSummonSpell::FindSummonCell(0, true, field, random, cell));
    EXPECT_EQ(cell, (iPoint{1, 4}));
    ASSERT_TRUE(iSummonSpell::FindSummonCell(1, true, field, random, cell));
    EXPECT_EQ(cell.x, 11);

    // Every row of the edge column taken: the next column inward.
    field.taken.push_back({0, 4});
    ASSERT_TRUE(iSummonSpell::FindSummonCell(0, false, field, random, cell));
    EXPECT_EQ(cell.x, 1);
    ASSERT_TRUE(iSummonSpell::FindSummonCell(0, true, field, random, cell));
    EXPECT_EQ(cell.x, 2);

    // No room anywhere: refused, without a draw, and never outside the field.
    for (int32_t x = 0; x < 13; ++x)
        for (int32_t y = 0; y < 11; ++y)
            field.taken.push_back({x, y});
    for (int32_t side : {0, 1})
        for (bool twoCells : {false, true}) {
            const uint32_t before = random;
            EXPECT_FALSE(iSummonSpell::FindSummonCell(side, twoCells, field, random, cell));
            EXPECT_EQ(random, before);
        }
}

constexpr uint16_t cVisions = 15, cTownPortal = 19;

TEST_F(HeroWorld, VisionsShowsDetailsUntilTheNextDay)
{
    iHero& hero = MakeHero(human, HC_WARLOCK, {5, 5});
    hero.SpellBook().AddKnown(cVisions);
    hero.SetSpellPoints(30);
    hero.SetTravelPoints(50);
    hero.GetDerivedStats()[STAT_MASTERY_AIR + int32_t{SPS_EARTH}] += 2;
    ASSERT_TRUE(hero.CastMapSpell(cVisions));
    int32_t radius = 0;
    ASSERT_TRUE(hero.FindMapSpell(cVisions, radius));
    EXPECT_EQ(radius, 10);
    EXPECT_EQ(hero.GetSpellPoints(), 30 - 8);
    EXPECT_EQ(hero.GetTravelPoints(), 50 - 8);
    hero.NewDay();
    EXPECT_FALSE(hero.FindMapSpell(cVisions, radius));
}

TEST_F(HeroWorld, CastingNeedsTheSpellTravelPointsAndMana)
{
    iHero& hero = MakeHero(human, HC_WARLOCK, {5, 5});
    struct Case
    {
        uint16_t spell;
        bool known;
        int32_t travel;
        int32_t mana;
        bool cast;
    };
    const Case cases[] = {
        {cVisions, false, 50, 50, false},   // not in the book
        {0, true, 50, 50, false},           // a battle spell
        {SPELL_COUNT, true, 50, 50, false}, // no such spell
        {cVisions, true, 9, 50, false},     // too tired, whatever the mana
        {cVisions, true, 50, 9, false},     // too little mana
        {cVisions, true, 10, 10, true},     // exactly enough
    };
    for (const Case& c : cases) {
        sink.calls.clear();
        hero.SpellBook().ClearKnown();
        if (c.known)
            hero.SpellBook().AddKnown(c.spell);
        hero.SetTravelPoints(c.travel);
        hero.SetSpellPoints(c.mana);
        EXPECT_EQ(hero.CastMapSpell(c.spell), c.cast) << c.spell << " " << c.travel << " " << c.mana;
        EXPECT_EQ(hero.GetTravelPoints(), c.cast ? 0 : c.travel);
        EXPECT_EQ(hero.GetSpellPoints(), c.cast ? 0 : c.mana);
        const uint16_t text = c.cast ? 0 : c.travel < 10 ? 162 : c.mana < 10 ? 155 : 156;
        const std::vector<std::string> said = {"message [] " + iString(GameText(text)).ToUtf8() + " colour 0"};
        EXPECT_EQ(sink.calls, c.cast ? std::vector<std::string>{} : said) << c.spell;
    }

    // A computer player's hero is told nothing.
    iHero& robot = MakeHero(computer, HC_WARLOCK, {9, 9});
    sink.calls.clear();
    EXPECT_FALSE(robot.CastMapSpell(cVisions));
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(HeroWorld, TownPortalByMastery)
{
    iCastle& near = MakeCastle(human, {8, 4});
    iCastle& far = MakeCastle(human, {20, 20});
    iHero& guest = MakeHero(human, HC_KNIGHT, near.GetPos()); // stands in the nearest castle
    iHero& hero = MakeHero(human, HC_KNIGHT, {4, 4});
    hero.SpellBook().AddKnown(cTownPortal);
    hero.SetSpellPoints(100);
    hero.SetTravelPoints(100);
    int32_t& mastery = hero.GetDerivedStats()[STAT_MASTERY_AIR + int32_t{SPS_EARTH}];

    // Basic: the nearest castle or nothing, even with a free one farther off.
    mastery = 1;
    sink.calls.clear();
    EXPECT_FALSE(hero.CastMapSpell(cTownPortal));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0], "message [] There is nothing here to cast this spell upon. colour 0");
    EXPECT_EQ(hero.GetPos(), (iPoint{4, 4}));
    EXPECT_EQ(hero.GetSpellPoints(), 100);
    EXPECT_EQ(world.GetCellObj(near.GetPos()), &guest);

    // Advanced: the player picks the free one, or cancels, which costs nothing and says nothing.
    mastery = 2;
    sink.cancelCastleChoice = true;
    sink.calls.clear();
    EXPECT_FALSE(hero.CastMapSpell(cTownPortal));
    EXPECT_EQ(hero.GetPos(), (iPoint{4, 4}));
    EXPECT_EQ(hero.GetTravelPoints(), 100);
    EXPECT_EQ(sink.calls, std::vector<std::string>{"choose castle 46 3"});
    sink.cancelCastleChoice = false;
    sink.calls.clear();
    ASSERT_TRUE(hero.CastMapSpell(cTownPortal));
    EXPECT_EQ(hero.GetPos(), far.GetPos());
    EXPECT_EQ(world.GetCellObj(far.GetPos()), &hero);
    EXPECT_EQ(world.GetCellObj({4, 4}), nullptr);
    EXPECT_EQ(hero.GetStandingIn(), &far);
    EXPECT_EQ(hero.GetFacing(), far.GetTemplate().GetHeroFacing());
    EXPECT_EQ(hero.GetSpellPoints(), 100 - 20);
    EXPECT_EQ(hero.GetTravelPoints(), 100 - 20);
    const std::vector<std::string> expected = {"choose castle 46 3", "focus", "teleport 4,4 to 20,20"};
    EXPECT_EQ(sink.calls, expected);

    // A castle the dialog should not have offered is refused.
    sink.castleChoice = &near;
    hero.SetTravelPoints(100);
    EXPECT_FALSE(hero.CastMapSpell(cTownPortal));
    EXPECT_EQ(hero.GetPos(), far.GetPos());

    // A computer player's hero never gets through.
    iCastle& own = MakeCastle(computer, {12, 12});
    iHero& robot = MakeHero(computer, HC_KNIGHT, {14, 14});
    robot.SpellBook().AddKnown(cTownPortal);
    robot.SetSpellPoints(100);
    EXPECT_FALSE(robot.CastMapSpell(cTownPortal));
    EXPECT_EQ(robot.GetPos(), (iPoint{14, 14}));
    EXPECT_EQ(world.GetCellObj(own.GetPos()), &own);
}

} // namespace
