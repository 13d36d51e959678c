// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleButton: a castle's icon as a button, with the mark of a castle that has built today; disabled while
// it shows no castle.
#pragma once

#include "kdmlib/iButton.h"

class iCastle;

class iCastleButton : public iButton
{
public:
    iCastleButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    // The castle is not owned: its owner clears it (null) before the castle goes away.
    void SetCastle(iCastle* castle);
    iCastle* GetCastle() const { return m_castle; }
    void Paint() override;

private:
    iCastle* m_castle = nullptr;
};
