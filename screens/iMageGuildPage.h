// SPDX-License-Identifier: GPL-3.0-or-later
// iMageGuildPage: the castle screen's mage guild page: the spells of each built guild level in one row of
// buttons, level 1 at the bottom; a tap shows the spell.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "screens/iCastlePage.h"

#include <array>

class iSpellButton;

class iMageGuildPage final : public iCastlePage, public iCmdListener
{
public:
    static constexpr int32_t cLevels = 5;
    static constexpr int32_t cButtons = 15; // 6 - level of them for each level
    static constexpr uint32_t cFirstButton = 110;

    explicit iMageGuildPage(iViewMgr* viewMgr);

    // The spells of the built guild levels; showing the page again refreshes them.
    void SetCastle(iCastle* castle) override;
    void Activate() override { SetCastle(m_castle); }

    // Button 0-14, in order of level and then from left to right.
    iSpellButton& Button(int32_t index) const { return *m_buttons[static_cast<size_t>(index)]; }
    // The index of the first button of level 1-5.
    static int32_t FirstButton(int32_t level);

    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    std::array<iSpellButton*, cButtons> m_buttons{};
};
