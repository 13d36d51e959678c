// SPDX-License-Identifier: GPL-3.0-or-later
// Support for the tests of the content tools: a folder per test, running a tool, reading what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// A folder of the running test, named after it and this process: other builds of the project may run the same
// test at the same time.
inline std::filesystem::path ToolTestFolder(const std::string& prefix)
{
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return std::filesystem::path(::testing::TempDir()) / (prefix + "-" + name + "-" + std::to_string(getpid()));
}

// Runs the shell command with its error output joined to its output; answers its exit status.
inline int RunToolCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe))
        output += buf;
    return pclose(pipe);
}

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
