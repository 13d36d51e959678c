// SPDX-License-Identifier: GPL-3.0-or-later
// iCheckBox: a small box with a check mark and a caption, checked and unchecked by taps.
#pragma once

#include "dialogs/iStateButton.h"
#include "kdmlib/iString.h"

class iCheckBox : public iStateButton
{
public:
    // Every report carries the checked state as its parameter.
    iCheckBox(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, const iString& caption, uint32_t id,
              uint32_t flags, bool checked);

    void Paint() override;

private:
    iString m_caption;
};
