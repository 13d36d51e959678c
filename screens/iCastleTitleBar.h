// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleTitleBar: the castle screen's title bar, the castle's name between the previous and next castle
// buttons.
#pragma once

#include "kdmlib/iWidget.h"

class iCastle;
class iCmdListener;

class iCastleTitleBar final : public iWidget
{
public:
    static constexpr uint32_t cId = 0x10029;
    static constexpr uint32_t cPrevCastle = 101;
    static constexpr uint32_t cNextCastle = 102;

    // The buttons report to the listener.
    iCastleTitleBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect);

    void SetCastle(iCastle* castle);
    iCastle* GetCastle() const { return m_castle; }
    void Paint() override;

private:
    iCastle* m_castle = nullptr;
};
