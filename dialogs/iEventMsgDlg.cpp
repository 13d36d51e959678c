// SPDX-License-Identifier: GPL-3.0-or-later
// iEventMsgDlg: the event's text.
#include "dialogs/iEventMsgDlg.h"

#include "dialogs/NumberFormat.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "world/iTimedEvent.h"

#include <algorithm>

namespace {

constexpr char16_t cResourceLine[] = u"\n\n#FFF0";

} // namespace

iString iEventMsgDlg::EventText(const iTimedEvent& event)
{
    const iString resources = FormatResourceList(event.resources);
    const iString full = event.message.Concat(cResourceLine).Concat(resources);
    const int32_t width = ContentWidth(full);
    // The lines the whole text may take (no title; the gap under it and the button row), less the blank
    // line and the resource line.
    const int32_t lines = (cMaxContentHeight - 25) / iTextComposer::cLineHeight;
    const int32_t resourceLines = WrappedHeight(resources, width, style::Text) / iTextComposer::cLineHeight;
    const iString message = FitWrapped(event.message, width, style::Text, std::max(lines - resourceLines - 1, 0));
    return message.Concat(cResourceLine).Concat(resources);
}

iEventMsgDlg::iEventMsgDlg(iViewMgr* viewMgr, int32_t frameColour, const iTimedEvent& event)
    : iMessageDlg(viewMgr, iString(), EventText(event), frameColour, style::Title, style::Text)
{
}
