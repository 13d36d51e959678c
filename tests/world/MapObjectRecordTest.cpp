// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the records of timed events, pick-up items, map events and wandering monsters.
#include "RecordTestUtil.h"

#include "world/GameTables.h"
#include "world/iMapEvent.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iTimedEvent.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using recordtest::Context;
using recordtest::ReadBack;
using recordtest::Written;

// Feeds hand-written records to the readers of timed events, items, map events and monsters, and
// checks the objects, the saved bytes and the refusals. The helpers ItemRecord, EventRecord and
// MonsterRecord write fields in the order the readers expect, and ReadBack turns the output into a
// buffer to read. Context carries what a reader needs from the game, with the random state among
// it, so tests that draw many values keep one Context and tests of refusals take a new one for
// each case. A usual round trip reads, saves, reads again and saves again, then compares the two
// saves byte by byte.
TEST(TimedEvent, FiresOnItsDaysForItsPlayers)
{
    iTimedEvent twoWeeks;
    twoWeeks.firstDay = 5;
    // The repeat field is a code and not a number of days: 8 stands for 14 days, while 1 happens
    // to be one day.
    twoWeeks.repeat = 8; // 14 days
    iTimedEvent daily;
    daily.firstDay = 10;
    daily.repeat = 1;
    iTimedEvent once;
    once.firstDay = 3;
    iTimedEvent nobody;
    // The mask has one bit for each player. 0 matches nobody, and 4 in the next event is bit 2, so
    // it matches player 2 but not player 1.
    nobody.playerMask = 0;
    iTimedEvent third;
    third.playerMask = 4;
    // With first day 5 and a period of 14 the event fires on 5, 19 and 33, but not on 12, which is
    // half a period on. Day -9 is a whole period before day 5: the remainder alone would let it
    // fire, so days before the first must be ruled out separately. The cases refer to the events
    // above by reference.
    const struct
    {
        const iTimedEvent& event;
        int32_t player;
        int32_t day;
        bool fires;
    } cases[] = {
        {twoWeeks, 0, 5, true},   {twoWeeks, 0, 19, true}, {twoWeeks, 0, 33, true}, {twoWeeks, 0, 12, false},
        {twoWeeks, 0, -9, false}, {daily, 1, 9, false},    {daily, 1, 10, true},    {daily, 1, 11, true},
        {once, 0, 3, true},       {once, 0, 4, false},     {nobody, 0, 1, false},   {third, 2, 1, true},
        {third, 1, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.event.Fires(c.player, c.day), c.fires) << c.player << " day " << c.day;
}

TEST(TimedEvent, RecordRoundTrip)
{
    iTimedEventList list;
    iTimedEvent event;
    event.name = u"Harvest";
    event.message = u"The fields were kind this year.";
    event.playerMask = 5;
    event.firstDay = 7;
    event.repeat = 10;
    // A negative amount has to survive too: an event may take resources as well as give them.
    event.resources[RES_GOLD] = -500;
    event.resources[RES_SULFUR] = 3;
    list.PushBack(event);
    // A default event goes in as well, so that empty strings and untouched fields make the trip
    // behind a filled one.
    list.PushBack(iTimedEvent());
    iDynBuffer out;
    ASSERT_TRUE(WriteTimedEvents(list, out));
    iDynBuffer in = ReadBack(out);
    iTimedEventList read;
    ASSERT_TRUE(ReadTimedEvents(read, in));
    ASSERT_EQ(read.GetSize(), 2u);
    EXPECT_EQ(read[0], event);
    EXPECT_EQ(read[1], iTimedEvent());
    // Writing the result once more and comparing bytes also catches a difference that the
    // comparison of events might not look at.
    iDynBuffer again;
    ASSERT_TRUE(WriteTimedEvents(read, again));
    EXPECT_EQ(Written(again), Written(out));
}

// The records are written field by field, because bad values have to reach the reader in their raw
// form. Repeat 10 is accepted in the round trip above, so 11 is the first code out of range.
// 0xFFFFFFFF would be -1 as a signed number, and a check of the upper limit alone would miss it.
TEST(TimedEvent, HostileRecordsAreRejected)
{
    const struct
    {
        const char* what;
        uint32_t firstDay;
        uint32_t repeat;
    } cases[] = {
        {"repeat 11", 1, 11}, {"huge repeat", 1, 0xFFFFFFFF}, {"first day past the signed range", 0x80000000u, 0}};
    for (const auto& c : cases) {
        iDynBuffer out;
        out.WriteValue(uint16_t{1});
        out.WriteString(iString(u"a"));
        out.WriteString(iString());
        // 63 sets the bits of six players. Together with the other fixed fields it is valid, so a
        // refusal comes from the first day or the repeat code.
        out.WriteValue(uint32_t{63});
        out.WriteValue(c.firstDay);
        out.WriteValue(c.repeat);
        out.WriteResources(iResourceSet().amount);
        iDynBuffer in = ReadBack(out);
        iTimedEventList list;
        EXPECT_FALSE(ReadTimedEvents(list, in)) << c.what;
        // A refused record must not leave a half-read event in the list.
        EXPECT_TRUE(list.IsEmpty()) << c.what;
    }
    iDynBuffer out;
    // The count promises 2000 events, but four bytes follow. The reader has to fail on the missing
    // data and not rely on the count.
    out.WriteValue(uint16_t{2000}); // more events than bytes
    out.WriteValue(uint32_t{0});
    iDynBuffer in = ReadBack(out);
    iTimedEventList list;
    EXPECT_FALSE(ReadTimedEvents(list, in));
}

// A map item record with the given kind fields.
iDynBuffer ItemRecord(uint8_t kind, iPoint pos, const std::function<void(iDynBuffer&)>& fields,
                      const iArmy& guards = {})
{
    // The part shared by all kinds comes first: kind, cell, guards and message. The callback then
    // adds the fields of the one kind. This order is the record's layout and has to change
    // together with ReadRecord.
    iDynBuffer out;
    out.WriteValue(kind);
    out.WritePoint(pos);
    WriteArmy(out, guards);
    out.WriteString(iString(u"Beware"));
    fields(out);
    return ReadBack(out);
}

// Expects the read to succeed and to use up the whole record, since leftover bytes would shift
// whatever follows it in a file. The item can still be null after a successful read, so callers
// check it themselves.
std::unique_ptr<iMapItem> ReadItem(iDynBuffer in, Context& c)
{
    std::unique_ptr<iMapItem> item;
    EXPECT_TRUE(iMapItem::ReadRecord(in, c.context, item));
    EXPECT_EQ(in.GetRemaining(), 0u);
    return item;
}

TEST(MapItemRecord, EveryKindRoundTrips)
{
    Context c;
    iArmy guards;
    guards.SetStack(2, 7, 0); // a random guard size
    // The position in the array is the kind number, so the entries must keep the order of the
    // kinds. An entry left out would be an empty function, and calling it throws. Several fields
    // carry the codes for random contents, -1, 0 or 0xFFFFFFFF, so the first read has to draw
    // values.
    const std::function<void(iDynBuffer&)> fields[MIK_COUNT] = {
        [](iDynBuffer& s) { s.WriteValue(int8_t{-1}), s.WriteValue(uint32_t{0}); },
        [](iDynBuffer& s) { s.WriteValue(uint32_t{0}); },
        [](iDynBuffer& s) { s.WriteValue(0xFFFFFFFFu), s.WriteValue(int8_t{-1}), s.WriteValue(0xFFFFFFFFu); },
        [](iDynBuffer& s) { s.WriteValue(0xFFFFFFFFu); },
        [](iDynBuffer& s) { s.WriteValue(uint16_t{0xFF00}); },
        [](iDynBuffer& s) { s.WriteValue(uint16_t{44}); },
        [](iDynBuffer& s) { s.WriteValue(0xFFFFFFFFu); },
        [](iDynBuffer& s) { s.WriteValue(uint8_t{5}); },
    };
    for (uint8_t kind = 0; kind < MIK_COUNT; ++kind) {
        // {9, 7} is the last cell of the test map, as column 10 and row 8 are refused in the tests
        // of hostile records.
        std::unique_ptr<iMapItem> item = ReadItem(ItemRecord(kind, {9, 7}, fields[kind], guards), c);
        ASSERT_TRUE(item) << int(kind);
        EXPECT_EQ(item->GetKind(), kind);
        EXPECT_EQ(item->GetPos(), (iPoint{9, 7}));
        EXPECT_EQ(item->GetMessage(), iString(u"Beware"));
        // The guards were written with count 0, and reading must have replaced it with a real
        // size.
        EXPECT_GT(item->Guards()[2].count, 0) << int(kind);
        iDynBuffer saved;
        item->SaveRecord(saved);
        std::unique_ptr<iMapItem> again = ReadItem(ReadBack(saved), c);
        ASSERT_TRUE(again);
        iDynBuffer resaved;
        again->SaveRecord(resaved);
        // The comparison is between the two saves and not with the first record. The first read
        // replaces random codes by drawn values, so the original bytes may differ, but from then
        // on nothing may change.
        EXPECT_EQ(Written(resaved), Written(saved)) << int(kind);
    }
}

// Draws 200 times from one Context, whose random state moves on with each read, so the ranges are
// tried with many different values. A new Context in the loop would repeat the same draw.
TEST(MapItemRecord, RandomContentsStayInTheirRanges)
{
    Context c;
    for (int i = 0; i < 200; ++i) {
        auto pile = ReadItem(ItemRecord(MIK_RESOURCE, {0, 0},
                                        [](iDynBuffer& s) {
                                            // -1 asks for a random resource and 0 for a random
                                            // amount. The range of the amount depends on the
                                            // resource drawn, so it can be checked only after the
                                            // resource is known.
                                            s.WriteValue(int8_t{-1});
                                            s.WriteValue(uint32_t{0});
                                        }),
                             c);
        const auto* resource = DynamicCast<iMapItemResource>(pile.get());
        ASSERT_TRUE(resource);
        const int32_t res = resource->GetResource();
        const int32_t amount = resource->GetAmount();
        if (res == RES_GOLD) {
            EXPECT_TRUE(amount >= 500 && amount <= 1000) << amount;
        } else if (res == RES_ORE || res == RES_WOOD) {
            EXPECT_TRUE(amount >= 5 && amount <= 10) << amount;
        } else {
            EXPECT_TRUE(amount >= 3 && amount <= 6) << amount;
        }
        EXPECT_EQ(pile->GetSprite(), 1339 + res);
        EXPECT_EQ(pile->GetNameText(), 453 + res);

        auto fire = ReadItem(ItemRecord(MIK_CAMPFIRE, {0, 0},
                                        [](iDynBuffer& s) {
                                            s.WriteValue(0xFFFFFFFFu);
                                            s.WriteValue(int8_t{-1});
                                            s.WriteValue(0xFFFFFFFFu);
                                        }),
                             c);
        const auto* campfire = DynamicCast<iMapItemCampfire>(fire.get());
        ASSERT_TRUE(campfire);
        EXPECT_TRUE(campfire->GetGold() == 400 || campfire->GetGold() == 500 || campfire->GetGold() == 600);
        // The resource of a campfire is never 0, which is gold: the fire gives gold in a field of
        // its own, so the second gift has to be something else.
        EXPECT_TRUE(campfire->GetResource() >= 1 && campfire->GetResource() <= 6);
        EXPECT_TRUE(campfire->GetAmount() >= 4 && campfire->GetAmount() <= 6);
    }
    // A given amount is kept; a pile with amount 0 always gets one.
    auto given = ReadItem(ItemRecord(MIK_RESOURCE, {1, 1},
                                     [](iDynBuffer& s) {
                                         s.WriteValue(int8_t{4});
                                         s.WriteValue(uint32_t{77});
                                     }),
                          c);
    // 77 lies far outside the random range of 3 to 6 for this resource, so it shows that a given
    // amount is neither drawn again nor limited.
    EXPECT_EQ(DynamicCast<iMapItemResource>(given.get())->GetAmount(), 77);
    // A random artifact of any value, and none of a value the game data lacks.
    auto art = ReadItem(ItemRecord(MIK_ARTIFACT, {1, 1}, [](iDynBuffer& s) { s.WriteValue(uint16_t{0xFF00}); }), c);
    ASSERT_TRUE(DynamicCast<iMapItemArtifact>(art.get()));
    const int32_t id = DynamicCast<iMapItemArtifact>(art.get())->GetArtifact();
    EXPECT_TRUE(id >= 0 && id < 10) << id;
    EXPECT_EQ(art->GetSprite(), 2000 + id);
    EXPECT_EQ(DynamicCast<iMapItem>(art.get()), nullptr); // each kind answers its own token only
    // Here the read succeeds and uses up the record, but gives no item. A record that asks for an
    // artifact value the data lacks is not an error, and a caller must be ready for the null.
    EXPECT_FALSE(ReadItem(ItemRecord(MIK_ARTIFACT, {1, 1}, [](iDynBuffer& s) { s.WriteValue(uint16_t{0xFF05}); }), c));
}

TEST(MapItemRecord, HostileRecordsAreRejected)
{
    // The limits lie right beside values accepted above: spell 44 and key 5 pass, 45 and 6 do not.
    // Resource -1 means random, so -2 is the first bad one below. 0xFFFFFFFF is refused as the
    // amount of a pile, although a campfire takes it as the code for a random amount. The lamp
    // record holds two of the four bytes its count needs.
    const struct
    {
        const char* what;
        uint8_t kind;
        iPoint pos;
        std::function<void(iDynBuffer&)> fields;
    } cases[] = {
        {"kind 8", 8, {0, 0}, [](iDynBuffer&) {}},
        {"off the map", MIK_CHEST, {10, 0}, [](iDynBuffer& s) { s.WriteValue(uint32_t{5}); }},
        {"negative cell", MIK_CHEST, {0, -1}, [](iDynBuffer& s) { s.WriteValue(uint32_t{5}); }},
        {"resource 7", MIK_RESOURCE, {0, 0}, [](iDynBuffer& s) { s.WriteValue(int8_t{7}), s.WriteValue(1u); }},
        {"resource -2",
         MIK_CAMPFIRE,
         {0, 0},
         [](iDynBuffer& s) { s.WriteValue(1u), s.WriteValue(int8_t{-2}), s.WriteValue(1u); }},
        {"negative pile",
         MIK_RESOURCE,
         {0, 0},
         [](iDynBuffer& s) { s.WriteValue(int8_t{1}), s.WriteValue(0xFFFFFFFFu); }},
        {"amount past the signed range", MIK_CHEST, {0, 0}, [](iDynBuffer& s) { s.WriteValue(0x80000000u); }},
        {"unknown artifact", MIK_ARTIFACT, {0, 0}, [](iDynBuffer& s) { s.WriteValue(uint16_t{10}); }},
        {"spell 45", MIK_SPELL_SCROLL, {0, 0}, [](iDynBuffer& s) { s.WriteValue(uint16_t{45}); }},
        {"key 6", MIK_KEY_GUARD, {0, 0}, [](iDynBuffer& s) { s.WriteValue(uint8_t{6}); }},
        {"cut short", MIK_LAMP, {0, 0}, [](iDynBuffer& s) { s.WriteValue(uint16_t{1}); }},
    };
    for (const auto& test : cases) {
        Context c;
        iDynBuffer in = ItemRecord(test.kind, test.pos, test.fields);
        std::unique_ptr<iMapItem> item;
        EXPECT_FALSE(iMapItem::ReadRecord(in, c.context, item)) << test.what;
        EXPECT_FALSE(item) << test.what;
    }
    Context c;
    iArmy badGuards;
    // Creature type 45 is one past the last valid type. The chest's own fields are fine, so the
    // guards alone must make the read fail.
    badGuards.SetStack(0, 45, 1);
    iDynBuffer in = ItemRecord(
        MIK_CHEST, {0, 0}, [](iDynBuffer& s) { s.WriteValue(1u); }, badGuards);
    std::unique_ptr<iMapItem> item;
    EXPECT_FALSE(iMapItem::ReadRecord(in, c.context, item));
}

// The layout of a map event: cell, guards, title, text, player mask, rewards. It has no kind byte,
// unlike an item record. The mask 0b101 names players 0 and 2.
iDynBuffer EventRecord(iPoint pos, const iRewardList& rewards, const iArmy& guards = {})
{
    iDynBuffer out;
    out.WritePoint(pos);
    WriteArmy(out, guards);
    out.WriteString(iString(u"Gold!"));
    out.WriteString(iString(u"A chest lies in the grass."));
    out.WriteValue(uint32_t{0b101});
    WriteRewardList(out, rewards);
    return ReadBack(out);
}

TEST(MapEventRecord, RoundTrip)
{
    Context c;
    iRewardList rewards;
    rewards.PushBack({RIT_RESOURCE, RES_GOLD, 1000});
    // Artifact 0xF00 is accepted although 11 is refused as unknown. The event keeps the number as
    // it was written, and the unchanged random state below shows that nothing is drawn for it
    // while reading.
    rewards.PushBack({RIT_ARTIFACT, 0xF00, 0});
    rewards.PushBack({RIT_SPELL, 19, 0});
    iArmy guards;
    guards.SetStack(6, 44, 3);
    iDynBuffer in = EventRecord({3, 4}, rewards, guards);
    std::unique_ptr<iMapEvent> event = iMapEvent::Read(in, c.context);
    ASSERT_TRUE(event);
    EXPECT_EQ(c.random, 12345u); // nothing is left to chance
    EXPECT_FALSE(event->IsDynamic());
    EXPECT_EQ(event->GetPos(), (iPoint{3, 4}));
    EXPECT_EQ(event->GetPlayerMask(), 0b101u);
    EXPECT_EQ(event->Guards(), guards);
    EXPECT_EQ(event->Rewards().GetSize(), 3u);
    iDynBuffer saved;
    ASSERT_TRUE(event->Save(saved));
    // An event is compared with the record it came from, a stricter check than for items: reading
    // resolves nothing, so saving must give back the original bytes.
    in.SetPos(0);
    EXPECT_EQ(Written(saved), Written(in));
}

TEST(MapEventRecord, HostileRecordsAreRejected)
{
    iRewardList unknownArtifact;
    unknownArtifact.PushBack({RIT_ARTIFACT, 11, 0});
    iRewardList badSpell;
    badSpell.PushBack({RIT_SPELL, 45, 0});
    // The guard's type is negative here, where the item test uses one that is too high, so the two
    // cover both ends of the range.
    iArmy badGuards;
    badGuards.SetStack(0, -5, 1);
    const struct
    {
        const char* what;
        iDynBuffer record;
    } cases[] = {
        {"off the map", EventRecord({0, 8}, {})},
        {"unknown artifact", EventRecord({0, 0}, unknownArtifact)},
        {"spell 45", EventRecord({0, 0}, badSpell)},
        {"bad guard", EventRecord({0, 0}, {}, badGuards)},
    };
    for (const auto& test : cases) {
        Context c;
        // Reading moves the position of a buffer, and the case is const, so each read works on a
        // buffer of its own.
        iDynBuffer in = ReadBack(test.record);
        EXPECT_FALSE(iMapEvent::Read(in, c.context)) << test.what;
    }
    Context c;
    iDynBuffer whole = EventRecord({0, 0}, {});
    iDynBuffer cut;
    cut.Assign(whole.GetData(), whole.GetCapacity() - 1);
    EXPECT_FALSE(iMapEvent::Read(cut, c.context));
}

// The layout of a monster: type, count, join roll, disposition, a flag, cell and message. The flag
// is fixed at 1, which is why the test below expects HasNoGrowth to be true.
iDynBuffer MonsterRecord(int16_t type, uint32_t count, int8_t joinRoll, uint8_t disposition, iPoint pos = {2, 2})
{
    iDynBuffer out;
    out.WriteValue(type);
    out.WriteValue(count);
    out.WriteValue(joinRoll);
    out.WriteValue(disposition);
    out.WriteValue(uint8_t{1});
    out.WritePoint(pos);
    out.WriteString(iString(u"Grr"));
    return ReadBack(out);
}

// Type 0x0F03 asks for a random creature of level 3, count 0 for a random number and join roll -1
// for a roll from 0 to 99. A hundred rounds on one Context give different creatures and counts.
TEST(MonsterRecord, RandomCodesCountsAndRoundTrip)
{
    Context c;
    for (int i = 0; i < 100; ++i) {
        iDynBuffer in = MonsterRecord(0x0F03, 0, -1, MD_HOSTILE);
        std::unique_ptr<iMapMonster> monster = iMapMonster::Read(in, c.context);
        ASSERT_TRUE(monster);
        const iArmyStack& stack = monster->GetStack();
        ASSERT_TRUE(IsCreatureType(stack.type));
        EXPECT_EQ(gCreatureDesc[stack.type].level, 3);
        EXPECT_TRUE(monster->GetJoinRoll() >= 0 && monster->GetJoinRoll() < 100);
        EXPECT_EQ(monster->GetSprite(), 844 + stack.type);
        EXPECT_TRUE(monster->HasNoGrowth());
        // The random part runs from 0 to 79, so the count goes from 180 / 20 = 9 to 259 / 20 = 12,
        // rounded down.
        if (stack.type == 14) { // Golem, value 401: (180 + random(80)) / 20
            EXPECT_TRUE(stack.count >= 9 && stack.count <= 12) << stack.count;
        }
        iDynBuffer saved;
        monster->Save(saved);
        iDynBuffer again = ReadBack(saved);
        // The saved record must hold the drawn values and not the codes. If a code were left in
        // it, the second read would move the random state, and the monster would change with each
        // save and load.
        const uint32_t before = c.random;
        std::unique_ptr<iMapMonster> reread = iMapMonster::Read(again, c.context);
        ASSERT_TRUE(reread);
        EXPECT_EQ(c.random, before); // resolved: nothing more to draw
        iDynBuffer resaved;
        reread->Save(resaved);
        EXPECT_EQ(Written(resaved), Written(saved));
    }
    // 0x0F00 takes a creature of any level. The count 9 and the roll 50 are given, and must be
    // kept although the type is drawn.
    iDynBuffer any = MonsterRecord(0x0F00, 9, 50, MD_COMPLIANT);
    auto monster = iMapMonster::Read(any, c.context);
    ASSERT_TRUE(monster);
    EXPECT_TRUE(IsCreatureType(monster->GetStack().type));
    EXPECT_EQ(monster->GetStack().count, 9);
    EXPECT_EQ(monster->GetJoinRoll(), 50);
}

TEST(MonsterRecord, HostileRecordsAreRejected)
{
    // The types surround the valid ones: 45 is past the last creature, 0x0EFF one below the first
    // random code, 0x0F07 a level that is refused, and -1 an empty stack, which cannot be a
    // monster. Join roll -1 means random, so the bad values are -2 and 100. Count 0x80000000 would
    // turn negative in a signed 32-bit number.
    const struct
    {
        const char* what;
        iDynBuffer record;
    } cases[] = {
        {"type 45", MonsterRecord(45, 1, 0, 0)},
        {"type below the random codes", MonsterRecord(0x0EFF, 1, 0, 0)},
        {"level 7", MonsterRecord(0x0F07, 1, 0, 0)},
        {"empty type", MonsterRecord(-1, 1, 0, 0)},
        {"join roll 100", MonsterRecord(3, 1, 100, 0)},
        {"join roll -2", MonsterRecord(3, 1, -2, 0)},
        {"disposition 3", MonsterRecord(3, 1, 0, 3)},
        {"off the map", MonsterRecord(3, 1, 0, 0, {-1, 0})},
        {"count past the signed range", MonsterRecord(3, 0x80000000u, 0, 0)},
    };
    for (const auto& test : cases) {
        Context c;
        iDynBuffer in = ReadBack(test.record);
        EXPECT_FALSE(iMapMonster::Read(in, c.context)) << test.what;
    }
}

} // namespace
