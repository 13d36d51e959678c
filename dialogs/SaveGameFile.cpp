// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the running game to a file.
#include "dialogs/SaveGameFile.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iFileSystem.h"
#include "world/iGameWorld.h"

namespace {

void Tell(iViewMgr* viewMgr, const iString& text)
{
    // The empty first string leaves the message without a title.
    iMessageDlg(viewMgr, iString(), text, -1, style::Title, style::Text).DoModal();
}

} // namespace

bool MakeFileFolder(const iString& path)
{
    // For "a/b/c.sav" the folder is "a/b"; the call for that path then handles "a" first.
    const size_t slash = path.View().rfind(u'/');
    if (slash == std::u16string_view::npos || slash == 0) {
        return true; // the current folder, or the root
    }
    const iString folder = path.Left(uint32_t(slash));
    // Ends the recursion at the nearest folder that exists, so nothing above it is touched.
    if (IsDirectory(folder)) {
        return true;
    }
    // Parents come first. The second IsDirectory accepts a folder that something else made between
    // the test and CreateDir.
    return MakeFileFolder(folder) && (CreateDir(folder) || IsDirectory(folder));
}

bool SaveGameFile(iViewMgr* viewMgr, const iGameWorld& world, const iString& path)
{
    if (!MakeFileFolder(path)) {
        Tell(viewMgr, iString(u"Unable to create Save folder: ErrorCode: 0x%08X", GetLastFileError()));
    }
    // Clears any code left by the folder step, so that it is not shown as the reason for a failed
    // save.
    SetLastFileError(0);
    if (world.SaveFile(path)) {
        return true;
    }
    Tell(viewMgr, iString(u"Unable to save [%s], ErrorCode: 0x%08X", path, GetLastFileError()));
    return false;
}
