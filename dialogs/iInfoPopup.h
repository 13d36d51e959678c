// SPDX-License-Identifier: GPL-3.0-or-later
// iInfoPopup: the framed popup of every tap-and-hold information popup; the derived popup draws its content.
#pragma once

#include "dialogs/FrameDraw.h"
#include "kdmlib/iPopupView.h"

class iInfoPopup : public iPopupView
{
public:
    // Frame colour: a player id 0-5, or -1 for the neutral frame.
    iInfoPopup(iViewMgr* viewMgr, int32_t frameColour);

    // The content rectangle lies 8 pixels in from every side of the popup, on the screen.
    virtual void DrawContent(const iRect& content) = 0;
    virtual iSize GetContentSize() const = 0;

    iSize GetSize() const override;
    // The view manager opens the popup at least this large on each axis.
    iSize GetMinSize() const override { return {80, 40}; }
    void Paint() override;

protected:
    int32_t m_frameColour;

private:
    iPanelPicture m_panel;
};
