// SPDX-License-Identifier: GPL-3.0-or-later
// iTextLabel: one line of text in a style, aligned in its rectangle; it never takes the pen.
#pragma once

#include "kdmlib/iCtrl.h"
#include "kdmlib/iString.h"
#include "shell/iTextComposer.h"

class iTextLabel : public iCtrl
{
public:
    // Alignment by AlignRect's flags; a text wider than the rectangle ends in "...".
    iTextLabel(iViewMgr* viewMgr, const iRect& rect, const iString& text, uint32_t align, const iTextStyle& style);

    const iString& GetText() const { return m_text; }
    // The label repaints with the new text.
    void SetText(const iString& text);
    void Paint() override;

private:
    iString m_text;
    uint32_t m_align;
    iTextStyle m_style;
};
