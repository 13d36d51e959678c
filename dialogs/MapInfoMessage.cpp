// SPDX-License-Identifier: GPL-3.0-or-later
// The map's Info message.
#include "dialogs/MapInfoMessage.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "shell/iTextMgr.h"
#include "world/iMapInfo.h"

iString MapInfoText(const iMapInfo& info)
{
    constexpr int32_t cAuthorText = 14;
    // Works on a copy, so the author's line never reaches the map's own description.
    iString text = info.description;
    if (!info.author.Empty()) {
        text.AppendFormat(u"\n\n%s: %s", GameText(cAuthorText), info.author);
    }
    return text;
}

void ShowMapInfo(iViewMgr* viewMgr, const iMapInfo& info)
{
    // The dialog is a temporary that lives until DoModal returns, and its result is dropped
    // because there is nothing to choose.
    iMessageDlg(viewMgr, info.name, MapInfoText(info), -1, style::Value, style::SmallText).DoModal();
}
