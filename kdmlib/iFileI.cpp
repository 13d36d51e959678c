// SPDX-License-Identifier: GPL-3.0-or-later
// The file factories on POSIX descriptors, the last-error record and the file string encoding.
#include "kdmlib/iFileI.h"

#include "kdmlib/iFileDescriptor.h"
#include "kdmlib/iSafeWriter.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

// Opens files for reading or safe writing and stores strings through the abstract file. A read
// file owns its descriptor and closes it when destroyed, while its operations go to the shared
// descriptor functions. Failures meet in this one error code, which a later success does not
// reset, so it is meaningful only right after a call has failed.
int gLastFileError = 0;

// A file opened for reading.
class iReadFile final : public iFileI
{
public:
    explicit iReadFile(int fd) : m_fd(fd) {}
    ~iReadFile() override { close(m_fd); }
    iReadFile(const iReadFile&) = delete;
    iReadFile& operator=(const iReadFile&) = delete;

    uint32_t Seek(int32_t offset, uint32_t origin) override { return SeekDescriptor(m_fd, offset, origin); }
    // A seek by 0 from the current position moves nothing and returns where the file stands.
    uint32_t Tell() override { return SeekDescriptor(m_fd, 0, FromCurrent); }
    uint32_t Read(void* buffer, uint32_t n) override { return ReadDescriptor(m_fd, buffer, n); }
    uint32_t Write(const void*, uint32_t) override
    {
        SetLastFileError(EBADF);
        return 0;
    }
    // OpenReadFile builds this object only from a valid descriptor, which stays open until the
    // destructor runs.
    bool IsOpen() const override { return true; }
    uint32_t GetSize() override { return DescriptorSize(m_fd); }
    bool Flush() override { return true; }

private:
    int m_fd;
};

} // namespace

uint32_t GetLastFileError()
{
    return uint32_t(gLastFileError);
}

void SetLastFileError(int code)
{
    gLastFileError = code;
}

std::unique_ptr<iFileI> OpenReadFile(const iString& path)
{
    const int fd = OpenRegularFile(path.ToUtf8());
    if (fd < 0) {
        SetLastFileError(errno);
        return nullptr;
    }
    return std::make_unique<iReadFile>(fd);
}

std::unique_ptr<iSafeWriter> CreateWriteFile(const iString& path)
{
    auto writer = std::make_unique<iSafeWriter>(path);
    if (!writer->IsOpen())
        return nullptr;
    return writer;
}

bool ReadStringFromFile(iFileI& file, iString& string)
{
    uint8_t head[4];
    if (file.Read(head, 4) != 4)
        return false;
    // Building the count from single bytes makes it independent of the host's byte order: 02 01 00
    // 00 gives 258. The casts come before the shifts so that a high top byte does not shift into a
    // sign bit.
    const uint32_t count =
        uint32_t(head[0]) | uint32_t(head[1]) << 8 | uint32_t(head[2]) << 16 | uint32_t(head[3]) << 24;
    if (count == 0)
        return true;
    // In 64 bits: 2 x count overflows 32 bits for counts of 2^31 and more.
    const uint64_t bytes = 2 * uint64_t(count);
    const uint64_t position = file.Tell();
    const uint64_t size = file.GetSize();
    // The position is tested first so that the subtraction cannot wrap. With 16 bytes left, a
    // count of 9 needs 18 and is refused before any memory is allocated for it.
    if (position > size || bytes > size - position) {
        SetLastFileError(EINVAL);
        return false;
    }
    std::vector<uint8_t> units(bytes);
    if (file.Read(units.data(), uint32_t(bytes)) != bytes)
        return false;
    // The string is first touched here, after the whole read has succeeded, which is why the
    // failures above leave it unchanged.
    string.Fill(0, count);
    for (uint32_t k = 0; k < count; ++k)
        string[k] = char16_t(units[2 * k] | units[2 * k + 1] << 8);
    return true;
}

bool WriteStringToFile(iFileI& file, const iString& string)
{
    const uint32_t count = string.Length();
    std::vector<uint8_t> bytes(4 + 2 * size_t(count));
    for (uint32_t k = 0; k < 4; ++k)
        bytes[k] = uint8_t(count >> (8 * k));
    for (uint32_t k = 0; k < count; ++k) {
        // The low byte goes first, matching the reader: unit 0x0441 is stored as 41 04 after the
        // 4-byte count, so a string of 3 units takes 10 bytes.
        bytes[4 + 2 * k] = uint8_t(string[k]);
        bytes[5 + 2 * k] = uint8_t(string[k] >> 8);
    }
    return file.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}
