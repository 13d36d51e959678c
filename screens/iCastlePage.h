// SPDX-License-Identifier: GPL-3.0-or-later
// iCastlePage: the base of the castle screen's five pages, which share one rectangle and show one castle.
#pragma once

#include "kdmlib/iWidget.h"

class iCastle;

class iCastlePage : public iWidget
{
public:
    // Where every page lies in the castle screen: between the title bar and the bottom bar.
    static constexpr iRect cRect{0, 37, 320, 182};

    // Hidden and enabled; the castle screen shows one page at a time.
    explicit iCastlePage(iViewMgr* viewMgr);

    // The page shows this castle (null clears it).
    virtual void SetCastle(iCastle* castle) { m_castle = castle; }
    // Called each time the page is shown.
    virtual void Activate() {}
    iCastle* GetCastle() const { return m_castle; }

    // The dark tile shaded to three quarters; the pages that draw nothing else keep it.
    void Paint() override;

protected:
    iCastle* m_castle = nullptr;
};
