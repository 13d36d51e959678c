// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the running game to a file, and the dialogs that choose a saved game.
#include "dialogs/SavedGames.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iNewGameDlg.h"
#include "dialogs/iSaveSlotDlg.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iFileSystem.h"
#include "shell/iDynBuffer.h"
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
    // A bare file name has no slash and "/c.sav" has it at 0; both give an empty folder, and no
    // folder is made.
    const size_t slash = path.View().rfind(u'/');
    const iString folder = slash == std::u16string_view::npos ? iString() : path.Left(uint32_t(slash));
    if (!folder.Empty() && !CreateDirPath(folder)) {
        Tell(viewMgr, iString(u"Unable to create Save folder: ErrorCode: 0x%08X", GetLastFileError()));
    }
    // Reset so that the code in the message below comes from the save and not from the folder
    // step.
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
        // The inner block destroys the slot dialog before the setup dialog opens.
        iSaveSlotDlg slots(viewMgr, false);
        // Ok with no slot selected counts as a cancel, which also protects the dereference below.
        if (slots.DoModal() != DRC_OK || !slots.GetSelected()) {
            return false;
        }
        info = *slots.GetSelected(); // the dialog's records go with it
    }
    // By now info is already overwritten, so after a cancel here it holds the chosen game although
    // the result is false.
    if (iNewGameDlg(viewMgr, info, true).DoModal() != DRC_OK) {
        return false;
    }
    info.ArrangePlayers();
    return true;
}

// Goes through the stages in order and returns the first error: reading the file, reading the
// header, unpacking the body. The header must come before the body because its kind tells
// UnpackMapBody how to proceed. The unpacked body is discarded, so the cost of unpacking is paid
// for the answer alone.
MapError CheckSavedGame(const iString& path)
{
    iDynBuffer image;
    iMapInfo header;
    if (!ReadMapImage(path, image)) {
        return MapError::Open;
    }
    if (const MapError error = header.Read(image); error != MapError::None) {
        return error;
    }
    iDynBuffer body;
    return UnpackMapBody(header.kind, image, body);
}

void ShowLoadError(iViewMgr* viewMgr, const iString& path, MapError error)
{
    // Only the part after the last slash is shown: "a/b.sav" gives "b.sav: " and the reason.
    // Without a slash the whole path is the name.
    const size_t slash = path.View().rfind(u'/');
    const iString name = slash == std::u16string_view::npos ? path : path.Mid(uint32_t(slash + 1), path.Length());
    const iString text = name.Concat(u": ").Concat(iString::FromUtf8(MapErrorText(error)));
    iMessageDlg(viewMgr, iString(u"ERROR!"), text, -1, style::Title, style::Text).DoModal();
}
