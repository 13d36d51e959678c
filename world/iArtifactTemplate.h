// SPDX-License-Identifier: GPL-3.0-or-later
// Artifact definitions: what an artifact id names, who may use it and what equipping it does to a hero.
#pragma once

#include "world/iStatSet.h"

#include <cstdint>

class iHero;

inline constexpr int32_t ARTS_SLOT_KINDS = 9;   // head, neck, torso, shoulders, hands, fingers, legs, feet, misc
inline constexpr int32_t ARTS_MAX_VALUE = 5;    // values run from 1; a higher value is a better artifact
inline constexpr int32_t ARTS_MAX_RECORDS = 74; // the text table names 74 artifacts of the game data
inline constexpr uint16_t cCrownArtifact = 0xF00;
inline constexpr uint16_t cNoArtifact = 0xFFFF;

enum ArtifactKind : int32_t
{
    AK_STATS = 1,      // adds 45 stat deltas while equipped
    AK_NO_SPELLS = 2,  // no spell can be cast in a battle its bearer takes part in
    AK_NO_RETREAT = 3, // neither side can retreat or surrender in such a battle
    AK_CROWN = cCrownArtifact,
};

class iArtifactTemplate
{
public:
    iArtifactTemplate(uint16_t nameText, uint16_t descText, ArtifactKind kind, int32_t value, int32_t slotKind,
                      int32_t minLevel, int32_t requiredSkill, int32_t sprite)
        : m_nameText(nameText), m_descText(descText), m_kind(kind), m_value(value), m_slotKind(slotKind),
          m_minLevel(minLevel), m_requiredSkill(requiredSkill), m_sprite(sprite)
    {
    }
    virtual ~iArtifactTemplate() = default;
    iArtifactTemplate(const iArtifactTemplate&) = delete;
    iArtifactTemplate& operator=(const iArtifactTemplate&) = delete;

    virtual uint16_t GetNameText() const { return m_nameText; }
    // The description shown for the hero, or without one (null).
    virtual uint16_t GetDescriptionText(const iHero* hero) const;
    // Applies the artifact's bonuses to the hero's derived stats; Detach takes them off again.
    virtual void Attach(iHero& hero) const;
    virtual void Detach(iHero& hero) const;

    // False when the hero is below the minimum level or lacks the required secondary skill.
    bool CanBeUsedBy(const iHero& hero) const;

    ArtifactKind GetKind() const { return m_kind; }
    int32_t GetValue() const { return m_value; }
    int32_t GetSlotKind() const { return m_slotKind; }
    int32_t GetMinLevel() const { return m_minLevel; }
    int32_t GetRequiredSkill() const { return m_requiredSkill; }
    int32_t GetSprite() const { return m_sprite; }

private:
    uint16_t m_nameText;
    uint16_t m_descText;
    ArtifactKind m_kind;
    int32_t m_value;
    int32_t m_slotKind;
    int32_t m_minLevel;      // 0 for none
    int32_t m_requiredSkill; // -1 for none
    int32_t m_sprite;
};

// Kind 1: every delta is added to the hero's derived stats while the artifact is equipped.
class iStatArtifact final : public iArtifactTemplate
{
public:
    iStatArtifact(uint16_t nameText, uint16_t descText, int32_t value, int32_t slotKind, int32_t minLevel,
                  int32_t requiredSkill, int32_t sprite, const iStatSet& deltas)
        : iArtifactTemplate(nameText, descText, AK_STATS, value, slotKind, minLevel, requiredSkill, sprite),
          m_deltas(deltas)
    {
    }

    void Attach(iHero& hero) const override;
    void Detach(iHero& hero) const override;
    const iStatSet& GetDeltas() const { return m_deltas; }

private:
    iStatSet m_deltas;
};

// The one crown, built in code: its bonuses depend on the wearer's class.
class iCrownArtifact final : public iArtifactTemplate
{
public:
    iCrownArtifact();

    uint16_t GetDescriptionText(const iHero* hero) const override;
    void Attach(iHero& hero) const override;
    void Detach(iHero& hero) const override;

private:
    // Adds sign x each of the seven bonuses of the hero's class.
    static void Apply(iHero& hero, int32_t sign);
};
