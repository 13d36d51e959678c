// SPDX-License-Identifier: GPL-3.0-or-later
// Path functions: existence tests, folders, moving, copying and removing files. Paths are full, with '/'.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"

#include <cstdint>

// Each failure is recorded with SetLastFileError.
bool FileExists(const iString& path);  // exists and is not a folder
bool IsDirectory(const iString& path); // exists and is a folder
// Creates one folder; true on success.
bool CreateDir(const iString& path);
// Creates the folder and every missing folder above it; true when the whole path is a folder afterwards.
bool CreateDirPath(const iString& path);
// True when the file is gone afterwards (also when it never existed).
bool RemoveFile(const iString& path);
// Moves an existing file; false when it does not exist, the target exists or the move fails.
bool MoveFileTo(const iString& path, const iString& newPath);
// Copies an existing file through iSafeWriter, replacing the target only when the whole copy succeeded.
bool CopyFileTo(const iString& path, const iString& newPath);
// True when the path is not a folder afterwards; a folder must be empty to be removed.
bool RemoveDir(const iString& path);
// Moves an existing folder; false when it is not a folder, the target exists or the move fails.
bool MoveDir(const iString& path, const iString& newPath);
// The file's size; 0 when it cannot be opened or sized.
uint32_t GetFileSizeByName(const iString& path);

// The names (without the folder) of the files in the folder whose names end with the extension, compared
// without regard to case ("twm" matches "A.TWM"), in byte order of their UTF-8 names; none when the folder
// cannot be read. Folders are left out.
iDynArray<iString> FindFiles(const iString& folder, const iString& extension);
