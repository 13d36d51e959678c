// SPDX-License-Identifier: GPL-3.0-or-later
// iMeetView: the hero meeting screen (game view 5): two heroes of one player, one panel each, who exchange
// creatures between their armies and artifacts between their backpacks; close returns to the adventure map.
#pragma once

#include "dialogs/iArtDropTarget.h"
#include "screens/iView.h"

class iHero;
class iMeetHeroPanel;

class iMeetView final : public iView
{
public:
    static constexpr uint32_t cClose = 101;

    explicit iMeetView(iViewMgr* viewMgr);

    void SetHeroes(iHero* first, iHero* second);
    iMeetHeroPanel& Panel(int32_t index) const { return *m_panels[index]; }

    void Paint() override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iArtDropList m_drops;
    iMeetHeroPanel* m_panels[2];
};
