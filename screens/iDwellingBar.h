// SPDX-License-Identifier: GPL-3.0-or-later
// iDwellingBar: the recruit page's six dwelling buttons; a tap buys the dwelling's creatures into the garrison
// through the recruit dialog.
#pragma once

#include "kdmlib/iCmdListener.h"
#include "kdmlib/iWidget.h"

#include <array>

class iCastle;
class iDwellingButton;

class iDwellingBar final : public iWidget, public iCmdListener
{
public:
    static constexpr int32_t cButtons = 6; // a castle has at most six dwellings
    static constexpr uint32_t cFirstButton = 50;

    iDwellingBar(iViewMgr* viewMgr, const iRect& rect, uint32_t id);

    // The castle's built dwellings in list order go to the buttons; the rest are emptied.
    void Fill(iCastle* castle);
    iDwellingButton& Button(int32_t index) const { return *m_buttons[static_cast<size_t>(index)]; }

    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iCastle* m_castle = nullptr;
    std::array<iDwellingButton*, cButtons> m_buttons{};
};
