// SPDX-License-Identifier: GPL-3.0-or-later
// The combat screen's two other bottom bars, a caption on a panel and a Cancel button: iSpellTargetBar while
// the player picks the target of a spell, iAutoCombatBar while the computer plays the human side.
#pragma once

#include "kdmlib/iString.h"
#include "kdmlib/iWidget.h"

#include <cstdint>

class iCmdListener;

class iCombatCaptionBar : public iWidget
{
public:
    // The command id of the Cancel button.
    static constexpr uint32_t cCancel = 1;

    iCombatCaptionBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, const iString& caption);

    void Paint() override;

private:
    iString m_caption;
};

class iSpellTargetBar final : public iCombatCaptionBar
{
public:
    // Captioned with the spell's name.
    iSpellTargetBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint16_t spell);

    uint16_t Spell() const { return m_spell; }

private:
    uint16_t m_spell;
};

class iAutoCombatBar final : public iCombatCaptionBar
{
public:
    iAutoCombatBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect);
};
