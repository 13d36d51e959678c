// SPDX-License-Identifier: GPL-3.0-or-later
// The program's folder paths, from the platform's executable and user data folders.
#include "kdmlib/iFolders.h"

#include "platform/Folders.h"

#include <filesystem>
#include <system_error>

// Builds the program's folder paths as strings ending in '/': Data and Maps extend the
// executable's folder, Save extends the user folder, through recursive calls. The executable's
// path is read from Linux's /proc/self/exe link.
iString GetFolder(iFolder folder)
{
    switch (folder) {
    case iFolder::Program: {
        iString path;
        GetExeFolder(path);
        return path;
    }
    case iFolder::Data:
        return GetFolder(iFolder::Program).Concat(u"Data/");
    case iFolder::Maps:
        return GetFolder(iFolder::Program).Concat(u"Maps/");
    case iFolder::User:
        return iString::FromUtf8(UserDataFolder());
    case iFolder::Save:
        return GetFolder(iFolder::User).Concat(u"Save/");
    }
    return iString();
}

iString GetExePath()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? iString() : iString::FromUtf8(exe.string());
}

void GetExeFolder(iString& path)
{
    const iString exe = GetExePath();
    const std::u16string_view view = exe.View();
    const size_t slash = view.rfind(u'/');
    // Adding 1 keeps the slash: "/opt/game/bin" has its last one at 9, so Left(10) gives
    // "/opt/game/".
    if (slash != std::u16string_view::npos)
        path = exe.Left(uint32_t(slash + 1));
}
