// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the records of visitable and ownable constructions.
#include "RecordTestUtil.h"

#include "world/SpellTable.h"
#include "world/iCreatureBank.h"
#include "world/iDwelling.h"
#include "world/iGameData.h"
#include "world/iGate.h"
#include "world/iMapInfo.h"
#include "world/iMill.h"
#include "world/iOwnTemplate.h"
#include "world/iOwnable.h"
#include "world/iPlayer.h"
#include "world/iShrine.h"
#include "world/iVisitTemplate.h"
#include "world/iVisitable.h"
#include "world/iWitchHut.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

namespace {

using recordtest::ReadBack;
using recordtest::Written;

// Income stats are indexed as gold's stat plus the resource number, so they must stand in the
// order of the resources.
constexpr int32_t cOreIncome = int32_t{STAT_INCOME_GOLD} + int32_t{RES_ORE};

// These values, 0 to 7, go into the records as template numbers, and World registers its templates
// under them. A new entry at the end would make 8 a known number and break the "unknown template"
// case below.
enum TemplateIndex : uint16_t
{
    T_PLAIN,
    T_DWELLING,
    T_WITCH_HUT,
    T_SHRINE,
    T_BANK,
    T_GATE,
    T_MILL,
    T_OBELISK,
};

// The reference is taken before the pointer moves into the data. Moving a unique_ptr leaves the
// object where it is, so callers can still fill in params after the template is registered.
template <VisitKind K> iVisitTemplateOf<K>& AddVisit(iGameData& data, uint16_t index)
{
    auto tmpl = std::make_unique<iVisitTemplateOf<K>>(uint16_t(500), index, uint16_t(501), uint16_t(502));
    iVisitTemplateOf<K>& ref = *tmpl;
    data.AddVisitTemplate(std::move(tmpl));
    return ref;
}

// Players 0 and 2 and the templates above; ownable template 0 is plain, 1 gives 2 ore a day.
struct World : recordtest::Context
{
    iGameData& data = worldData;
    iPlayer red{world, PAT_ANY, 0, 1};
    iPlayer blue{world, PAT_ANY, 2, 3};

    World()
    {
        // Ids other than 0 and 2 find no player, which is what the rejected owner and visitor
        // cases rely on. The lambda holds this object's address, so a World must stay where it was
        // built.
        context.findPlayer = [this](int32_t id) { return id == 0 ? &red : id == 2 ? &blue : nullptr; };
        AddVisit<VK_PLAIN>(data, T_PLAIN);
        AddVisit<VK_DWELLING>(data, T_DWELLING).params.creature = 12;
        AddVisit<VK_WITCH_HUT>(data, T_WITCH_HUT);
        AddVisit<VK_SHRINE>(data, T_SHRINE).params.spellLevel = 2;
        iVisitTemplateOf<VK_CREATURE_BANK>& bank = AddVisit<VK_CREATURE_BANK>(data, T_BANK);
        // The two entries have chances of 60 and 40, and their guards differ in type, 36 against
        // 37, so a test can tell from the guards which entry was drawn.
        iBankEntry first;
        first.chance = 60;
        first.guards.SetStack(0, 36, 20);
        first.rewards.PushBack({RIT_RESOURCE, RES_GOLD, 2000});
        first.rewards.PushBack({RIT_ARTIFACT, 0, 0}); // any artifact
        first.rewards.PushBack({RIT_ARTIFACT, 5, 0}); // none has value 5: not given
        iBankEntry second;
        second.chance = 40;
        second.guards.SetStack(0, 37, 10);
        second.rewards.PushBack({RIT_SPELL, 3, 0}); // a spell of level 3
        bank.params.entries.PushBack(first);
        bank.params.entries.PushBack(second);
        AddVisit<VK_GATE>(data, T_GATE);
        AddVisit<VK_MILL>(data, T_MILL);
        AddVisit<VK_OBELISK>(data, T_OBELISK);
        data.AddOwnTemplate(std::make_unique<iOwnTemplate>(uint16_t(600), uint16_t(0), int16_t(601), cNoPicture, 2));
        iStatSet ore;
        ore[cOreIncome] = 2;
        data.AddOwnTemplate(
            std::make_unique<iStatOwnTemplate>(uint16_t(610), uint16_t(1), int16_t(611), cNoPicture, 3, ore));
    }
};

// A visitable record; fields() writes what follows the state marker.
iDynBuffer VisitRecord(uint16_t index, uint8_t marker, const std::function<void(iDynBuffer&)>& fields = {},
                       const std::vector<uint16_t>& visitors = {}, iPoint cell = {5, 5})
{
    // The order of these writes is the record's layout. Visitors are stored as a 16-bit count
    // followed by their ids. Marker 0 means that the contents are still to be drawn and nothing
    // follows; marker 1 announces the stored fields of the kind, which the callback must write in
    // the order the reader takes them.
    iDynBuffer out;
    out.WriteValue(index);
    out.WritePoint(cell);
    iArmy guards;
    guards.SetStack(1, 40, 0); // a random guard size
    WriteArmy(out, guards);
    out.WriteString(iString(u"Welcome"));
    out.WriteValue(uint16_t(visitors.size()));
    for (uint16_t id : visitors)
        out.WriteValue(id);
    out.WriteValue(marker);
    if (fields)
        fields(out);
    return ReadBack(out);
}

// Returns null for a rejected record and leaves the verdict to the caller. For an accepted one the
// buffer must be used up, because leftover bytes would be taken for the start of whatever follows
// in a stream.
std::unique_ptr<iVisitable> Read(World& w, iDynBuffer in)
{
    std::unique_ptr<iVisitable> visitable = iVisitable::ReadRecord(in, w.context, w.world);
    if (visitable) {
        EXPECT_EQ(in.GetRemaining(), 0u);
    }
    return visitable;
}

std::vector<uint8_t> Saved(const iVisitable& visitable)
{
    iDynBuffer out;
    EXPECT_TRUE(visitable.SaveRecord(out));
    return Written(out);
}

// Comparing the bytes of two saves checks the fields of each kind without code for that kind. The
// first read draws the contents, the second must take them from the record.
TEST(VisitableRecord, EveryKindDrawsItsContentsAndRoundTrips)
{
    World w;
    for (uint16_t index = T_PLAIN; index <= T_OBELISK; ++index) {
        // An obelisk lists player ids, where 0 and 2 exist; the other kinds list heroes of the
        // pool, where 3 is still valid and 4 is not.
        const std::vector<uint16_t> visitors =
            index == T_OBELISK ? std::vector<uint16_t>{2} : std::vector<uint16_t>{3, 0};
        std::unique_ptr<iVisitable> visitable = Read(w, VisitRecord(index, 0, {}, visitors));
        ASSERT_TRUE(visitable) << index;
        EXPECT_EQ(visitable->GetPos(), (iPoint{5, 5}));
        if (index != T_BANK) { // a bank takes the guards of its drawn entry
            EXPECT_GT(visitable->GetGuards()[1].count, 0) << index;
        }
        EXPECT_EQ(visitable->GetVisitors().GetSize(), visitors.size());
        const std::vector<uint8_t> saved = Saved(*visitable);
        iDynBuffer again;
        again.Assign(saved.data(), uint32_t(saved.size()));
        // Noted before the second read, so that a draw made by it shows up as a changed state.
        const uint32_t random = w.random;
        std::unique_ptr<iVisitable> reread = Read(w, std::move(again));
        ASSERT_TRUE(reread) << index;
        EXPECT_EQ(w.random, random) << index; // a saved record leaves nothing to chance
        EXPECT_EQ(Saved(*reread), saved) << index;
    }
}

TEST(VisitableRecord, DrawnContents)
{
    World w;
    for (int i = 0; i < 200; ++i) {
        auto hut = Read(w, VisitRecord(T_WITCH_HUT, 0));
        const int32_t skill = DynamicCast<iWitchHut>(hut.get())->GetSkill();
        // Skills run from 0 to 21, but 1 and 9 must not be drawn. That limits the draw alone: a
        // stored 9 is accepted in the next test.
        EXPECT_TRUE(skill >= 0 && skill < 22 && skill != 1 && skill != 9) << skill;

        auto shrine = Read(w, VisitRecord(T_SHRINE, 0));
        const int32_t spell = DynamicCast<iShrine>(shrine.get())->GetSpell();
        // Stops here on a bad id, as the next line uses it as an index into the spell table.
        ASSERT_TRUE(IsSpellId(spell));
        // The shrine's spellLevel is compared with the table's level as it stands, 2 with 2,
        // unlike a bank's spell reward, which counts one higher.
        EXPECT_EQ(gSpellDesc[spell].level, 2);

        auto mill = Read(w, VisitRecord(T_MILL, 0));
        const iMill* m = DynamicCast<iMill>(mill.get());
        EXPECT_TRUE(m->GetResource() >= 1 && m->GetResource() <= 6);
        EXPECT_TRUE(m->GetAmount() >= 3 && m->GetAmount() <= 6);
        EXPECT_FALSE(m->IsTaken());

        auto bank = Read(w, VisitRecord(T_BANK, 0));
        const iCreatureBank* b = DynamicCast<iCreatureBank>(bank.get());
        EXPECT_FALSE(b->IsLooted());
        const iRewardList& rewards = b->GetRewards();
        if (bank->GetGuards()[0].type == 36) {
            ASSERT_EQ(rewards.GetSize(), 2u); // the artifact of value 5 does not exist
            // The template's parameter 0 asked for any artifact; in the drawn list the same field
            // must hold the id of a real one.
            EXPECT_TRUE(w.context.IsArtifact(rewards[1].parameter));
        } else {
            EXPECT_EQ(bank->GetGuards()[0].type, 37);
            ASSERT_EQ(rewards.GetSize(), 1u);
            // The parameter changes its meaning in the draw: in the template it is a spell level,
            // here it is the id of the chosen spell.
            EXPECT_EQ(gSpellDesc[rewards[0].parameter].level, 2); // level 3 is stored as 2
        }
    }
    auto dwelling = Read(w, VisitRecord(T_DWELLING, 0));
    EXPECT_EQ(DynamicCast<iDwelling>(dwelling.get())->GetAvailable(), 18); // the Halflings' weekly growth
    EXPECT_EQ(DynamicCast<iVisitable>(dwelling.get()), dwelling.get());
}

TEST(VisitableRecord, StoredStateIsKept)
{
    World w;
    // The stored 7 must win over the 18 that the same template gives when the contents are drawn.
    auto dwelling = Read(w, VisitRecord(T_DWELLING, 1, [](iDynBuffer& s) { s.WriteValue(uint32_t{7}); }));
    EXPECT_EQ(DynamicCast<iDwelling>(dwelling.get())->GetAvailable(), 7);
    // The fields are the skill, the number of players and their ids, here players 2 and 0.
    auto hut = Read(w, VisitRecord(T_WITCH_HUT, 1, [](iDynBuffer& s) {
                        s.WriteValue(uint8_t{9}), s.WriteValue(uint8_t{2}), s.WriteValue(uint8_t{2});
                        s.WriteValue(uint8_t{0});
                    }));
    ASSERT_TRUE(hut);
    EXPECT_EQ(DynamicCast<iWitchHut>(hut.get())->GetSkill(), 9);
    EXPECT_EQ(DynamicCast<iWitchHut>(hut.get())->GetPlayers().GetSize(), 2u);
}

// Each case spoils one thing, mostly by the smallest step past what is valid: template 8 after 7,
// skill 22 after 21, resource 7 after 6. The short record holds two bytes of a four-byte count.
TEST(VisitableRecord, HostileRecordsAreRejected)
{
    const struct
    {
        const char* what;
        iDynBuffer record;
    } cases[] = {
        {"unknown template", VisitRecord(8, 0)},
        {"off the map", VisitRecord(T_PLAIN, 0, {}, {}, {-1, 5})},
        {"hero visitor past the pool", VisitRecord(T_PLAIN, 0, {}, {4})},
        {"obelisk visitor not a player", VisitRecord(T_OBELISK, 0, {}, {1})},
        {"dwelling count past the signed range",
         VisitRecord(T_DWELLING, 1, [](iDynBuffer& s) { s.WriteValue(0x80000000u); })},
        {"witch hut skill 22",
         VisitRecord(T_WITCH_HUT, 1, [](iDynBuffer& s) { s.WriteValue(uint8_t{22}), s.WriteValue(uint8_t{0}); })},
        {"witch hut player not in the game", VisitRecord(T_WITCH_HUT, 1,
                                                         [](iDynBuffer& s) {
                                                             // Skill 2 and a list of one player are fine; the
                                                             // player's id 1 is what findPlayer does not know.
                                                             s.WriteValue(uint8_t{2}), s.WriteValue(uint8_t{1}),
                                                                 s.WriteValue(uint8_t{1});
                                                         })},
        {"shrine spell 45",
         VisitRecord(T_SHRINE, 1, [](iDynBuffer& s) { s.WriteValue(uint16_t{45}), s.WriteValue(uint8_t{0}); })},
        {"bank looted 2",
         VisitRecord(T_BANK, 1, [](iDynBuffer& s) { s.WriteValue(uint8_t{2}), s.WriteValue(uint16_t{0}); })},
        {"bank artifact unknown", VisitRecord(T_BANK, 1,
                                              [](iDynBuffer& s) {
                                                  iRewardList list;
                                                  // In a record the parameter is an artifact's id and
                                                  // not a value to draw by, so 10 has to be looked up
                                                  // among the known artifacts.
                                                  list.PushBack({RIT_ARTIFACT, 10, 0});
                                                  s.WriteValue(uint8_t{0});
                                                  WriteRewardList(s, list);
                                              })},
        {"mill resource 7", VisitRecord(T_MILL, 1,
                                        [](iDynBuffer& s) {
                                            // The amount of 3 lies in the range a mill draws,
                                            // which leaves the resource as the reason for the
                                            // rejection.
                                            s.WriteValue(uint8_t{0}), s.WriteValue(uint32_t{7});
                                            s.WriteValue(uint32_t{3});
                                        })},
        {"cut short", VisitRecord(T_DWELLING, 1, [](iDynBuffer& s) { s.WriteValue(uint16_t{7}); })},
    };
    for (const auto& test : cases) {
        // A new World for each case keeps what one record did from affecting the next.
        World w;
        iDynBuffer in = ReadBack(test.record);
        EXPECT_FALSE(iVisitable::ReadRecord(in, w.context, w.world)) << test.what;
    }
}

// Unlike a visitable's record, this one has an owner byte behind the template number and neither
// text, visitors nor marker. An owner of 0xFF stands for nobody and is read as -1.
iDynBuffer OwnRecord(uint16_t index, uint8_t owner, iPoint cell = {1, 2}, const iArmy& guards = {})
{
    iDynBuffer out;
    out.WriteValue(index);
    out.WriteValue(owner);
    out.WritePoint(cell);
    WriteArmy(out, guards);
    return ReadBack(out);
}

TEST(OwnableRecord, OwnerStatsAndRoundTrip)
{
    World w;
    iArmy guards;
    // A count of 0 asks for a random guard size, so a count above 0 after reading shows that it
    // was drawn.
    guards.SetStack(0, 3, 0);
    iDynBuffer unowned = OwnRecord(1, 0xFF, {1, 2}, guards);
    std::unique_ptr<iOwnable> mine = iOwnable::ReadRecord(unowned, w.context, w.data);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->GetOwner(), -1);
    EXPECT_GT(mine->GetGuards()[0].count, 0);
    // The construction's template gives 2 ore, but without an owner no player may receive it.
    EXPECT_TRUE(w.red.Stats().IsZero());
    EXPECT_TRUE(w.blue.Stats().IsZero());

    iDynBuffer owned = OwnRecord(1, 2);
    std::unique_ptr<iOwnable> taken = iOwnable::ReadRecord(owned, w.context, w.data);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->GetOwner(), 2);
    // Reading the record is enough to credit the owner; the test makes no further call before it
    // checks blue's 2 ore.
    EXPECT_EQ(w.blue.Stats()[cOreIncome], 2);
    taken->SetOwner(&w.red); // a capture moves the income
    EXPECT_EQ(w.blue.Stats()[cOreIncome], 0);
    EXPECT_EQ(w.red.Stats()[cOreIncome], 2);

    // Runs after the capture, so the two saves cover a construction without an owner and one whose
    // owner, now player 0, differs from the one it was read with.
    for (const iOwnable* ownable : {mine.get(), taken.get()}) {
        iDynBuffer saved;
        ownable->SaveRecord(saved);
        iDynBuffer in = ReadBack(saved);
        std::unique_ptr<iOwnable> reread = iOwnable::ReadRecord(in, w.context, w.data);
        ASSERT_TRUE(reread);
        iDynBuffer resaved;
        reread->SaveRecord(resaved);
        EXPECT_EQ(Written(resaved), Written(saved));
    }
}

TEST(OwnableRecord, HostileRecordsAreRejected)
{
    // The stack has a fixed count of 1, so nothing is drawn for it and the creature type 45 is
    // what must be refused.
    iArmy badGuards;
    badGuards.SetStack(3, 45, 1);
    const struct
    {
        const char* what;
        iDynBuffer record;
    } cases[] = {
        {"owner not a player", OwnRecord(0, 1)},
        {"owner past the players", OwnRecord(0, 7)},
        {"unknown template", OwnRecord(2, 0xFF)},
        {"off the map", OwnRecord(0, 0xFF, {0, 8})},
        {"bad guard", OwnRecord(0, 0xFF, {0, 0}, badGuards)},
    };
    for (const auto& test : cases) {
        World w;
        iDynBuffer in = ReadBack(test.record);
        EXPECT_FALSE(iOwnable::ReadRecord(in, w.context, w.data)) << test.what;
        EXPECT_TRUE(w.red.Stats().IsZero()) << test.what;
    }
}

} // namespace
