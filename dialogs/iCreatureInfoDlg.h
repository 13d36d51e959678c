// SPDX-License-Identifier: GPL-3.0-or-later
// iCreatureInfoDlg: one creature stack's picture, name, abilities and statistics, with the hero's bonuses,
// and the Dismiss that empties the stack; iAbilityIconStrip, its row of ability icons.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iButton.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iStatSet.h"

#include <array>

struct iArmyStack;

// The eight statistics rows of a creature type: attack, defence, shots, damage, health, speed, morale and
// luck, each with the stats' bonus where it has one; an undead creature's morale is always 0.
inline constexpr int32_t CREATURE_STAT_ROWS = 8;
std::array<iString, CREATURE_STAT_ROWS> CreatureStatValues(int32_t type, const iStatSet& stats, int32_t moraleModifier);

// The ability icons of a creature as one button; a tap opens the abilities dialog.
class iAbilityIconStrip : public iButton, public iCmdListener
{
public:
    iAbilityIconStrip(iViewMgr* viewMgr, const iRect& rect, uint32_t id, int32_t type);

    void Paint() override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t m_type;
    iDynArray<uint16_t> m_abilities;
};

class iCreatureInfoDlg : public iGameDlg
{
public:
    // Command ids of the dialog's own controls.
    static constexpr uint32_t cDismiss = 100;
    static constexpr uint32_t cAbilities = 500;

    // The stack lies in the caller's army, which Dismiss empties; the stats are copied. DoModal gives DRC_OK
    // (Ok, or a confirmed Dismiss).
    iCreatureInfoDlg(iViewMgr* viewMgr, int32_t frameColour, iArmyStack* stack, const iStatSet& stats, bool mayDismiss,
                     int32_t moraleModifier);

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    bool HasAbilities() const;

    int32_t m_moraleModifier;
    iArmyStack* m_stack;
    iStatSet m_stats;
    bool m_mayDismiss;
};
