// SPDX-License-Identifier: GPL-3.0-or-later
// The folders the system gives the program: where its executable lies and where the user's files go.
#pragma once

#include <string>

// The running executable's folder, ending with '/'; empty when the system does not tell.
std::string ExecutableFolder();

// $XDG_DATA_HOME/tarnwick/ (default ~/.local/share/tarnwick/), ending with '/'. Not created here.
std::string UserDataFolder();
