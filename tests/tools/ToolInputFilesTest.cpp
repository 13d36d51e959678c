// SPDX-License-Identifier: GPL-3.0-or-later
// Every content tool given a folder or a FIFO where it reads a file: a message naming the path and a failure, at
// once, for each tool.
#include "ToolTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Puts a folder or a named pipe where a content tool expects a file and checks that the tool fails
// with a message that starts with the path. Commands builds one command line per tool around the
// bad input, and ExpectRefused runs them in turn through RunToolCommand. The data compiler
// objbuild takes a whole content tree instead of one file, so its test works on a private copy and
// swaps one source at a time.
const std::string cTools = TARNWICK_TOOLS_DIR;
const fs::path cContent = fs::path(TARNWICK_TEST_DATA) / ".." / ".." / "content";

class ToolInputFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = ToolTestFolder("tool-inputs");
        // The folder name ends in a process number, which the system can reuse, so files left by a
        // run that died before TearDown are cleared first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The command line of each tool, with `input` where it reads the file under test.
    std::vector<std::pair<const char*, std::string>> Commands(const fs::path& input) const
    {
        const std::string in = input.string(), out = (m_dir / "out").string();
        return {
            {"gamedump", cTools + "/gamedump " + in},
            {"gfxsheet", cTools + "/gfxsheet " + in + " 0 1 " + out},
            {"gfxbuild", cTools + "/gfxbuild " + in + " " + out},
            {"sfxbuild", cTools + "/sfxbuild " + in + " /nowhere " + out},
            {"txtgen", cTools + "/txtgen " + in + " " + out},
            {"mapcompiler", cTools + "/mapcompiler " + (cContent / "gamedata").string() + " " + TARNWICK_BUILT_DATA +
                                "/objects.dat " + m_dir.string() + " " + in},
        };
    }

    void ExpectRefused(const fs::path& input, const std::string& message) const
    {
        for (const auto& [tool, command] : Commands(input)) {
            std::string output;
            EXPECT_NE(RunToolCommand(command, output), 0) << tool;
            EXPECT_NE(output.find(input.string() + message), std::string::npos) << tool << ": " << output;
            // An uncaught exception also gives a nonzero status and its text may name the path;
            // the "terminate" printed by the C++ runtime tells such an abort from a proper
            // refusal.
            EXPECT_EQ(output.find("terminate"), std::string::npos) << tool << ": " << output;
            // Only the four commands that are given the out path can trip this check.
            EXPECT_FALSE(fs::exists(m_dir / "out")) << tool;
        }
    }

    fs::path m_dir;
};

TEST_F(ToolInputFiles, AFolderIsNamedAndRefused)
{
    fs::create_directories(m_dir / "folder.json");
    ExpectRefused(m_dir / "folder.json", " is a folder, not a file");
}

TEST_F(ToolInputFiles, AFifoIsNamedAndRefusedWithoutWaiting)
{
    // Nothing ever opens the pipe for writing, so a tool that simply opened it for reading would
    // block, and this test with it.
    ASSERT_EQ(mkfifo((m_dir / "fifo.json").c_str(), 0600), 0);
    ExpectRefused(m_dir / "fifo.json", " is not a regular file");
}

TEST_F(ToolInputFiles, TheGameDataCompilerNamesAFolderAmongItsSources)
{
    const fs::path content = m_dir / "content";
    fs::copy(cContent, content, fs::copy_options::recursive);
    for (const fs::path& file : {content / "texts" / "texts.txt", content / "sprites" / "manifest.json",
                                 content / "gamedata" / "heroes.json"}) {
        const fs::path kept = file.string() + ".kept";
        fs::rename(file, kept);
        fs::create_directories(file);
        std::string output;
        EXPECT_NE(RunToolCommand(cTools + "/objbuild " + content.string() + " " + (m_dir / "out").string(), output), 0);
        EXPECT_NE(output.find(file.string() + " is a folder, not a file"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(m_dir / "out"));
        fs::remove(file);
        fs::rename(kept, file);
    }
}

} // namespace
