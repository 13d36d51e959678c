// SPDX-License-Identifier: GPL-3.0-or-later
// iMapItem: the eight kinds of pick-up items, their random contents and their record.
#include "world/iMapItem.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/SpellTable.h"
#include "world/iArtifactMgr.h"
#include "world/iRecordContext.h"

namespace {

// The file's u32 marker for "random" in the kinds that store -1.
constexpr uint32_t cRandomU32 = 0xFFFFFFFF;

// Accepts -1 as the random marker or an index below RES_COUNT, so a reader that has replaced -1 by
// a draw always holds a valid resource index.
bool IsResourceByte(int8_t resource)
{
    return resource == -1 || (resource >= 0 && resource < RES_COUNT);
}

// A stored amount: -1 stays the random marker, anything else must fit the signed range.
bool ReadAmount(iDynBuffer& stream, int32_t& amount)
{
    uint32_t value = 0;
    // Refuses 0x80000000 to 0xFFFFFFFE, which would turn into negative amounts other than -1. The
    // caller still has to refuse -1 if its kind does not use that marker.
    if (!stream.ReadValue(value) || (value > INT32_MAX && value != cRandomU32)) {
        return false;
    }
    amount = static_cast<int32_t>(value);
    return true;
}

// The random markers differ by field here: resource -1 and amount 0. An amount of -1 passes
// ReadAmount, so it is refused separately.
std::unique_ptr<iMapItem> ReadResource(iDynBuffer& stream, uint32_t& random, const iPoint& pos)
{
    int8_t resource = 0;
    int32_t amount = 0;
    if (!stream.ReadValue(resource) || !IsResourceByte(resource) || !ReadAmount(stream, amount) || amount < 0) {
        return nullptr;
    }
    // The resource is settled before the amount, because the range of a random amount depends on
    // it.
    int32_t res = resource;
    if (res == -1) {
        res = RandomUpTo(random, RES_COUNT);
    }
    if (amount == 0) {
        if (res == RES_GOLD) {
            // RandomUpTo excludes its bound, so this gives 500 to 1000 gold; the branches below
            // give 5 to 10 ore or wood and 3 to 6 of the other resources.
            amount = 500 + RandomUpTo(random, 501);
        } else if (res == RES_ORE || res == RES_WOOD) {
            amount = 5 + RandomUpTo(random, 6);
        } else {
            amount = 3 + RandomUpTo(random, 4);
        }
    }
    return std::make_unique<iMapItemResource>(pos, res, amount);
}

// As with a resource heap, 0 asks for a random amount (5 to 24) and -1 is refused.
std::unique_ptr<iMapItem> ReadManaCrystal(iDynBuffer& stream, uint32_t& random, const iPoint& pos)
{
    int32_t amount = 0;
    if (!ReadAmount(stream, amount) || amount < 0) {
        return nullptr;
    }
    if (amount == 0) {
        amount = 5 + RandomUpTo(random, 20);
    }
    return std::make_unique<iMapItemManaCrystal>(pos, amount);
}

// Each of the three fields has -1 as its own random marker, so a stored 0 for gold or amount is
// kept as it stands. The record holds gold, resource, amount, while the constructor takes
// resource, amount, gold.
std::unique_ptr<iMapItem> ReadCampfire(iDynBuffer& stream, uint32_t& random, const iPoint& pos)
{
    int32_t gold = 0;
    int8_t resource = 0;
    int32_t amount = 0;
    if (!ReadAmount(stream, gold) || !stream.ReadValue(resource) || !IsResourceByte(resource) ||
        !ReadAmount(stream, amount)) {
        return nullptr;
    }
    int32_t res = resource;
    if (gold == -1) {
        // One of 400, 500 or 600.
        gold = 400 + 100 * RandomUpTo(random, 3);
    }
    if (res == -1) {
        // Draws 1 to 6, so index 0 never comes up as the second resource; a stored 0 is still
        // accepted.
        res = 1 + RandomUpTo(random, 6);
    }
    if (amount == -1) {
        amount = 4 + RandomUpTo(random, 3);
    }
    return std::make_unique<iMapItemCampfire>(pos, res, amount, gold);
}

std::unique_ptr<iMapItem> ReadChest(iDynBuffer& stream, uint32_t& random, const iPoint& pos)
{
    int32_t value = 0;
    if (!ReadAmount(stream, value)) {
        return nullptr;
    }
    if (value == -1) {
        // A random chest is worth 500 to 1400 in steps of 100. This is the base value, from which
        // GoldAmount and ExperienceAmount derive the rewards.
        value = 500 + 100 * RandomUpTo(random, 10);
    }
    return std::make_unique<iMapItemChest>(pos, value);
}

std::unique_ptr<iMapItem> ReadLamp(iDynBuffer& stream, uint32_t& random, const iPoint& pos)
{
    int32_t count = 0;
    if (!ReadAmount(stream, count)) {
        return nullptr;
    }
    if (count == -1) {
        // Gives 2 to 5; a stored 0 is not random here.
        count = 2 + RandomUpTo(random, 4);
    }
    return std::make_unique<iMapItemLamp>(pos, count);
}

} // namespace

// Writes the fields in the order ReadRecord takes them. The kind byte comes first because it
// selects the reader for the fields that Save appends, so a change here or in a Save needs the
// same change on the reading side.
void iMapItem::SaveRecord(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint8_t>(m_kind));
    stream.WritePoint(GetPos());
    WriteArmy(stream, m_guards);
    stream.WriteString(m_message);
    Save(stream);
}

// Reads the part common to all kinds, lets the kind's reader build the item from the rest, then
// attaches guards and message. The item is cleared first and set only at the end, so the caller
// never keeps an old item after a failure or a skipped artifact.
bool iMapItem::ReadRecord(iDynBuffer& stream, const iRecordContext& context, std::unique_ptr<iMapItem>& item)
{
    item.reset();
    uint8_t kind = 0;
    iPoint pos;
    iArmy guards;
    iString message;
    if (!stream.ReadValue(kind) || kind >= MIK_COUNT || !context.ReadCell(stream, pos) || !ReadArmy(stream, guards) ||
        !stream.ReadString(message)) {
        return false;
    }
    // A reference to the context's generator state, so each draw advances it for whatever is read
    // next. Adding or reordering draws changes the random results that follow from the same seed.
    uint32_t& random = context.Random();
    std::unique_ptr<iMapItem> made;
    switch (kind) {
    case MIK_RESOURCE:
        made = ReadResource(stream, random, pos);
        break;
    case MIK_MANA_CRYSTAL:
        made = ReadManaCrystal(stream, random, pos);
        break;
    case MIK_CAMPFIRE:
        made = ReadCampfire(stream, random, pos);
        break;
    case MIK_CHEST:
        made = ReadChest(stream, random, pos);
        break;
    case MIK_ARTIFACT: {
        uint16_t id = 0;
        if (!stream.ReadValue(id)) {
            return false;
        }
        // Ids from 0xFF00 up are requests, not artifacts: 0xFF03 asks for a random artifact of
        // value 3. Without an artifact manager the request ends as cNoArtifact.
        if (id >= cRandomArtifactBase) {
            id = context.artifacts ? context.artifacts->PickRandomArtifact(id - cRandomArtifactBase, random)
                                   : cNoArtifact;
            if (id == cNoArtifact) {
                return true; // no artifact of that value: the item is not placed
            }
        }
        // Must come before the item is made, since the result of GetArtifact is dereferenced at
        // once to get the sprite. It checks stored and drawn ids alike.
        if (!context.IsArtifact(id)) {
            return false;
        }
        made = std::make_unique<iMapItemArtifact>(pos, id, context.artifacts->GetArtifact(id)->GetSprite());
        break;
    }
    case MIK_SPELL_SCROLL: {
        uint16_t spell = 0;
        if (!stream.ReadValue(spell) || !IsSpellId(spell)) {
            return false;
        }
        made = std::make_unique<iMapItemSpellScroll>(pos, spell);
        break;
    }
    case MIK_LAMP:
        made = ReadLamp(stream, random, pos);
        break;
    case MIK_KEY_GUARD: {
        uint8_t key = 0;
        if (!stream.ReadValue(key) || key >= GUARD_KEY_COUNT) {
            return false;
        }
        made = std::make_unique<iMapItemKeyGuard>(pos, key);
        break;
    }
    }
    // Catches the null that the separate reader functions return for a bad or short record.
    if (!made) {
        return false;
    }
    made->m_guards = guards;
    // Comes after the contents are drawn, which fixes the order of draws within a record.
    made->m_guards.FillEmptyCounts(random);
    made->m_message = message;
    item = std::move(made);
    return true;
}

// The heap pictures follow one another in resource order, so resource 2 shows sprite 1341. The
// resource must already be a real index: the -1 marker would select sprite 1338.
iMapItemResource::iMapItemResource(const iPoint& pos, int32_t resource, int32_t amount)
    : iTypedObj(pos, MIK_RESOURCE, 1339 + resource), m_resource(resource), m_amount(amount)
{
}

int32_t iMapItemResource::GetNameText() const
{
    return ResourceHeapText(m_resource);
}

// Writes a signed byte and then four bytes, the widths ReadResource expects. WriteValue is given
// its type by the cast, so the casts here and in the other Save methods are part of the format.
void iMapItemResource::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<int8_t>(m_resource));
    stream.WriteValue(static_cast<uint32_t>(m_amount));
}

iMapItemManaCrystal::iMapItemManaCrystal(const iPoint& pos, int32_t amount)
    : iTypedObj(pos, MIK_MANA_CRYSTAL, 1363), m_amount(amount)
{
}

void iMapItemManaCrystal::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint32_t>(m_amount));
}

iMapItemCampfire::iMapItemCampfire(const iPoint& pos, int32_t resource, int32_t amount, int32_t gold)
    : iTypedObj(pos, MIK_CAMPFIRE, 1360), m_resource(resource), m_amount(amount), m_gold(gold)
{
}

// Gold goes first, as ReadCampfire reads it, not in the order of the constructor's parameters.
void iMapItemCampfire::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint32_t>(m_gold));
    stream.WriteValue(static_cast<int8_t>(m_resource));
    stream.WriteValue(static_cast<uint32_t>(m_amount));
}

iMapItemChest::iMapItemChest(const iPoint& pos, int32_t value) : iTypedObj(pos, MIK_CHEST, 1361), m_value(value) {}

// Stores the base value; the quarter added for gold and the learning bonus are worked out when the
// chest is opened.
void iMapItemChest::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint32_t>(m_value));
}

// The sprite is passed in because it comes from the artifact's template and not from a fixed
// number as in the other kinds.
iMapItemArtifact::iMapItemArtifact(const iPoint& pos, int32_t artifact, int32_t sprite)
    : iTypedObj(pos, MIK_ARTIFACT, sprite), m_artifact(artifact)
{
}

// Writes the artifact that was settled on, so a random request from the original record is not
// drawn again on the next read.
void iMapItemArtifact::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint16_t>(m_artifact));
}

iMapItemSpellScroll::iMapItemSpellScroll(const iPoint& pos, int32_t spell)
    : iTypedObj(pos, MIK_SPELL_SCROLL, 1364), m_spell(spell)
{
}

void iMapItemSpellScroll::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint16_t>(m_spell));
}

iMapItemLamp::iMapItemLamp(const iPoint& pos, int32_t count) : iTypedObj(pos, MIK_LAMP, 1362), m_count(count) {}

// Writes the current count, so a lamp that was partly emptied keeps only what is left.
void iMapItemLamp::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint32_t>(m_count));
}

// One sprite per key, 1365 to 1370 for keys 0 to 5. ReadRecord refuses higher keys, which would
// run past these pictures.
iMapItemKeyGuard::iMapItemKeyGuard(const iPoint& pos, int32_t key)
    : iTypedObj(pos, MIK_KEY_GUARD, 1365 + key), m_key(key)
{
}

void iMapItemKeyGuard::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<uint8_t>(m_key));
}
