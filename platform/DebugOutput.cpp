// SPDX-License-Identifier: GPL-3.0-or-later
// The debug console on the standard error stream.
#include "platform/DebugOutput.h"

#include <cstdio>

void DebugOutput(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}
