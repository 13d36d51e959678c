// SPDX-License-Identifier: GPL-3.0-or-later
// The program's folders: read-only Data/ and Maps/ beside the executable, writable files in the user's data folder.
#pragma once

#include "kdmlib/iString.h"

enum class iFolder
{
    Program, // the executable's folder
    Data,    // Program + "Data/"
    Maps,    // Program + "Maps/"
    User,    // $XDG_DATA_HOME/tarnwick/ (default ~/.local/share/tarnwick/): settings, hall of fame, screenshot
    Save,    // User + "Save/"
};

// The one place the program's folder paths are built. Each ends with '/'; none is created here.
iString GetFolder(iFolder folder);

// Full path of the running executable; empty when the system does not tell.
iString GetExePath();
// The executable's folder, up to and including the last '/'; path is left as it was when there is none.
void GetExeFolder(iString& path);
