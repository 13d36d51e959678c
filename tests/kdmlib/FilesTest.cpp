// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the engine's files, path functions, folder paths and the string encoding in files.
#include "kdmlib/iFileI.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iSafeWriter.h"

#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace std::string_literals;

// Failures to open give a null pointer and leave an errno value in GetLastFileError, which is read
// straight after each failing call. The rest follows one open file's position through short reads,
// a refused write and seeks.
TEST(Files, OpenReadFile)
{
    const TempFolder folder;
    EXPECT_EQ(OpenReadFile(folder.Wide("missing.bin")), nullptr);
    EXPECT_EQ(GetLastFileError(), uint32_t(ENOENT));
    // POSIX lets a folder be opened for reading, so refusing it takes a check of its own.
    EXPECT_EQ(OpenReadFile(folder.Wide()), nullptr) << "a folder is not a file";
    EXPECT_EQ(GetLastFileError(), uint32_t(EISDIR));
    // A FIFO without a writer would block a plain open for ever: it is refused at once.
    ASSERT_EQ(mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    EXPECT_EQ(OpenReadFile(folder.Wide("fifo")), nullptr);
    EXPECT_EQ(GetLastFileError(), uint32_t(EINVAL));

    folder.Put("data.bin", "0123456789");
    const auto file = OpenReadFile(folder.Wide("data.bin"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsOpen());
    EXPECT_EQ(file->GetSize(), 10u);
    char buffer[16] = {};
    EXPECT_EQ(file->Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file->Tell(), 4u);
    // Four of the ten bytes are gone, so a request for 16 yields the remaining 6, and the next one
    // yields 0 instead of an error.
    EXPECT_EQ(file->Read(buffer, 16), 6u) << "a short count at the end";
    EXPECT_EQ(file->Read(buffer, 16), 0u);
    // A file opened for reading takes no bytes, and the count of 0 is how the caller learns of it.
    EXPECT_EQ(file->Write("x", 1), 0u);

    struct Case
    {
        int32_t offset;
        uint32_t origin;
        uint32_t want;
    };
    // The order matters, as each seek starts where the previous one ended: 3, then 3 + 2 = 5, then
    // 10 - 1 = 9, then 7. The last would land at 7 - 100, so it returns the unchanged 7.
    const Case seeks[] = {
        {3, iFileI::FromStart, 3},      {2, iFileI::FromCurrent, 5},
        {-1, iFileI::FromEnd, 9},       {7, 7, 7}, // an unknown origin seeks from the start
        {-100, iFileI::FromCurrent, 7},            // before the start: the position stays
    };
    for (const Case& c : seeks)
        EXPECT_EQ(file->Seek(c.offset, c.origin), c.want) << c.offset << " " << c.origin;
    EXPECT_EQ(file->Tell(), 7u);
}

// The steps share one folder and build on each other: Save, b.txt and c.txt are made early and
// used by later checks, so moving a step changes what the following ones find.
TEST(Files, PathFunctions)
{
    const TempFolder folder;
    folder.Put("a.txt", "abc");
    EXPECT_TRUE(FileExists(folder.Wide("a.txt")));
    EXPECT_FALSE(IsDirectory(folder.Wide("a.txt")));
    // FileExists is true for files and not for folders; a folder has to be asked for with
    // IsDirectory.
    EXPECT_FALSE(FileExists(folder.Wide()));
    EXPECT_TRUE(IsDirectory(folder.Wide()));
    EXPECT_FALSE(FileExists(folder.Wide("none")));
    EXPECT_FALSE(IsDirectory(folder.Wide("none")));

    EXPECT_EQ(GetFileSizeByName(folder.Wide("a.txt")), 3u);
    // A missing file reports size 0, so this result alone cannot tell it from an empty one.
    EXPECT_EQ(GetFileSizeByName(folder.Wide("none")), 0u);

    EXPECT_TRUE(CreateDir(folder.Wide("Save")));
    EXPECT_FALSE(CreateDir(folder.Wide("Save"))) << "already there";
    EXPECT_EQ(GetLastFileError(), uint32_t(EEXIST));
    // Parent folders are not created along the way.
    EXPECT_FALSE(CreateDir(folder.Wide("no/such/parent")));

    EXPECT_TRUE(CopyFileTo(folder.Wide("a.txt"), folder.Wide("Save/b.txt")));
    EXPECT_EQ(folder.Get("Save/b.txt"), "abc");
    folder.Put("c.txt", "longer content");
    EXPECT_TRUE(CopyFileTo(folder.Wide("c.txt"), folder.Wide("Save/b.txt"))) << "replaces the target";
    EXPECT_EQ(folder.Get("Save/b.txt"), "longer content");
    EXPECT_FALSE(CopyFileTo(folder.Wide("none"), folder.Wide("Save/d.txt")));
    // A copy whose source is missing must not leave an empty target behind.
    EXPECT_FALSE(FileExists(folder.Wide("Save/d.txt")));

    EXPECT_TRUE(MoveFileTo(folder.Wide("a.txt"), folder.Wide("moved.txt")));
    EXPECT_FALSE(FileExists(folder.Wide("a.txt")));
    EXPECT_EQ(folder.Get("moved.txt"), "abc");
    EXPECT_FALSE(MoveFileTo(folder.Wide("none"), folder.Wide("x.txt")));
    // A plain POSIX rename would replace the target, so the refusal is a rule of MoveFileTo.
    // CopyFileTo, in contrast, overwrites.
    EXPECT_FALSE(MoveFileTo(folder.Wide("moved.txt"), folder.Wide("c.txt"))) << "never replaces a file";
    EXPECT_EQ(folder.Get("c.txt"), "longer content");

    EXPECT_TRUE(RemoveFile(folder.Wide("moved.txt")));
    EXPECT_FALSE(FileExists(folder.Wide("moved.txt")));
    EXPECT_TRUE(RemoveFile(folder.Wide("none"))) << "a missing file counts as removed";

    EXPECT_FALSE(RemoveDir(folder.Wide("Save"))) << "not empty";
    EXPECT_TRUE(MoveDir(folder.Wide("Save"), folder.Wide("Old")));
    // Save has just become Old, so there is nothing left to move.
    EXPECT_FALSE(MoveDir(folder.Wide("Save"), folder.Wide("Other")));
    EXPECT_FALSE(MoveDir(folder.Wide("c.txt"), folder.Wide("Other"))) << "not a folder";
    // RemoveDir takes only an empty folder, so its file has to go first.
    EXPECT_TRUE(RemoveFile(folder.Wide("Old/b.txt")));
    EXPECT_TRUE(RemoveDir(folder.Wide("Old")));
    EXPECT_TRUE(RemoveDir(folder.Wide("Old"))) << "a missing folder counts as removed";
}

TEST(Files, FolderPaths)
{
    iString exe = GetExePath();
    EXPECT_NE(exe.Find(iString(u"tests_kdmlib")), -1) << exe.ToUtf8();

    // The initial text shows that GetExeFolder replaces the string instead of appending to it;
    // otherwise it could not be a prefix of the executable's path below.
    iString program(u"unchanged");
    GetExeFolder(program);
    EXPECT_EQ(program.View().back(), u'/');
    EXPECT_EQ(exe.Left(program.Length()), program);
    EXPECT_EQ(GetFolder(iFolder::Program), program);
    EXPECT_EQ(GetFolder(iFolder::Data), program.Concat(u"Data/"));
    EXPECT_EQ(GetFolder(iFolder::Maps), program.Concat(u"Maps/"));

    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer serves only to tell whether the variable was set.
    const std::string saved = old ? old : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/some/where", 1);
    EXPECT_EQ(GetFolder(iFolder::User), u"/some/where/tarnwick/");
    EXPECT_EQ(GetFolder(iFolder::Save), u"/some/where/tarnwick/Save/");
    // An empty XDG_DATA_HOME counts as unset, and the path falls back to .local/share under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(GetFolder(iFolder::User), u"/home/player/.local/share/tarnwick/");
    setenv("HOME", home.c_str(), 1);
    // The environment belongs to the whole process, so later tests would see these values. A
    // variable that was absent is removed again, not set to empty. The checks above are EXPECTs,
    // so a failure still reaches this point.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(Files, StringEncoding)
{
    const TempFolder folder;
    {
        // The writer lives in its own block, so it is committed and destroyed before the file is
        // read back.
        const auto file = CreateWriteFile(folder.Wide("strings.bin"));
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(WriteStringToFile(*file, iString(u"Hi\u041F")));
        EXPECT_TRUE(WriteStringToFile(*file, iString()));
        EXPECT_EQ(file->Tell(), 4u + 6u + 4u) << "an empty string is a zero count";
        ASSERT_TRUE(file->Commit());
    }
    // Counts are 32-bit and characters 16-bit, low byte first: 3 is 03 00 00 00 and U+041F is 1F
    // 04. The s suffix keeps the embedded zero bytes; without it the text would end after the
    // first byte.
    EXPECT_EQ(folder.Get("strings.bin"), "\x03\0\0\0H\0i\0\x1F\x04\0\0\0\0"s);

    const auto file = OpenReadFile(folder.Wide("strings.bin"));
    ASSERT_NE(file, nullptr);
    iString s;
    EXPECT_TRUE(ReadStringFromFile(*file, s));
    EXPECT_EQ(s, u"Hi\u041F");
    EXPECT_TRUE(ReadStringFromFile(*file, s));
    EXPECT_EQ(s, u"Hi\u041F") << "a count of 0 leaves the string as it was";
    EXPECT_FALSE(ReadStringFromFile(*file, s)) << "no count left";
}

// A count comes from the file and must be checked against the bytes that remain, in arithmetic
// that does not wrap, before it is used as a length.
TEST(Files, StringCountsAreChecked)
{
    const TempFolder folder;
    struct Case
    {
        const char* name;
        std::string bytes;
        bool ok;
        // A string object with an explicit length, since one case expects a leading zero unit that
        // a plain literal would end at.
        std::u16string want;
    };
    const Case cases[] = {
        {"fits", "\x02\0\0\0a\0b\0"s, true, u"ab"},
        {"zero units kept", "\x02\0\0\0\0\0b\0"s, true, std::u16string(u"\0b", 2)},
        {"one unit short", "\x03\0\0\0a\0b\0"s, false, u"old"},
        {"odd byte short", "\x02\0\0\0a\0b"s, false, u"old"},
        {"count 2^31",
         "\0\0\0\x80"
         "a\0"s,
         false, u"old"}, // 2 x count wraps to 0 in 32 bits
        {"count 2^31 + 1",
         "\x01\0\0\x80"
         "a\0"s,
         false, u"old"}, // wraps to 2, which the file holds
        {"count 2^32 - 1", "\xFF\xFF\xFF\xFF"s, false, u"old"},
        {"truncated count", "\x02\0"s, false, u"old"},
    };
    for (const Case& c : cases) {
        folder.Put("s.bin", c.bytes);
        const auto file = OpenReadFile(folder.Wide("s.bin"));
        ASSERT_NE(file, nullptr);
        // Starting from a known text shows that a failed read leaves the caller's string alone,
        // even when some of the units were present.
        iString s(u"old");
        EXPECT_EQ(ReadStringFromFile(*file, s), c.ok) << c.name;
        EXPECT_EQ(s.View(), c.want) << c.name;
    }
}
