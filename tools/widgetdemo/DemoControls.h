// SPDX-License-Identifier: GPL-3.0-or-later
// The widget demo's controls: the engine's buttons, tab bar, scroll bar, list box and popup with a look.
#pragma once

#include "kdmlib/iButton.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iListBox.h"
#include "kdmlib/iPopupView.h"
#include "kdmlib/iScrollBar.h"
#include "kdmlib/iString.h"
#include "kdmlib/iTabBar.h"

namespace demo {

class TextButton : public iButton
{
public:
    TextButton(iViewMgr* mgr, iCmdListener* listener, const iRect& rect, uint32_t id, const iString& caption);
    void Paint() override;

private:
    iString m_caption;
};

class Tabs : public iTabBar
{
public:
    Tabs(iViewMgr* mgr, iCmdListener* listener, const iRect& rect, uint32_t id, const iDynArray<iString>& captions);
    void DrawItem(int32_t item, uint32_t state, const iRect& rect) override;

private:
    iDynArray<iString> m_captions;
};

class ScrollBar : public iScrollBar
{
public:
    using iScrollBar::iScrollBar;
    void DrawPart(int32_t part, const iRect& rect, uint32_t state) override;
};

// Rows of names; the owner replaces them and calls ResetContent.
class NameList : public iListBox
{
public:
    using iListBox::iListBox;
    void SetNames(const iDynArray<iString>& names) { m_names = names; }
    const iString& Name(int32_t row) const { return m_names[static_cast<uint32_t>(row)]; }

    void DrawBackground(const iRect& rect) override;
    void DrawItem(int32_t row, bool selected, const iRect& rect) override;
    int32_t RowHeight() const override { return 12; }
    int32_t ItemCount() const override { return static_cast<int32_t>(m_names.GetSize()); }

private:
    iDynArray<iString> m_names;
};

// A framed line of text that opens beside an anchor; a tap outside closes it.
class TextPopup : public iPopupView
{
public:
    TextPopup(iViewMgr* mgr, const iString& text);
    iSize GetSize() const override;
    iSize GetMinSize() const override { return {40, 20}; }
    void Paint() override;

private:
    iString m_text;
};

} // namespace demo
