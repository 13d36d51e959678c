// SPDX-License-Identifier: GPL-3.0-or-later
// iSafeWriter: temporary file, checked writes, fsync and rename over the destination.
#include "kdmlib/iSafeWriter.h"

#include "kdmlib/iFileDescriptor.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of a path, for syncing it after the rename.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

iSafeWriter::iSafeWriter(const iString& path) : m_path(path.ToUtf8())
{
    // A name of our own beside the destination; O_EXCL so that two writers never share one.
    static uint32_t serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temp = m_path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(serial++);
        m_fd = open(m_temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0 || errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int error = errno;
        m_temp.clear();
        Fail(error);
        return;
    }
    // A replaced file keeps its permissions (a settings file the user made private stays private).
    struct stat old;
    if (stat(m_path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        fchmod(m_fd, old.st_mode & 07777);
}

iSafeWriter::~iSafeWriter()
{
    // Not committed: the content may be incomplete, so it never replaces the destination.
    if (m_fd >= 0) {
        close(m_fd);
        unlink(m_temp.c_str());
    }
}

void iSafeWriter::Fail(int code)
{
    if (m_error == 0)
        m_error = code ? code : EIO;
    SetLastFileError(m_error);
}

void iSafeWriter::Close()
{
    if (m_fd >= 0 && close(m_fd) != 0)
        Fail(errno);
    m_fd = -1;
}

uint32_t iSafeWriter::Seek(int32_t offset, uint32_t origin)
{
    return m_fd >= 0 ? SeekDescriptor(m_fd, offset, origin) : 0;
}

uint32_t iSafeWriter::Tell()
{
    return m_fd >= 0 ? SeekDescriptor(m_fd, 0, FromCurrent) : 0;
}

uint32_t iSafeWriter::Read(void* buffer, uint32_t n)
{
    return m_fd >= 0 ? ReadDescriptor(m_fd, buffer, n) : 0;
}

uint32_t iSafeWriter::Write(const void* buffer, uint32_t n)
{
    if (m_fd < 0 || m_error != 0)
        return 0;
    const uint32_t done = WriteDescriptor(m_fd, buffer, n);
    if (done != n)
        Fail(int(GetLastFileError()));
    return done;
}

bool iSafeWriter::IsOpen() const
{
    return m_fd >= 0 && m_error == 0;
}

uint32_t iSafeWriter::GetSize()
{
    return m_fd >= 0 ? DescriptorSize(m_fd) : 0;
}

bool iSafeWriter::Flush()
{
    if (m_fd < 0 || m_error != 0)
        return false;
    if (fsync(m_fd) != 0)
        Fail(errno);
    return m_error == 0;
}

bool iSafeWriter::Commit()
{
    if (m_fd < 0) {
        Fail(EBADF);
        return false;
    }
    if (m_error == 0 && fsync(m_fd) != 0)
        Fail(errno);
    Close();
    if (m_error != 0) {
        unlink(m_temp.c_str());
        return false;
    }
    if (std::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        // A failed save leaves nothing behind; a destination that cannot be replaced would otherwise gather a
        // new temporary file at every attempt.
        Fail(errno);
        unlink(m_temp.c_str());
        return false;
    }
    // Makes the rename itself durable; the new content is already in place, so a failure here is not reported.
    const int folder = open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}
