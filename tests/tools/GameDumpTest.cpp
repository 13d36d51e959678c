// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the dump tool on the game data file: readable sections, the body as the game reads it, bad files.
#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the dump tool as a separate program on the built game data file and judges it by its exit
// status and printed text. RunDump hands the arguments to RunToolCommand, and the fixture gives
// each test a folder for the files it writes. Damaged input is made from a copy in memory, so the
// built file itself is only read.
const fs::path cBuilt = fs::path(TARNWICK_BUILT_DATA) / "objects.dat";

int RunDump(const std::string& args, std::string& output)
{
    return RunToolCommand(std::string(TARNWICK_TOOLS_DIR "/gamedump ") + args, output);
}

class GameDump : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = ToolTestFolder("gamedump");
        fs::create_directories(m_dir);
    }
    // GoogleTest calls this even after a failed ASSERT has ended the test early.
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(GameDump, PrintsEverySection)
{
    std::string output;
    ASSERT_EQ(RunDump(cBuilt.string(), output), 0) << output;
    for (const char* line : {"game data file, version 7", "[avatars] 105", "[heroes] 36", "[roads and rivers] 3",
                             "[visitables] 57", "[ownables] 10", "[castles] 42", "[artifacts] 74", "[obstacles] 50",
                             "[credits] 20", "506 \"Stables\"", "Knight 625 \"Aldric\"", "  TARNWICK"})
        EXPECT_NE(output.find(line), std::string::npos) << line;
    EXPECT_EQ(output.find("error"), std::string::npos);
}

TEST_F(GameDump, WritesTheDecipheredBody)
{
    std::string output;
    const fs::path body = m_dir / "body.bin";
    ASSERT_EQ(RunDump(cBuilt.string() + " --body " + body.string(), output), 0) << output;
    const std::string bytes = ReadWholeFile(body);
    // The body is the file less six bytes; a truncated or padded body fails here.
    ASSERT_EQ(bytes.size() + 6, fs::file_size(cBuilt));
    // The low byte comes first: 105 is stored as 105, 0. The casts keep bytes above 127 from
    // turning negative where char is signed.
    EXPECT_EQ(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, 105); // the avatar count
}

TEST_F(GameDump, DamagedAndForeignFilesFail)
{
    std::string image = ReadWholeFile(cBuilt);
    const fs::path cut = m_dir / "cut.dat";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool opens it.
    std::ofstream(cut, std::ios::binary) << image.substr(0, image.size() / 2);
    std::string output;
    EXPECT_NE(RunDump(cut.string(), output), 0);
    EXPECT_NE(output.find("error: "), std::string::npos) << output;

    const fs::path foreign = m_dir / "foreign.dat";
    std::ofstream(foreign, std::ios::binary) << "not a game file";
    EXPECT_NE(RunDump(foreign.string(), output), 0);
    EXPECT_NE(output.find("is not a file of the game"), std::string::npos) << output;
}

} // namespace
