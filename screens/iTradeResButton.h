// SPDX-License-Identifier: GPL-3.0-or-later
// iTradeResButton: a resource of the marketplace as a button, with the kingdom's amount or the exchange rate.
#pragma once

#include "kdmlib/iButton.h"
#include "kdmlib/iString.h"

class iTradeResButton final : public iButton
{
public:
    iTradeResButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t resource, uint32_t id);

    int32_t GetResource() const { return m_resource; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected);
    // Two numbers, -1 for none: an amount with b = 1, or a rate a : b.
    void SetNumbers(int32_t a, int32_t b);
    // "n/a" without numbers, "a : b" when a is not 0 and below b, else a alone.
    iString Caption() const;

    void Paint() override;

private:
    int32_t m_resource;
    bool m_selected = false;
    int32_t m_a = -1;
    int32_t m_b = -1;
};
