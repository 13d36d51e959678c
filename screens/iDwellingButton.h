// SPDX-License-Identifier: GPL-3.0-or-later
// iDwellingButton: a castle's creature dwelling on the recruit page: the creature, how many are available, the
// weekly growth and the price of one; disabled while it shows no dwelling.
#pragma once

#include "kdmlib/iButton.h"

class iBldDwelling;

class iDwellingButton final : public iButton
{
public:
    iDwellingButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    // The dwelling is not owned.
    void SetDwelling(iBldDwelling* dwelling);
    iBldDwelling* GetDwelling() const { return m_dwelling; }
    void Paint() override;

private:
    iBldDwelling* m_dwelling = nullptr;
};
