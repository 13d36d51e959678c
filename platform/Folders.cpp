// SPDX-License-Identifier: GPL-3.0-or-later
// The program's folders on Linux.
#include "platform/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

std::string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !exe.has_parent_path()) {
        return {};
    }
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string UserDataFolder()
{
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        base = std::string(home) + "/.local/share";
    } else {
        base = ".";
    }
    if (base.back() != '/') {
        base += '/';
    }
    return base + "tarnwick/";
}

std::string RuntimeFolder()
{
    // As for the data folder, a relative XDG_RUNTIME_DIR is ignored.
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && xdg[0] == '/') {
        std::string folder = xdg;
        if (folder.back() != '/') {
            folder += '/';
        }
        return folder;
    }
    return "/tmp/tarnwick-" + std::to_string(geteuid()) + "/";
}
