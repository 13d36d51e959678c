// SPDX-License-Identifier: GPL-3.0-or-later
// The built game data file, loaded once for the tests that read maps and saved games against it.
#pragma once

#include "world/iGameData.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

inline iGameData& BuiltGameData()
{
    static iGameData data;
    static const bool loaded =
        data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) == GameDataError::None;
    EXPECT_TRUE(loaded);
    return data;
}

// A file in the test folder, named after this process: two runs of the tests on one machine must not share it.
inline std::string TempFilePath(const std::string& name)
{
    return ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
}
