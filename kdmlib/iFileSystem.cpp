// SPDX-License-Identifier: GPL-3.0-or-later
// Path functions on POSIX.
#include "kdmlib/iFileSystem.h"

#include "kdmlib/iFileI.h"
#include "kdmlib/iSafeWriter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The mode bits of a path, or 0 when it cannot be read.
mode_t ModeOf(const iString& path)
{
    struct stat info;
    if (stat(path.ToUtf8().c_str(), &info) != 0) {
        SetLastFileError(errno);
        // 0 can stand for failure because the mode of an existing path carries nonzero file type
        // bits.
        return 0;
    }
    return info.st_mode;
}

// rename that never replaces an existing target, as moving a file or folder should not.
bool RenameNoReplace(const iString& path, const iString& newPath)
{
    // The kernel checks the target and renames in one step, so a target created by another process
    // at the last moment is not overwritten, as it could be with a separate existence test.
    if (renameat2(AT_FDCWD, path.ToUtf8().c_str(), AT_FDCWD, newPath.ToUtf8().c_str(), RENAME_NOREPLACE) != 0) {
        SetLastFileError(errno);
        return false;
    }
    return true;
}

} // namespace

bool FileExists(const iString& path)
{
    const mode_t mode = ModeOf(path);
    // The test for 0 is needed because a mode of 0 is not a folder either and would otherwise
    // count as a file.
    return mode != 0 && !S_ISDIR(mode);
}

bool IsDirectory(const iString& path)
{
    return S_ISDIR(ModeOf(path));
}

bool CreateDir(const iString& path)
{
    if (mkdir(path.ToUtf8().c_str(), 0777) != 0) {
        SetLastFileError(errno);
        return false;
    }
    return true;
}

bool CreateDirPath(const iString& path)
{
    if (path.Empty() || IsDirectory(path)) {
        return !path.Empty();
    }
    // For "a/b/" the search starts at index 2 and finds the slash at 1, so the parent is "a". For
    // a one-character path the subtraction wraps to a huge position, which rfind treats as the end
    // of the text.
    const size_t slash = path.View().rfind(u'/', path.Length() - 2); // a trailing '/' names the same folder
    // Parents are created before the folder itself, because mkdir makes only the last part of a
    // path. A slash at index 0 ends the recursion, since the root needs no creating.
    if (slash != std::u16string_view::npos && slash > 0 && !CreateDirPath(path.Left(uint32_t(slash)))) {
        return false;
    }
    // The second test accepts a folder that appeared after the first check, for example one made
    // by another process.
    return CreateDir(path) || IsDirectory(path);
}

bool RemoveFile(const iString& path)
{
    if (!FileExists(path))
        return true;
    if (unlink(path.ToUtf8().c_str()) != 0) {
        SetLastFileError(errno);
        return false;
    }
    return true;
}

bool MoveFileTo(const iString& path, const iString& newPath)
{
    return FileExists(path) && RenameNoReplace(path, newPath);
}

bool CopyFileTo(const iString& path, const iString& newPath)
{
    const std::unique_ptr<iFileI> source = OpenReadFile(path);
    if (!source)
        return false;
    const std::unique_ptr<iSafeWriter> target = CreateWriteFile(newPath);
    if (!target)
        return false;
    std::vector<uint8_t> block(64 * 1024);
    for (;;) {
        const uint32_t got = source->Read(block.data(), uint32_t(block.size()));
        if (got == 0)
            break;
        // Leaving early skips Commit, so an existing target keeps its old content.
        if (target->Write(block.data(), got) != got)
            return false;
    }
    // A read error ends the copy like the end of the file: compare with the size to tell them apart.
    if (target->Tell() != source->GetSize()) {
        SetLastFileError(EIO);
        return false;
    }
    // Commit comes last, once the number of bytes written is known to match the source size.
    return target->Commit();
}

bool RemoveDir(const iString& path)
{
    // A missing path, or one that names a file, already meets the promise and is left alone.
    if (!IsDirectory(path))
        return true;
    if (rmdir(path.ToUtf8().c_str()) != 0) {
        SetLastFileError(errno);
        return false;
    }
    return true;
}

bool MoveDir(const iString& path, const iString& newPath)
{
    return IsDirectory(path) && RenameNoReplace(path, newPath);
}

uint32_t GetFileSizeByName(const iString& path)
{
    const std::unique_ptr<iFileI> file = OpenReadFile(path);
    return file ? file->GetSize() : 0;
}

namespace {

bool EndsWithNoCase(const std::string& name, const std::string& ending)
{
    if (name.size() < ending.size()) {
        return false;
    }
    // Both names are compared from their last character backwards; the length test above
    // guarantees that the name has a character for each one in the ending. The casts are needed
    // because tolower is undefined for negative char values, which UTF-8 bytes can give.
    return std::equal(ending.rbegin(), ending.rend(), name.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

iDynArray<iString> FindFiles(const iString& folder, const iString& extension)
{
    iDynArray<iString> found;
    const std::string path = folder.ToUtf8();
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        SetLastFileError(errno);
        return found;
    }
    // "maps" and "maps/" both become "maps/", so a name can be appended directly.
    const std::string prefix = !path.empty() && path.back() == '/' ? path : path + "/";
    // The dot belongs to the ending, so "twm" matches "a.twm" but not "atwm".
    const std::string ending = "." + extension.ToUtf8();
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The name is tested first, so only matching entries cost a stat call.
        if (EndsWithNoCase(name, ending) && FileExists(iString::FromUtf8(prefix + name))) {
            names.push_back(name);
        }
    }
    closedir(dir);
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        found.PushBack(iString::FromUtf8(name));
    }
    return found;
}
