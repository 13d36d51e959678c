// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the running game to a file, and the dialogs that choose a saved game.
#include "dialogs/SavedGames.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iNewGameDlg.h"
#include "dialogs/iSaveSlotDlg.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iFileSystem.h"
#include "world/iGameWorld.h"
#include "world/iMapInfo.h"

namespace {

void Tell(iViewMgr* viewMgr, const iString& text)
{
    iMessageDlg(viewMgr, iString(), text, -1, style::Title, style::Text).DoModal();
}

} // namespace

bool SaveGameFile(iViewMgr* viewMgr, const iGameWorld& world, const iString& path)
{
    const size_t slash = path.View().rfind(u'/');
    const iString folder = slash == std::u16string_view::npos ? iString() : path.Left(uint32_t(slash));
    if (!folder.Empty() && !CreateDirPath(folder)) {
        Tell(viewMgr, iString(u"Unable to create Save folder: ErrorCode: 0x%08X", GetLastFileError()));
    }
    SetLastFileError(0);
    if (world.SaveFile(path)) {
        return true;
    }
    Tell(viewMgr, iString(u"Unable to save [%s], ErrorCode: 0x%08X", path, GetLastFileError()));
    return false;
}

bool ChooseSavedGame(iViewMgr* viewMgr, iMapInfo& info)
{
    {
        iSaveSlotDlg slots(viewMgr, false);
        if (slots.DoModal() != DRC_OK || !slots.GetSelected()) {
            return false;
        }
        info = *slots.GetSelected(); // the dialog's records go with it
    }
    if (iNewGameDlg(viewMgr, info, true).DoModal() != DRC_OK) {
        return false;
    }
    info.ArrangePlayers();
    return true;
}
