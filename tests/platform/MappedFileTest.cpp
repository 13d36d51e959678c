// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the read-only file mapping.
#include "platform/MappedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder. The process id in its name keeps test programs that run at the
// same time apart.
class MappedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("tarnwick-mapped-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const char* name, const std::string& bytes) const
    {
        const fs::path path = m_dir / name;
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // out before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path m_dir;
};

TEST_F(MappedFileTest, MapsTheWholeFileUntilClosed)
{
    MappedFile file;
    // The length is given explicitly, because a string built from the bare literal would stop at
    // the zero byte after three characters.
    ASSERT_TRUE(file.Open(Write("a.bin", std::string("abc\0def", 7))));
    EXPECT_TRUE(file.IsOpen());
    ASSERT_EQ(file.Size(), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data()), file.Size()), std::string("abc\0def", 7));

    // Opening another file replaces the first view.
    ASSERT_TRUE(file.Open(Write("b.bin", "xy")));
    EXPECT_EQ(file.Size(), 2u);
    EXPECT_EQ(file.Data()[1], 'y');

    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Data(), nullptr);
    EXPECT_EQ(file.Size(), 0u);
}

TEST_F(MappedFileTest, MissingEmptyAndNonRegularFilesFail)
{
    MappedFile file;
    // Starts with a good mapping, so the first failure below also shows that a failed open drops
    // the old view and does not keep it.
    ASSERT_TRUE(file.Open(Write("kept.bin", "kept")));
    // A FIFO without a writer would block a plain open for ever: it fails at once.
    const std::string fifo = (m_dir / "fifo.bin").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {(m_dir / "missing.bin").string(), Write("empty.bin", ""), m_dir.string(), fifo}) {
        EXPECT_FALSE(file.Open(path)) << path;
        EXPECT_FALSE(file.IsOpen()) << path;
        EXPECT_EQ(file.Size(), 0u) << path;
    }
}

} // namespace
