// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the single-instance lock.
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string TestFolder(const char* name)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tarnwick-lock-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(folder);
    return folder.string();
}

} // namespace

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    const std::string path = TestFolder("a") + "/deeper/tarnwick.lock";
    InstanceLock first;
    ASSERT_EQ(first.Acquire(path), InstanceLock::Result::Acquired); // creates the missing folders
    EXPECT_TRUE(std::filesystem::exists(path));

    InstanceLock second; // a separate open of the same file conflicts even inside one process
    EXPECT_EQ(second.Acquire(path), InstanceLock::Result::HeldElsewhere);

    first.Release();
    EXPECT_EQ(second.Acquire(path), InstanceLock::Result::Acquired);
    {
        InstanceLock third;
        EXPECT_EQ(third.Acquire(path), InstanceLock::Result::HeldElsewhere);
    }
    second.Release();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path().parent_path());
}

TEST(InstanceLock, UnusablePathFailsWithoutClaimingAnotherCopyRuns)
{
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire("/proc/version/cannot/be/a/folder/tarnwick.lock"), InstanceLock::Result::Failed);
}

TEST(InstanceLock, FolderIsPrivateAndNoOneElseCanPlantTheFile)
{
    namespace fs = std::filesystem;
    const fs::path folder = TestFolder("private");
    InstanceLock lock;
    ASSERT_EQ(lock.Acquire((folder / "tarnwick.lock").string()), InstanceLock::Result::Acquired);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << "a new folder is private";
    lock.Release();

    // A folder that others may write: someone else could hold the lock or replace the file.
    fs::permissions(folder, fs::perms::all);
    EXPECT_EQ(lock.Acquire((folder / "tarnwick.lock").string()), InstanceLock::Result::Failed);
    fs::permissions(folder, fs::perms::owner_all);

    // A symbolic link in the lock file's place is not followed.
    fs::remove(folder / "tarnwick.lock");
    fs::create_symlink(folder / "elsewhere", folder / "tarnwick.lock");
    EXPECT_EQ(lock.Acquire((folder / "tarnwick.lock").string()), InstanceLock::Result::Failed);
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
    fs::remove_all(folder.parent_path());
}
