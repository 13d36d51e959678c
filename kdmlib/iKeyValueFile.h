// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of key=value text files, in 8-bit strings.
#pragma once

#include "kdmlib/iCharStr.h"
#include "kdmlib/iString.h"

class iKeyValueHandler
{
public:
    virtual ~iKeyValueHandler() = default;
    virtual void OnPair(const iCharStr& key, const iCharStr& value) = 0;
};

// Reads the file line by line. Each line is trimmed; empty lines and lines starting with "//" are skipped; a line
// is split at its first '=' (not its first or last character) and both parts are trimmed; each pair with a
// non-empty key and value goes to the handler. False when the file cannot be opened.
bool ReadKeyValueFile(const iString& path, iKeyValueHandler& handler);
