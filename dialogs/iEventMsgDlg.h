// SPDX-License-Identifier: GPL-3.0-or-later
// iEventMsgDlg: a timed event's message with the resources it gives.
#pragma once

#include "dialogs/iMessageDlg.h"

struct iTimedEvent;

class iEventMsgDlg : public iMessageDlg
{
public:
    // The message, a blank line and the resource line in yellow ("-" without resources). A message too long
    // for the screen is cut, the resource line never. DoModal gives DRC_OK.
    iEventMsgDlg(iViewMgr* viewMgr, int32_t frameColour, const iTimedEvent& event);

    static iString EventText(const iTimedEvent& event);
};
