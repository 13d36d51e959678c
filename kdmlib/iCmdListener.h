// SPDX-License-Identifier: GPL-3.0-or-later
// The one-operation interface through which controls report to their owner, and the codes they report.
#pragma once

#include <cstdint>

class iWidget;

// What happened, with the parameter each control sends along.
enum iCmdCode : int32_t
{
    CMD_TAP = 0,            // button tapped (0); tab bar: the selected item tapped again (the item)
    CMD_DOUBLE_TAP = 1,     // button tapped again within 500 ms of the tap that sent CMD_TAP (0)
    CMD_TAB_SELECTED = 2,   // tab bar: another enabled item selected (the item)
    CMD_SCROLL_PREV = 4,    // scroll bar, first arrow (new position)
    CMD_SCROLL_NEXT = 5,    // scroll bar, second arrow (new position)
    CMD_PAGE_PREV = 6,      // scroll bar, track before the thumb (new position)
    CMD_PAGE_NEXT = 7,      // scroll bar, track after the thumb (new position)
    CMD_THUMB_DRAGGED = 8,  // scroll bar, thumb dragged (new position)
    CMD_SEL_CHANGED = 9,    // list box: selection set or reset (the selection, -1 for none)
    CMD_SEL_DOUBLE_TAP = 10 // list box: the selected row tapped twice within 500 ms (the selection)
};

class iCmdListener
{
public:
    virtual ~iCmdListener() = default;
    // The sender's id is its command id.
    virtual void OnCommand(iWidget* sender, int32_t code, int32_t param) = 0;
};
