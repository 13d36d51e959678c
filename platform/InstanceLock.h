// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance lock: an exclusive lock on a file, held for the life of the program.
#pragma once

#include <string>

class InstanceLock
{
public:
    enum class Result
    {
        Acquired,
        HeldElsewhere, // another copy runs
        Failed         // the lock file could not be made or used; the caller decides whether to go on
    };

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Creates the file's folder (private to the user) and the file when missing, then takes the lock without
    // waiting. Fails when the folder may be written by other users or the file is a symbolic link.
    Result Acquire(const std::string& path);
    void Release();

private:
    int m_fd = -1;
};
