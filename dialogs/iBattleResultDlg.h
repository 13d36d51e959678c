// SPDX-License-Identifier: GPL-3.0-or-later
// iBattleResultDlg: the end of a battle a human watched, from that human's side: a victory with the hero's
// experience or a defeat naming what became of the hero, and the creatures each side lost.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iBattleInfo.h"

class iBattle;

// Creatures of one type that a side lost.
struct iCasualty
{
    int32_t type;
    int32_t count;
};

class iBattleResultDlg : public iGameDlg
{
public:
    // The result as the battle filled it. The battle is not owned and outlives the dialog. DoModal gives DRC_OK.
    iBattleResultDlg(iViewMgr* viewMgr, const iBattle& battle, const iBattleResult& result);

    const iString& GetTitle() const { return m_title; }
    const iString& GetText() const { return m_text; }
    const iDynArray<iCasualty>& AttackerCasualties() const { return m_attackerCasualties; }
    const iDynArray<iCasualty>& DefenderCasualties() const { return m_defenderCasualties; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    void DrawCasualties(const iDynArray<iCasualty>& casualties, const iRect& row);

    iDynArray<iCasualty> m_attackerCasualties;
    iDynArray<iCasualty> m_defenderCasualties;
    iString m_title;
    iString m_text;
};
