// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX descriptor operations shared by the reading file and the safe writer.
#pragma once

#include <cstdint>

// Each records a failure with SetLastFileError.
// Seeks by a 32-bit offset; returns the new position, or the old one when the seek fails or passes 4 GiB.
uint32_t SeekDescriptor(int fd, int32_t offset, uint32_t origin);
// Reads until n bytes, the end of the file or an error; returns the count read.
uint32_t ReadDescriptor(int fd, void* buffer, uint32_t n);
// Writes until n bytes or an error; returns the count written.
uint32_t WriteDescriptor(int fd, const void* buffer, uint32_t n);
// The file's size, at most 0xFFFFFFFF.
uint32_t DescriptorSize(int fd);
