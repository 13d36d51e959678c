// SPDX-License-Identifier: GPL-3.0-or-later
// iVisitTemplate and its 16 kinds: templates of visitable constructions, and the factories of their map objects.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iGeometry.h"
#include "world/iArmy.h"
#include "world/iObjTemplate.h"
#include "world/iReward.h"

#include <cstdint>
#include <memory>

class iGameWorld;
class iVisitable;

enum VisitKind : int32_t
{
    VK_PLAIN,          // the hero joins the visitors
    VK_TRAVEL_BONUS,   // travel points until the end of the week
    VK_EXPERIENCE,     // experience once per hero
    VK_SPELL_POINTS,   // spell points refilled once a week
    VK_MORALE_LUCK,    // morale and luck until the next battle
    VK_PRIMARY_SKILLS, // primary skills once per hero
    VK_OBELISK,        // puzzle pieces
    VK_SIGN,           // the texts are the visit
    VK_DWELLING,       // creatures to recruit
    VK_WITCH_HUT,      // teaches a secondary skill
    VK_SHRINE,         // teaches a spell
    VK_CREATURE_BANK,  // guards, then rewards once
    VK_GATE,           // travel to the paired gate
    VK_KEYMASTER,      // a key for border guards
    VK_NEXT_LEVEL,     // experience up to the next level
    VK_MILL,           // resources once a week
    VK_COUNT
};

// Whether the map object of a kind shows its own dialogs; the others show the template's two texts.
constexpr bool VisitKindHasOwnDialogs(VisitKind kind)
{
    constexpr bool cOwn[VK_COUNT] = {false, false, true, false, true, true,  false, false,
                                     true,  true,  true, true,  true, false, true,  true};
    return cOwn[kind];
}

// Gate flags of kind 12.
inline constexpr uint8_t cGateEntrance = 0x01;
inline constexpr uint8_t cGateTwoWay = 0x02;

// One possible content of a creature bank: its chance in percent, the guards and what beating them gives.
struct iBankEntry
{
    int32_t chance = 0;
    iArmy guards;
    iDynArray<iReward> rewards;
};

// The parameters each kind keeps; kinds without parameters keep none.
template <VisitKind K> struct iVisitParams
{
};
template <> struct iVisitParams<VK_TRAVEL_BONUS>
{
    int32_t travelBonus = 0;
};
template <> struct iVisitParams<VK_SPELL_POINTS>
{
    int32_t spellPointFactor = 0;
};
template <> struct iVisitParams<VK_MORALE_LUCK>
{
    int8_t morale = 0;
    int8_t luck = 0;
};
template <> struct iVisitParams<VK_PRIMARY_SKILLS>
{
    int32_t skills[4] = {}; // attack, defence, spell power, knowledge
};
template <> struct iVisitParams<VK_DWELLING>
{
    int32_t creature = 0;
};
template <> struct iVisitParams<VK_SHRINE>
{
    int32_t spellLevel = 0; // 0 to 4, a spell's stored level
};
template <> struct iVisitParams<VK_CREATURE_BANK>
{
    iDynArray<iBankEntry> entries;
};
template <> struct iVisitParams<VK_GATE>
{
    uint8_t flags = 0;
    uint8_t pair = 0; // gates of the same pair number are linked when a map is read
};
template <> struct iVisitParams<VK_KEYMASTER>
{
    uint8_t key = 0;
};

class iVisitTemplate : public iObjTemplate
{
public:
    iVisitTemplate(uint16_t nameText, uint16_t index, uint16_t firstText, uint16_t repeatText, VisitKind kind)
        : iObjTemplate(nameText, index), m_firstText(firstText), m_repeatText(repeatText), m_kind(kind)
    {
    }

    // A new map object of the template's kind standing on the cell of the world.
    virtual std::unique_ptr<iVisitable> CreateInstance(iGameWorld& world, const iPoint& cell) const = 0;

    uint16_t GetFirstText() const { return m_firstText; }
    uint16_t GetRepeatText() const { return m_repeatText; }
    VisitKind GetKind() const { return m_kind; }

private:
    uint16_t m_firstText;
    uint16_t m_repeatText;
    VisitKind m_kind;
};

// The template class of kind K, with its own type token and factory.
template <VisitKind K> class iVisitTemplateOf final : public iTypedObj<iVisitTemplateOf<K>, iVisitTemplate>
{
public:
    iVisitTemplateOf(uint16_t nameText, uint16_t index, uint16_t firstText, uint16_t repeatText)
        : iTypedObj<iVisitTemplateOf<K>, iVisitTemplate>(nameText, index, firstText, repeatText, K)
    {
    }

    std::unique_ptr<iVisitable> CreateInstance(iGameWorld& world, const iPoint& cell) const override;

    iVisitParams<K> params;
};

// The parameters of a template of kind K.
template <VisitKind K> const iVisitParams<K>& VisitParams(const iVisitTemplate& tmpl)
{
    return static_cast<const iVisitTemplateOf<K>&>(tmpl).params;
}

// The template of a kind read from the file, with default parameters; null for a kind outside 0 to 15.
std::unique_ptr<iVisitTemplate> MakeVisitTemplate(int32_t kind, uint16_t nameText, uint16_t index, uint16_t firstText,
                                                  uint16_t repeatText);
