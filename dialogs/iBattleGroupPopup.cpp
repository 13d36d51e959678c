// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleGroupPopup: the group's rows of values, base value beside the battle's where they differ.
#include "dialogs/iBattleGroupPopup.h"

#include "combat/iBattleGroup.h"
#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/SpellTable.h"

#include <algorithm>

namespace {

// Draws a battle group as a narrow column: name, picture, rows of labelled values, then its timed
// effects. Nothing is cached, so both the size and the drawing read the group afresh through the
// kept reference. GetContentSize adds up the same blocks that DrawContent walks through with a
// running y. A row added, dropped or resized in one has to be matched in the other.
constexpr int32_t cWidth = 80;
constexpr int32_t cPictureHeight = 45;
constexpr int32_t cRowHeight = 10;
constexpr int32_t cLabelWidth = 38;
constexpr int32_t cValueX = 40;
constexpr int32_t cEffectsGap = 20; // from the Luck row to the first effect

constexpr iTextStyle cLabelStyle{style::SmallFont, 0xC61B, 0x0000, 255};
constexpr iTextStyle cValueStyle{style::SmallFont, 0xDEF4, 0x0000, 255};
constexpr iTextStyle cEffectStyle{style::SmallFont, 0xC618, 0x0000, 255};

enum RowText : int32_t
{
    TXT_ATTACK = 332,
    TXT_DEFENCE = 333,
    TXT_SHOTS = 336,
    TXT_DAMAGE = 337,
    TXT_HEALTH = 338,
    TXT_SPEED = 339,
    TXT_QUANTITY = 340,
    TXT_MORALE = 341,
    TXT_LUCK = 342,
};

// Both numbers are printed even when they are equal: 5 and 7 give "5 (7)", 5 and 5 give "5 (5)".
iString Pair(int32_t base, int32_t current)
{
    return iString(u"%d (%d)", base, current);
}

} // namespace

iString iBattleGroupPopup::EffectLine(const iTimedEffect& effect)
{
    // The effect's name; a spell that names no effect of the table goes by its own name.
    const int32_t spell = effect.effect->SpellId();
    // The spell table is indexed only after IsSpellId accepts the number, so an effect that comes
    // from no spell never reads it.
    const int32_t kind = IsSpellId(spell) ? gSpellDesc[spell].effect : cNoSpellEffect;
    const char16_t* label = kind < SPELL_EFFECT_COUNT ? GameText(SpellEffectNameText(kind))
                            : IsSpellId(spell)        ? GameText(SpellNameText(spell))
                                                      : u"";
    return effect.rounds == -1 ? iString(u"%s (-)", label) : iString(u"%s (%d)", label, effect.rounds);
}

iBattleGroupPopup::iBattleGroupPopup(iViewMgr* viewMgr, int32_t frameColour, const iBattleGroup& group)
    : iInfoPopup(viewMgr, frameColour), m_group(group)
{
}

iSize iBattleGroupPopup::GetContentSize() const
{
    // The 135 is the 45-pixel picture plus nine value rows of 10. A creature without shots has
    // eight rows, hence the 10 taken off below.
    int32_t height = gTextComposer.MeasureWrapped(m_group.TitleName(), cWidth, style::Value).h + 135;
    if (m_group.Creature().shots == 0) {
        height -= cRowHeight;
    }
    const int32_t effects = static_cast<int32_t>(m_group.Effects().GetSize());
    if (effects > 0) {
        // The extra row is the gap above the first effect. Two effects add 30 pixels, while seven
        // are cut to five lines and add 60.
        height += cRowHeight * (std::min(effects, cMaxEffectLines) + 1);
    }
    return {cWidth, height + 5};
}

void iBattleGroupPopup::DrawContent(const iRect& content)
{
    iDib& surface = m_viewMgr->GetSurface();
    const iCreatureDesc& creature = m_group.Creature();
    int32_t y = content.y;
    y += gTextComposer.DrawWrapped(style::Value, surface, m_group.TitleName(), iRect(content.x, y, content.w, 15));
    DrawSpriteCentered(surface, spr::CreatureRight + m_group.Type(), iRect(content.x, y, content.w, cPictureHeight),
                       cSpriteOpaque);
    y += cPictureHeight;

    // Draws one label and value pair and moves the shared y down a row, so the order of the calls
    // below is the order on screen. Labels end at 38 and values start at 40, which lines up both
    // columns around a 2-pixel gap.
    const auto row = [&](int32_t label, const iString& value) {
        const iRect labelBox(content.x, y, cLabelWidth, cRowHeight);
        gTextComposer.DrawText(cLabelStyle, surface, labelBox.Point(), iString(GameText(label)).Concat(u" :"), labelBox,
                               AlignTop | AlignRight);
        const iRect valueBox(content.x + cValueX, y, content.w - cValueX, cRowHeight);
        gTextComposer.DrawText(cValueStyle, surface, valueBox.Point(), value, valueBox, AlignTop | AlignLeft);
        y += cRowHeight;
    };
    row(TXT_QUANTITY, FormatNumber(m_group.Count()));
    row(TXT_ATTACK, Pair(creature.attack, m_group.Attack()));
    row(TXT_DEFENCE, Pair(creature.defence, m_group.Defence()));
    // The row is skipped without moving y, so the later rows close up, as GetContentSize expects.
    if (creature.shots > 0) {
        row(TXT_SHOTS, iString(u"%d/%d", m_group.Shots(), int32_t{creature.shots}));
    }
    // A creature with fixed damage shows one number: 3 and 3 give "3", 2 and 4 give "2-4".
    row(TXT_DAMAGE, creature.minDamage == creature.maxDamage
                        ? iString(u"%d", int32_t{creature.minDamage})
                        : iString(u"%d-%d", int32_t{creature.minDamage}, int32_t{creature.maxDamage}));
    // The second number is the creature's base hit points plus the group's bonus: base 10 with a
    // bonus of 2 shows as 12 after the slash.
    row(TXT_HEALTH,
        iString(u"%d/%d", m_group.TopHitPoints(), int32_t{creature.hitPoints} + m_group.Stats()[STAT_HIT_POINTS]));
    row(TXT_SPEED, Pair(creature.speed, m_group.Speed()));
    row(TXT_MORALE, iString(u"%d", m_group.Morale()));
    row(TXT_LUCK, iString(u"%d", m_group.Luck()));

    // The last row call has already moved y by 10, so only the other 10 of the 20-pixel gap are
    // added.
    y += cEffectsGap - cRowHeight; // the Luck row's top plus the gap
    const iDynArray<iTimedEffect>& effects = m_group.Effects();
    // Effects past the fifth are not drawn, the same limit that GetContentSize reserves room for.
    const uint32_t shown = std::min<uint32_t>(effects.GetSize(), cMaxEffectLines);
    for (uint32_t i = 0; i < shown; ++i) {
        const iTimedEffect& effect = effects[i];
        const int32_t spell = effect.effect->SpellId();
        const char16_t* label = IsSpellId(spell) ? GameText(SpellEffectNameText(gSpellDesc[spell].effect)) : u"";
        const iString line =
            effect.rounds == -1 ? iString(u"%s (-)", label) : iString(u"%s (%d)", label, effect.rounds);
        const iRect box(content.x, y, content.w, content.h);
        gTextComposer.DrawText(cEffectStyle, surface, box.Point(), line, box, AlignTop);
        y += cRowHeight;
    }
}
