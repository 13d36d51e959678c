// SPDX-License-Identifier: GPL-3.0-or-later
// iMapItem and its eight kinds: the pick-up items that lie on single map cells, and their record.
#pragma once

#include "kdmlib/iString.h"
#include "world/iArmy.h"
#include "world/iArtifactTemplate.h"
#include "world/iMapObj.h"

#include <cstdint>
#include <memory>

class iDynBuffer;
class iHero;
struct iRecordContext;

enum MapItemKind : int32_t
{
    MIK_RESOURCE,
    MIK_MANA_CRYSTAL,
    MIK_CAMPFIRE,
    MIK_CHEST,
    MIK_ARTIFACT,
    MIK_SPELL_SCROLL,
    MIK_LAMP,
    MIK_KEY_GUARD,
    MIK_COUNT
};

inline constexpr int32_t GUARD_KEY_COUNT = 6;           // keys 0 to 5; the guard pictures end there
inline constexpr uint16_t cRandomArtifactBase = 0xFF00; // 0xFF00 + v: a random artifact of value v

// Each kind answers its own type token only; the item token is the base class's.
class iMapItem : public iTypedObj<iMapItem, iMapObj>
{
public:
    iMapItem(const iPoint& pos, MapItemKind kind, int32_t sprite) : iTypedObj(pos, true), m_sprite(sprite), m_kind(kind)
    {
    }

    MapItemKind GetKind() const { return m_kind; }
    int32_t GetSprite() const { return m_sprite; }
    iArmy& Guards() { return m_guards; }
    const iArmy& Guards() const { return m_guards; }
    const iString& GetMessage() const { return m_message; }
    void SetMessage(const iString& message) { m_message = message; }

    // The hero steps on the item; interactive for the human at the device; showMessage is false when the hero
    // has just beaten the item's guards. A human sees the item's message, guards must be beaten first (a
    // human is asked), then the kind gives what it holds. True when the item is taken and leaves the map.
    bool Activate(iHero& hero, bool interactive, bool showMessage);

    virtual int32_t GetNameText() const = 0;
    // The kind's fields, as held (never random).
    virtual void Save(iDynBuffer& stream) const = 0;

    // The whole record: kind, position, guards, message, then the kind's fields.
    void SaveRecord(iDynBuffer& stream) const;
    // Reads one record and makes its item, drawing what the record leaves to chance (the item's contents,
    // then the guard counts). True with a null item when the record asks for a random artifact that the game
    // data cannot give: the record is read and nothing is placed. False on a short or hostile record.
    static bool ReadRecord(iDynBuffer& stream, const iRecordContext& context, std::unique_ptr<iMapItem>& item);

protected:
    // What the kind gives once its guards are gone; true when the item is used up.
    virtual bool Give(iHero& hero, bool interactive) = 0;
    // The pick-up sound of the item's cell.
    int32_t PickUpSound() const;

private:
    iArmy m_guards;
    iString m_message;
    int32_t m_sprite;
    MapItemKind m_kind;
};

class iMapItemResource final : public iTypedObj<iMapItemResource, iMapItem>
{
public:
    iMapItemResource(const iPoint& pos, int32_t resource, int32_t amount);
    int32_t GetResource() const { return m_resource; }
    int32_t GetAmount() const { return m_amount; }
    int32_t GetNameText() const override;
    void Save(iDynBuffer& stream) const override;

private:
    bool Give(iHero& hero, bool interactive) override;

    int32_t m_resource;
    int32_t m_amount;
};

class iMapItemManaCrystal final : public iTypedObj<iMapItemManaCrystal, iMapItem>
{
public:
    iMapItemManaCrystal(const iPoint& pos, int32_t amount);
    int32_t GetAmount() const { return m_amount; }
    int32_t GetNameText() const override { return 460; }
    void Save(iDynBuffer& stream) const override;

private:
    bool Give(iHero& hero, bool interactive) override;

    int32_t m_amount;
};

class iMapItemCampfire final : public iTypedObj<iMapItemCampfire, iMapItem>
{
public:
    iMapItemCampfire(const iPoint& pos, int32_t resource, int32_t amount, int32_t gold);
    int32_t GetResource() const { return m_resource; }
    int32_t GetAmount() const { return m_amount; }
    int32_t GetGold() const { return m_gold; }
    int32_t GetNameText() const override { return 461; }
    void Save(iDynBuffer& stream) const override;

private:
    bool Give(iHero& hero, bool interactive) override;

    int32_t m_resource;
    int32_t m_amount;
    int32_t m_gold;
};

class iMapItemChest final : public iTypedObj<iMapItemChest, iMapItem>
{
public:
    iMapItemChest(const iPoint& pos, int32_t value);
    int32_t GetValue() const { return m_value; }
    // What the chest offers: value + value / 4 gold, or value raised by the hero's learning in experience.
    int32_t GoldAmount() const;
    int32_t ExperienceAmount(const iHero& hero) const;
    int32_t GetNameText() const override { return 462; }
    void Save(iDynBuffer& stream) const override;

private:
    bool Give(iHero& hero, bool interactive) override;

    int32_t m_value;
};

class iMapItemArtifact final : public iTypedObj<iMapItemArtifact, iMapItem>
{
public:
    iMapItemArtifact(const iPoint& pos, int32_t artifact, int32_t sprite);
    int32_t GetArtifact() const { return m_artifact; }
    int32_t GetNameText() const override { return 465; }
    void Save(iDynBuffer& stream) const override;

private:
    bool Give(iHero& hero, bool interactive) override;

    int32_t m_artifact;
};

class iMapItemSpellScroll final : public iTypedObj<iMapItemSpellScroll, iMapItem>
{
public:
    iMapItemSpellScroll(const iPoint& pos, int32_t spell);
    int32_t GetSpell() const { return m_spell; }
    int32_t GetNameText() const override { return 464; }
    void Save(iDynBuffer& stream) const override;

private:
    bool Give(iHero& hero, bool interactive) override;

    int32_t m_spell;
};

class iMapItemLamp final : public iTypedObj<iMapItemLamp, iMapItem>
{
public:
    iMapItemLamp(const iPoint& pos, int32_t count);
    int32_t GetCount() const { return m_count; }
    int32_t GetNameText() const override { return 463; }
    void Save(iDynBuffer& stream) const override;

private:
    bool Give(iHero& hero, bool interactive) override;

    int32_t m_count; // Genies left
};

class iMapItemKeyGuard final : public iTypedObj<iMapItemKeyGuard, iMapItem>
{
public:
    iMapItemKeyGuard(const iPoint& pos, int32_t key);
    int32_t GetKey() const { return m_key; }
    int32_t GetNameText() const override { return 466; }
    void Save(iDynBuffer& stream) const override;

private:
    bool Give(iHero& hero, bool interactive) override;

    int32_t m_key;
};
