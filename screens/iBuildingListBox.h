// SPDX-License-Identifier: GPL-3.0-or-later
// iBuildingListBox: the construction page's list of a castle's buildings, each name coloured by its state.
#pragma once

#include "kdmlib/iListBox.h"

class iCastle;

class iBuildingListBox final : public iListBox
{
public:
    static constexpr int32_t cRowHeight = 16;

    iBuildingListBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    // Null shows no rows; the owner resets the content after a change.
    void SetCastle(iCastle* castle) { m_castle = castle; }

    void DrawBackground(const iRect& rect) override;
    void DrawItem(int32_t row, bool selected, const iRect& rect) override;
    int32_t RowHeight() const override { return cRowHeight; }
    int32_t ItemCount() const override;

private:
    iCastle* m_castle = nullptr;
};
