// SPDX-License-Identifier: GPL-3.0-or-later
// iTextButton: a push button with a game text as its caption.
#pragma once

#include "kdmlib/iButton.h"

class iTextButton : public iButton
{
public:
    // Text id 0 shows no caption.
    iTextButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t textId, uint32_t id,
                uint32_t flags);

    int32_t GetTextId() const { return m_textId; }
    // The button repaints with the new caption.
    void SetTextId(int32_t textId);
    void Paint() override;

private:
    int32_t m_textId;
};
