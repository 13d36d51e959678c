// SPDX-License-Identifier: GPL-3.0-or-later
// iCharStr: an 8-bit string with the buffer rules of iString, for key=value text files.
#pragma once

#include "kdmlib/iStringBase.h"

class iCharStr : public iStringBase<iCharStr, char>
{
public:
    iCharStr() = default;
    iCharStr(const char* text) { Assign(text, TextLength(text)); }
};

extern template class iStringBase<iCharStr, char>;
