// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the dump tool on maps and saved games: the header and the loaded world, the body, damaged files.
#include "ToolTestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the dump tool on one built map and looks for expected lines in its text, then feeds it
// damaged copies of the same map. RunDump names the game data file in the environment of each
// command. The second test damages one byte string step by step, so the order of its checks
// matters.
const fs::path cFord = fs::path(TARNWICK_BUILT_MAPS) / "ford_of_tarn.twm";

int RunDump(const std::string& args, std::string& output)
{
    // The neighbouring literals are joined before the + applies, so this is one command line: the
    // variable's assignment, the tool, the arguments.
    return RunToolCommand(
        "TARNWICK_GAMEDATA=" TARNWICK_BUILT_DATA "/objects.dat " TARNWICK_TOOLS_DIR "/gamedump " + args, output);
}

TEST(MapDump, PrintsTheHeaderAndTheLoadedWorld)
{
    std::string output;
    ASSERT_EQ(RunDump(cFord.string(), output), 0) << output;
    for (const char* line : {"map \"The Ford of Tarn\"", "size 36 x 36 (class 0)", "setup red: nation 0, human only",
                             "setup blue: nation 5, computer only", "player red: nation 1, human",
                             "castle \"Tarnhold\" at [8, 12]", "\"Market day\": day 7", "Treasure Chest at [4, 27]",
                             "6 Trolls at [19, 18]", "ultimate artifact: [8, 30], radius 3"})
        EXPECT_NE(output.find(line), std::string::npos) << line;
}

TEST(MapDump, WritesTheBodyAndRejectsDamagedFiles)
{
    const fs::path dir = ToolTestFolder("mapdump");
    fs::create_directories(dir);
    std::string output;
    ASSERT_EQ(RunDump(cFord.string() + " --body " + (dir / "body.bin").string(), output), 0) << output;
    // 36 x 36 cells of four bytes each come right after the timed events.
    EXPECT_GT(fs::file_size(dir / "body.bin"), 36u * 36u * 4u);
    // The folder "missing" is not created, so the output file cannot be opened although the map is
    // good.
    EXPECT_NE(RunDump(cFord.string() + " --body " + (dir / "missing" / "body.bin").string(), output), 0);
    EXPECT_NE(output.find("cannot write"), std::string::npos) << output;

    std::string bytes = ReadWholeFile(cFord);
    bytes.resize(bytes.size() - 10);
    std::ofstream(dir / "cut.twm", std::ios::binary) << bytes;
    EXPECT_NE(RunDump((dir / "cut.twm").string(), output), 0);
    EXPECT_NE(output.find("body: the body cannot be unpacked"), std::string::npos) << output;
    // The bytes are still ten short here, yet the message must be about the version: the tool has
    // to judge that before it unpacks the body.
    bytes[4] = 53;
    std::ofstream(dir / "old.twm", std::ios::binary) << bytes;
    EXPECT_NE(RunDump((dir / "old.twm").string(), output), 0);
    EXPECT_NE(output.find("another version"), std::string::npos) << output;
    fs::remove_all(dir);
}

} // namespace
