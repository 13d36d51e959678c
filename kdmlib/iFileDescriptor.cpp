// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX descriptor operations behind the engine's files: short transfers and interruptions handled in one place.
#include "kdmlib/iFileDescriptor.h"

#include "kdmlib/iFileI.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Wraps lseek, read, write and fstat so that callers see 32-bit positions and counts, and passes
// the reason for a failure to SetLastFileError. No state is kept here: the position belongs to the
// descriptor, so seeks, reads and writes on one descriptor affect each other.
uint32_t SeekDescriptor(int fd, int32_t offset, uint32_t origin)
{
    const int whence = origin == iFileI::FromCurrent ? SEEK_CUR : origin == iFileI::FromEnd ? SEEK_END : SEEK_SET;
    const off_t old = lseek(fd, 0, SEEK_CUR);
    const off_t now = lseek(fd, offset, whence);
    if (now < 0 || now > off_t(UINT32_MAX)) {
        // errno is taken before the restoring lseek, which could overwrite it. That restore
        // matters because lseek itself may accept a target above 32 bits: a step of 10 from
        // 4294967290 is undone and 4294967290 is returned.
        SetLastFileError(now < 0 ? errno : EOVERFLOW);
        lseek(fd, old, SEEK_SET);
        return uint32_t(old);
    }
    return uint32_t(now);
}

uint32_t ReadDescriptor(int fd, void* buffer, uint32_t n)
{
    auto* p = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < n) {
        const ssize_t got = read(fd, p + done, n - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            SetLastFileError(errno);
        // Zero means the end of the file and records no error, so a short count alone does not
        // prove a failure.
        if (got <= 0)
            break;
        done += uint32_t(got);
    }
    return done;
}

uint32_t WriteDescriptor(int fd, const void* buffer, uint32_t n)
{
    const auto* p = static_cast<const uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < n) {
        const ssize_t put = write(fd, p + done, n - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // A write that returns 0 sets no errno, so EIO is recorded; stopping here also keeps
            // the loop from spinning.
            SetLastFileError(put < 0 ? errno : EIO);
            break;
        }
        done += uint32_t(put);
    }
    return done;
}

uint32_t DescriptorSize(int fd)
{
    struct stat info;
    if (fstat(fd, &info) != 0) {
        SetLastFileError(errno);
        return 0;
    }
    return info.st_size > off_t(UINT32_MAX) ? UINT32_MAX : uint32_t(info.st_size);
}
