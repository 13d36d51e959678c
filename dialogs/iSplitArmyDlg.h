// SPDX-License-Identifier: GPL-3.0-or-later
// iSplitArmyDlg: divides the creatures of one type between two cells with a slider.
#pragma once

#include "dialogs/iGameDlg.h"

struct iArmyStack;
class iScrollBar;

class iSplitArmyDlg : public iGameDlg
{
public:
    // Flags: the source cell, or the target cell, must keep at least one creature.
    static constexpr int32_t cKeepSource = 1;
    static constexpr int32_t cKeepTarget = 2;
    static constexpr uint32_t cSlider = 101;

    // Both stacks are cells of the callers' armies; the target is empty or holds the source's creature, and
    // the two counts together stay within a stack's limit. DoModal gives DRC_OK with both cells written, or
    // DRC_CANCEL with nothing changed.
    iSplitArmyDlg(iViewMgr* viewMgr, int32_t frameColour, iArmyStack* source, iArmyStack* target, int32_t flags);

    // The count that would stay in the source cell.
    int32_t GetLeft() const { return m_left; }
    int32_t GetTotal() const { return m_total; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override { return {180, 120}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    int32_t KeepTarget() const { return (m_flags & cKeepTarget) ? 1 : 0; }

    int32_t m_flags;
    int32_t m_total;
    int32_t m_left;
    iArmyStack* m_source;
    iArmyStack* m_target;
    iScrollBar* m_slider = nullptr;
};
