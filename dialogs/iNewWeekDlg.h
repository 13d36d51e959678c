// SPDX-License-Identifier: GPL-3.0-or-later
// iNewWeekDlg: the astrologers' proclamation of a new week or month, what happens to the dwellings and the
// creature the week favours.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iString.h"
#include "world/iWeekInfo.h"

class iNewWeekDlg : public iGameDlg
{
public:
    // Frame colour: the player whose turn begins. DoModal gives DRC_OK.
    iNewWeekDlg(iViewMgr* viewMgr, int32_t frameColour, const iWeekInfo& week);

    const iString& GetTitle() const { return m_title; }
    const iString& GetProclamation() const { return m_proclamation; }
    const iString& GetPopulation() const { return m_population; }
    // Empty unless the week or month favours a creature.
    const iString& GetCreatureLine() const { return m_creature; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    iString m_title;
    iString m_proclamation;
    iString m_population;
    iString m_creature;
};
