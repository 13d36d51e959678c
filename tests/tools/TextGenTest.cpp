// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the text table generator: a faulty text list stops the build with the line named.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Runs the built txtgen tool on text lists written to a scratch folder and checks its status, its
// messages and whether it leaves a table behind. FullList makes a list of 1470 entries in which a
// test swaps a single line; Run writes the list, launches the tool through a shell and returns
// what it printed in a RunResult. Run deletes the old output first, so a table found afterwards
// comes from that run alone.
struct RunResult
{
    int status;
    std::string output;
};

class TextGen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One folder per test and process: ctest runs the tests of this program in parallel, and other builds on
        // the machine run the same tests at the same time.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::path(::testing::TempDir()) / ("textgen-" + name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes the list, runs the generator on it and answers its exit status and messages.
    RunResult Run(const std::string& list) { return Run(list, Out()); }
    RunResult Run(const std::string& list, const std::filesystem::path& out)
    {
        const std::filesystem::path in = dir_ / "texts.txt";
        // The temporary stream closes at the end of this statement, so the whole list is written
        // out before the tool starts. Binary mode passes the malformed bytes through unchanged.
        std::ofstream(in, std::ios::binary) << list;
        std::filesystem::remove(out);
        const std::string command =
            std::string(TARNWICK_TOOLS_DIR "/txtgen ") + in.string() + " " + out.string() + " 2>&1";
        RunResult result{-1, ""};
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            return result;
        }
        char buf[256];
        while (fgets(buf, sizeof buf, pipe)) {
            result.output += buf;
        }
        // pclose waits for the tool and gives its wait status, not the bare exit code, so the
        // tests compare it only with 0. The initial -1 stays when the pipe never opened.
        result.status = pclose(pipe);
        return result;
    }

    std::filesystem::path Out() const { return dir_ / "table.cpp"; }

    // A valid list of all entries, with entry 5 replaced by the given line.
    static std::string FullList(const std::string& line5)
    {
        // These two lines put entry id on line id + 3, which is why faults in entry 5 are reported
        // as texts.txt:8.
        std::string list = "# comment\n\n";
        for (int id = 0; id < 1470; ++id) {
            char number[8];
            std::snprintf(number, sizeof number, "%04d", id);
            // The given line replaces the number as well, so a case can also spoil or skip the
            // number.
            list += id == 5 ? line5 : std::string(number) + "\ttext " + number;
            list += "\n";
        }
        return list;
    }

    std::filesystem::path dir_;
};

TEST_F(TextGen, WritesATableOfAValidList)
{
    // The bytes D0 96 are the UTF-8 form of U+0416: (0x10 << 6) | 0x16. The table must hold it as
    // an escape.
    const RunResult r = Run(FullList("0005\tQuote \" and backslash \\ and \xD0\x96"));
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream table(Out());
    const std::string source((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    EXPECT_NE(source.find("u\"Quote \\\" and backslash \\\\ and \\u0416\","), std::string::npos) << source;
    EXPECT_NE(source.find("u\"text 1469\","), std::string::npos);
}

TEST_F(TextGen, ReportsATableItCannotWrite)
{
    const RunResult r = Run(FullList("0005\tfine"), dir_ / "missing" / "table.cpp");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("table.cpp: cannot write"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST_F(TextGen, RejectsFaultyLists)
{
    struct Case
    {
        const char* what;
        std::string list;
        const char* message;
    };
    // C0 AF is overlong because it spells U+002F, which fits in one byte. The lone D0 is malformed
    // because a line end follows it instead of a continuation byte.
    const Case cases[] = {
        {"tilde", FullList("0005\tabout ~ here"), "texts.txt:8: character U+007E cannot be drawn"},
        {"accent", FullList("0005\tcaf\xC3\xA9"), "texts.txt:8: character U+00E9"},
        {"typographic quote", FullList("0005\t\xE2\x80\x9Chi\xE2\x80\x9D"), "character U+201C"},
        {"malformed UTF-8", FullList("0005\tbad \xD0"), "texts.txt:8: malformed UTF-8"},
        {"overlong UTF-8", FullList("0005\tbad \xC0\xAF"), "malformed UTF-8"},
        {"tab in a text", FullList("0005\ta\tb"), "texts.txt:8: tab inside the text"},
        {"missing number", FullList("0006\ttext"), "texts.txt:8: entry 0006 out of order, expected 5"},
        {"bad number", FullList("5\ttext"), "texts.txt:8: expected a four-digit number"},
        {"too few entries", "0000\t\n0001\tone\n", "the list has 2 entries, the game needs 1470"},
    };
    for (const Case& c : cases) {
        const RunResult r = Run(c.list);
        EXPECT_NE(r.status, 0) << c.what;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << ": " << r.output;
        EXPECT_FALSE(std::filesystem::exists(Out())) << c.what;
    }
}

} // namespace
