// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of iSafeWriter: the old file survives every failure, and only Commit replaces it.
#include "kdmlib/iSafeWriter.h"

#include "TempFolder.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drives the writer through success, abandonment and several kinds of failure, and compares the
// folder with what it held before. Bytes go to a temporary file beside the destination, Commit
// puts that file in the destination's place, and destroying the writer without Commit removes it.
// Each folder count therefore proves whether a temporary file exists at that moment. After a
// failure the writer is closed, and it keeps the first error for GetError and for a later Commit.
bool WriteAll(iFileI& file, const std::string& bytes)
{
    return file.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

// Limits the size of files this process may write, as a full disk would; restores the limit afterwards.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit is set, since by default SIGXFSZ ends the process.
    // Only the soft limit is lowered, so an ordinary user may raise it again.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write instead of a signal
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in the opposite order: the limit goes first, so no write can meet it while the old
    // handler is back.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would lift the limit when it is destroyed, while the first object is still meant to
    // hold it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(SafeWriter, CommitReplacesTheFile)
{
    const TempFolder folder;
    folder.Put("Tarnwick.cfg", "old content");
    auto writer = CreateWriteFile(folder.Wide("Tarnwick.cfg"));
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(WriteAll(*writer, "new"));
    EXPECT_EQ(folder.Get("Tarnwick.cfg"), "old content") << "nothing is truncated before the commit";
    EXPECT_EQ(folder.Count(), 2u) << "the temporary file lies beside the destination";
    EXPECT_TRUE(WriteAll(*writer, " content!"));
    // Overwrites the first letter in place: the size stays 3 + 9 = 12, and the result starts with
    // "New".
    writer->Seek(0, iFileI::FromStart);
    EXPECT_TRUE(WriteAll(*writer, "N"));
    EXPECT_EQ(writer->GetSize(), 12u);
    EXPECT_TRUE(writer->Flush());
    EXPECT_TRUE(writer->Commit());
    EXPECT_EQ(writer->GetError(), 0);
    // Commit also closes the writer, so the file is complete before the object is destroyed.
    EXPECT_FALSE(writer->IsOpen());
    writer.reset();
    EXPECT_EQ(folder.Get("Tarnwick.cfg"), "New content!");
    EXPECT_EQ(folder.Count(), 1u) << "no temporary file is left";

    // A new file, and the mode the user's umask gives rather than the temporary's.
    writer = CreateWriteFile(folder.Wide("fresh.bin"));
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(writer->Commit());
    struct stat info;
    ASSERT_EQ(stat(folder.Path("fresh.bin").c_str(), &info), 0);
    // The umask can only be read by setting it, so it is put to 0 for a moment and restored at
    // once. With a mask of 022 the expected mode is 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(info.st_size, 0);

    // A replaced file keeps its own mode.
    ASSERT_EQ(chmod(folder.Path("fresh.bin").c_str(), 0600), 0);
    // fresh.bin exists by now, so Commit must carry its mode 0600 over to the new file, whatever
    // the umask says.
    writer = CreateWriteFile(folder.Wide("fresh.bin"));
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(writer->Commit());
    ASSERT_EQ(stat(folder.Path("fresh.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SafeWriter, WithoutCommitTheOldFileStays)
{
    const TempFolder folder;
    folder.Put("save01.tws", "good save");
    {
        // The inner block ends the writer's life before the folder is checked.
        const auto writer = CreateWriteFile(folder.Wide("save01.tws"));
        ASSERT_NE(writer, nullptr);
        EXPECT_TRUE(WriteAll(*writer, "half a sa"));
        // Destroyed without Commit, as on an early return or while unwinding.
    }
    EXPECT_EQ(folder.Get("save01.tws"), "good save");
    EXPECT_EQ(folder.Count(), 1u) << "the abandoned temporary file is removed";
}

TEST(SafeWriter, FullDiskKeepsTheOldFile)
{
    const TempFolder folder;
    folder.Put("save02.tws", "good save");
    const auto writer = CreateWriteFile(folder.Wide("save02.tws"));
    ASSERT_NE(writer, nullptr);
    {
        // Set after the writer has opened its file, and kept to a short block because the limit
        // holds for the whole process, including what the test program itself writes.
        const FileSizeLimit limit(100);
        const std::string block(64, 'x');
        EXPECT_TRUE(WriteAll(*writer, block));
        // 64 bytes fit, but 128 would pass the limit of 100. The writer gives up at once and does
        // not keep a partly written file.
        EXPECT_FALSE(WriteAll(*writer, block)) << "passes the limit";
        EXPECT_FALSE(writer->IsOpen());
        EXPECT_EQ(writer->Write("y", 1), 0u) << "nothing more is written after a failure";
    }
    EXPECT_EQ(writer->GetError(), EFBIG);
    EXPECT_FALSE(writer->Commit()) << "an earlier failed write fails the commit";
    EXPECT_EQ(writer->GetError(), EFBIG) << "the first failure is the one reported";
    EXPECT_EQ(GetLastFileError(), uint32_t(EFBIG));
    EXPECT_EQ(folder.Get("save02.tws"), "good save");
    // The writer still exists here, so the failure itself removed the temporary file, not the
    // destructor.
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(SafeWriter, FailuresToOpenAndToRename)
{
    const TempFolder folder;
    // A file that cannot be opened gives a null pointer, and the reason is left in
    // GetLastFileError.
    EXPECT_EQ(CreateWriteFile(folder.Wide("no/such/folder/file.bin")), nullptr);
    EXPECT_EQ(GetLastFileError(), uint32_t(ENOENT));

    // A constructor cannot return null, so a writer made directly is closed from the start and
    // keeps the error; Commit fails without replacing it.
    iSafeWriter direct(folder.Wide("missing/x.bin"));
    EXPECT_FALSE(direct.IsOpen());
    EXPECT_FALSE(direct.Commit());
    EXPECT_EQ(direct.GetError(), ENOENT);

    // The destination is a folder that is not empty: the rename fails and leaves nothing behind.
    ASSERT_EQ(mkdir(folder.Path("busy").c_str(), 0777), 0);
    folder.Put("busy/inside", "keep");
    // Opening succeeds, because only the temporary file beside the folder is created; the clash
    // shows when Commit renames it.
    const auto writer = CreateWriteFile(folder.Wide("busy"));
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(WriteAll(*writer, "new content"));
    EXPECT_FALSE(writer->Commit());
    // Any error will do here; the test does not depend on which code the rename gives.
    EXPECT_NE(writer->GetError(), 0);
    EXPECT_EQ(folder.Get("busy/inside"), "keep");
    EXPECT_EQ(folder.Count(), 1u) << "no temporary file is left beside the destination";
}

TEST(SafeWriter, ReadOnlyFolderKeepsTheOldFile)
{
    // Root may write to the folder in spite of its mode, so the open below would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    const TempFolder folder;
    folder.Put("Tarnwick.hsc", "scores");
    // Creating a file needs write permission on the folder. The temporary file cannot be made
    // there, so the failure comes at the open, before the old file is touched.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    EXPECT_EQ(CreateWriteFile(folder.Wide("Tarnwick.hsc")), nullptr);
    EXPECT_EQ(GetLastFileError(), uint32_t(EACCES));
    EXPECT_EQ(folder.Get("Tarnwick.hsc"), "scores");
}
