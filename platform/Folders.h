// SPDX-License-Identifier: GPL-3.0-or-later
// The folders the system gives the program: where its executable lies, where the user's files go and where the
// files of a running copy live.
#pragma once

#include <string>

// The running executable's folder, ending with '/'; empty when the system does not tell.
std::string ExecutableFolder();

// $XDG_DATA_HOME/tarnwick/ (default ~/.local/share/tarnwick/), ending with '/'. Not created here.
std::string UserDataFolder();

// The user's runtime folder for files that live while the program runs (the single-instance lock), ending
// with '/': $XDG_RUNTIME_DIR/, or /tmp/tarnwick-<user id>/ when that is not set. Not created here.
std::string RuntimeFolder();
