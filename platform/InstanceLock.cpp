// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance lock on flock(2): the system drops it when the process ends, however it ends.
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// The lock's folder, made private when missing. It is refused when it is not ours alone to write, since another
// user could then hold the lock or put something else in the lock file's place (the runtime folder may lie in
// the shared /tmp).
bool PrepareFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

InstanceLock::Result InstanceLock::Acquire(const std::string& path)
{
    Release();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !PrepareFolder(folder)) {
        return Result::Failed;
    }
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Result::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? Result::HeldElsewhere : Result::Failed;
    }
    m_fd = fd;
    return Result::Acquired;
}

void InstanceLock::Release()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}
