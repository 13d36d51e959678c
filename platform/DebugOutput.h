// SPDX-License-Identifier: GPL-3.0-or-later
// The debug console: lines for developers, written to the standard error stream.
#pragma once

#include <string_view>

void DebugOutput(std::string_view text);
