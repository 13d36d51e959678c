// SPDX-License-Identifier: GPL-3.0-or-later
// The built game data file, loaded once for the tests that read maps and saved games against it.
#pragma once

#include "kdmlib/iFileI.h"
#include "world/iGameData.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

inline iGameData& BuiltGameData()
{
    static iGameData data;
    static const bool loaded = [] {
        std::unique_ptr<iFileI> file = OpenReadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat"));
        if (!file)
            return false;
        std::vector<uint8_t> image(file->GetSize());
        image.resize(file->Read(image.data(), uint32_t(image.size())));
        return data.LoadImage(image.data(), uint32_t(image.size())) == GameDataError::None;
    }();
    EXPECT_TRUE(loaded);
    return data;
}

// A file in the test folder, named after this process: two runs of the tests on one machine must not share it.
inline std::string TempFilePath(const std::string& name)
{
    return ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
}
