// SPDX-License-Identifier: GPL-3.0-or-later
// File mapping with POSIX mmap.
#include "platform/MappedFile.h"

#include "platform/RegularFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Maps a whole regular file and holds its descriptor, view and size as one state that Close
// resets, which Open does first so that an object can be reused.
bool MappedFile::Open(const std::string& path)
{
    Close();
    m_fd = OpenRegularFile(path);
    if (m_fd < 0) {
        return false;
    }
    struct stat st
    {
    };
    // mmap refuses a length of zero, so an empty file stops here.
    if (fstat(m_fd, &st) != 0 || st.st_size <= 0) {
        return false;
    }
    void* view = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, m_fd, 0);
    if (view == MAP_FAILED) {
        return false;
    }
    m_view = static_cast<const uint8_t*>(view);
    m_size = static_cast<size_t>(st.st_size);
    return true;
}

void MappedFile::Close()
{
    if (m_view != nullptr) {
        // munmap needs the mapped length, so m_size is cleared only afterwards.
        munmap(const_cast<uint8_t*>(m_view), m_size);
        m_view = nullptr;
        m_size = 0;
    }
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}
