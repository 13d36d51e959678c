// SPDX-License-Identifier: GPL-3.0-or-later
// iTextFileWriter: writes a UTF-16 text file (byte-order mark, then the units) through iSafeWriter.
#pragma once

#include "kdmlib/iSafeWriter.h"
#include "kdmlib/iString.h"

#include <memory>

// The text becomes the file's at Close, which syncs it; a writer destroyed without Close leaves the old file.
class iTextFileWriter
{
public:
    // Creates the file and writes the byte-order mark U+FEFF; false when it cannot be created.
    bool Create(const iString& path);
    // Appends the string's units (no terminator); false on a failed write or with no file.
    bool Write(const iString& text);
    // Commits the file (the old one stays until then) and lets it go; false when anything failed.
    bool Close();

private:
    std::unique_ptr<iSafeWriter> m_file;
};
