// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file for reading that never blocks: only regular files are opened.
#pragma once

#include <string>

// A read-only descriptor of the regular file at path, or -1 with errno set: the error of open, EISDIR for a
// folder or EINVAL for anything else that is not a regular file (a FIFO, a device, a socket). A FIFO without a
// writer would block a plain open for ever, so the file is opened without waiting and checked before use.
int OpenRegularFile(const std::string& path);
