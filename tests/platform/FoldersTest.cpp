// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the executable folder, the user's data folder and the runtime folder.
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv
{
public:
    // A null value removes the variable for the scope. The name is kept as a bare pointer, so it
    // must outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the buffer getenv returns may change once the variable
            // is set again.
            m_old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable did not exist, which differs from existing with an
        // empty value, so it is removed again.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST(Folders, ExecutableFolderHoldsTheTestProgram)
{
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder.front(), '/');
}

TEST(Folders, UserDataFolderFollowsTheBaseDirectoryRules)
{
    // Stays set for the whole test, so the fallback does not depend on the real home folder. The
    // inner scopes change only the other variable.
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/share");
        EXPECT_EQ(UserDataFolder(), "/data/share/tarnwick/");
    }
    {
        // A slash already at the end is not doubled.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/share/");
        EXPECT_EQ(UserDataFolder(), "/data/share/tarnwick/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/share"); // ignored, as the rules say
        EXPECT_EQ(UserDataFolder(), "/home/player/.local/share/tarnwick/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(UserDataFolder(), "/home/player/.local/share/tarnwick/");
    }
}

TEST(Folders, RuntimeFolderFollowsTheBaseDirectoryRules)
{
    {
        ScopedEnv xdg("XDG_RUNTIME_DIR", "/run/user/1000");
        EXPECT_EQ(RuntimeFolder(), "/run/user/1000/");
    }
    // The effective user id keeps the fallback folders of different users apart in the shared
    // /tmp.
    const std::string fallback = "/tmp/tarnwick-" + std::to_string(geteuid()) + "/";
    {
        ScopedEnv xdg("XDG_RUNTIME_DIR", "run/user"); // relative: ignored
        EXPECT_EQ(RuntimeFolder(), fallback);
    }
    {
        ScopedEnv xdg("XDG_RUNTIME_DIR", nullptr);
        EXPECT_EQ(RuntimeFolder(), fallback);
    }
}
