// SPDX-License-Identifier: GPL-3.0-or-later
// iCreatureInfoDlg and iAbilityIconStrip: the stack's statistics and the Dismiss question.
#include "dialogs/iCreatureInfoDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameColors.h"
#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iCreatureAbilitiesDlg.h"
#include "dialogs/iMessageDlg.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/iArmy.h"

#include <algorithm>

namespace {

// Shows a stack's statistics and lets the player dismiss it. Creature gives null for a missing
// stack or an unknown type, and the window's size, the ability strip and the drawing all depend on
// that test. CreatureStatValues makes the value texts apart from the drawing. The strip handles
// its own taps, so they do not pass through the dialog's OnCommand. A dismissal resets the
// caller's stack and ends with DRC_OK, just as OK does, so the caller has to look at the stack to
// tell them apart.
constexpr int32_t cWidth = 150;
constexpr int32_t cStripTop = 60;
constexpr int32_t cStripHeight = 15;
constexpr int32_t cRowPitch = 10;
constexpr int32_t cLabelWidth = 90;
constexpr int32_t cValueX = 95;
constexpr int32_t cDismissText = 15;
constexpr int32_t cDismissQuestion = 133;

constexpr iTextStyle cLabelStyle{style::SmallFont, clr::StatLabel, clr::Black, 255};
constexpr iTextStyle cValueStyle{style::SmallFont, clr::StatValue, clr::Black, 255};

// A creature value plus a stat, kept inside the 32-bit range however large the stat.
int32_t WithBonus(int32_t base, int32_t bonus)
{
    // The sum is formed in 64 bits, since two 32-bit values could overflow before the clamp saw
    // them: 2147483647 plus 5 stays 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{base} + bonus, INT32_MIN, INT32_MAX));
}

// The brackets hold the total, not the bonus: base 5 with bonus 2 gives "5 (7)".
iString BaseAndBonus(int32_t base, int32_t bonus)
{
    return iString(u"%d (%d)", base, WithBonus(base, bonus));
}

// The result points into the global creature table, so it is not to be freed and does not change
// when the stack does.
const iCreatureDesc* Creature(const iArmyStack* stack)
{
    return stack && IsCreatureType(stack->type) ? &gCreatureDesc[static_cast<size_t>(stack->type)] : nullptr;
}

} // namespace

std::array<iString, CREATURE_STAT_ROWS> CreatureStatValues(int32_t type, const iStatSet& stats, int32_t moraleModifier)
{
    // An unknown type gives an array of empty strings, so callers can still index every row.
    if (!IsCreatureType(type)) {
        return {};
    }
    const iCreatureDesc& c = gCreatureDesc[static_cast<size_t>(type)];
    const bool undead = (c.abilities & CA_UNDEAD) != 0;
    // The order must match the labels in DrawContent. A creature without shots gets a dash. Morale
    // is the modifier plus the stat, so 2 and 1 give 3, but undead show 0 whatever the two are.
    return {
        BaseAndBonus(c.attack, stats[STAT_ATTACK]),
        BaseAndBonus(c.defence, stats[STAT_DEFENCE]),
        c.shots ? iString(u"%d", c.shots) : iString(u"-"),
        iString(u"%d - %d", c.minDamage, c.maxDamage),
        BaseAndBonus(c.hitPoints, stats[STAT_HIT_POINTS]),
        BaseAndBonus(c.speed, stats[STAT_SPEED]),
        FormatNumber(undead ? 0 : WithBonus(moraleModifier, stats[STAT_MORALE]), true),
        FormatNumber(stats[STAT_LUCK], true),
    };
}

iAbilityIconStrip::iAbilityIconStrip(iViewMgr* viewMgr, const iRect& rect, uint32_t id, int32_t type)
    : iButton(viewMgr, nullptr, rect, id, WIDF_DEFAULT), m_type(type), m_abilities(CreatureAbilities(type))
{
    // The strip listens to itself: the base is built without a listener and gets this one here, so
    // a tap lands in the strip's own OnCommand.
    SetListener(this);
}

void iAbilityIconStrip::Paint()
{
    const int32_t n = static_cast<int32_t>(m_abilities.GetSize());
    if (n == 0) {
        return;
    }
    const iRect rect = GetScreenRect();
    // Icons stand 15 apart with no gap after the last, so n of them take 15 * n - 1. Three take
    // 44; in a strip 150 wide they start at 75 - 22 = 53, then 68 and 83.
    int32_t x = rect.x + rect.w / 2 - (15 * n - 1) / 2;
    for (uint16_t bit : m_abilities) {
        gSpriteMgr.Draw(static_cast<uint32_t>(spr::AbilityIcon + bit), m_viewMgr->GetSurface(), iPoint(x, rect.y));
        x += 15;
    }
}

void iAbilityIconStrip::OnCommand(iWidget*, int32_t, int32_t)
{
    iCreatureAbilitiesDlg dialog(m_viewMgr, m_type);
    dialog.DoModal();
}

iCreatureInfoDlg::iCreatureInfoDlg(iViewMgr* viewMgr, int32_t frameColour, iArmyStack* stack, const iStatSet& stats,
                                   bool mayDismiss, int32_t moraleModifier)
    : iGameDlg(viewMgr, frameColour), m_moraleModifier(moraleModifier), m_stack(stack), m_stats(stats),
      m_mayDismiss(mayDismiss)
{
}

bool iCreatureInfoDlg::HasAbilities() const
{
    const iCreatureDesc* creature = Creature(m_stack);
    return creature && creature->abilities != 0;
}

iSize iCreatureInfoDlg::GetContentSize() const
{
    // The 15 extra are the strip's height, by which DrawContent moves the rows down.
    return {cWidth, HasAbilities() ? 180 : 165};
}

void iCreatureInfoDlg::OnCreate()
{
    const iRect client = GetClientRect();
    // HasAbilities is true only for a stack that exists, so its type can be read here.
    if (HasAbilities()) {
        AddChild(new iAbilityIconStrip(m_viewMgr, iRect(client.x, client.y + cStripTop, client.w, cStripHeight),
                                       cAbilities, m_stack->type));
    }
    const int32_t row = client.y + client.h - 16;
    if (m_mayDismiss) {
        AddTextButton(iRect(client.x + 5, row, 55, 15), cDismissText, cDismiss);
        AddTextButton(iRect(client.x + client.w - 46, row, 40, 15), TXT_OK, DRC_OK);
    } else {
        AddBottomButton(TXT_OK, DRC_OK);
    }
}

void iCreatureInfoDlg::DrawContent(const iRect& content)
{
    const iCreatureDesc* creature = Creature(m_stack);
    if (!creature) {
        return;
    }
    const int32_t type = m_stack->type;
    const iRect titleBox(content.x, content.y, content.w, 15);
    const iString title = GameText(CreatureText(type, iCreatureForm::PluralTitle));
    gTextComposer.DrawText(style::Title, Surface(), titleBox.Point(),
                           gTextComposer.Ellipsize(title, style::Title, titleBox.w), titleBox, AlignCenter);
    DrawSpriteCentered(Surface(), spr::CreatureRight + type, iRect(content.x, content.y + 15, content.w, 45),
                       cSpriteOpaque);

    // Text numbers of the labels, row for row in the order of CreatureStatValues.
    constexpr int32_t labels[CREATURE_STAT_ROWS] = {343, 344, 347, 348, 349, 350, 352, 353};
    const std::array<iString, CREATURE_STAT_ROWS> values = CreatureStatValues(type, m_stats, m_moraleModifier);
    // Rows start at 75 below the strip, or at 60 without it; eight rows of 10 then end at 155 or
    // 140, above the buttons.
    int32_t top = content.y + (HasAbilities() ? cStripTop + cStripHeight : cStripTop);
    // Content 150 wide leaves 150 - 95 - 10 = 45 for a value.
    const int32_t valueWidth = content.w - cValueX - 10;
    for (int32_t row = 0; row < CREATURE_STAT_ROWS; ++row) {
        const iRect labelBox(content.x, top, cLabelWidth, 12);
        gTextComposer.DrawText(cLabelStyle, Surface(), labelBox.Point(), iString(u"%s :", GameText(labels[row])),
                               labelBox, AlignRight | AlignTop);
        const iRect valueBox(content.x + cValueX, top, valueWidth, 12);
        gTextComposer.DrawText(cValueStyle, Surface(), valueBox.Point(),
                               gTextComposer.Ellipsize(values[static_cast<size_t>(row)], cValueStyle, valueBox.w),
                               valueBox, AlignLeft | AlignTop);
        top += cRowPitch;
    }
}

void iCreatureInfoDlg::OnCommand(iWidget* sender, int32_t, int32_t)
{
    switch (sender->GetId()) {
    case DRC_OK:
        EndDialog(DRC_OK);
        break;
    case cDismiss: {
        iQuestionDlg question(m_viewMgr, GameText(CreatureText(m_stack->type, iCreatureForm::PluralTitle)),
                              GameText(cDismissQuestion), m_frameColour);
        // Any answer but Yes leaves the stack alone and this dialog open. After Yes the dialog
        // ends at once, as the stack it describes has been reset.
        if (question.DoModal() == DRC_YES) {
            m_stack->Reset();
            EndDialog(DRC_OK);
        }
        break;
    }
    default:
        break;
    }
}
