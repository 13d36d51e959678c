// SPDX-License-Identifier: GPL-3.0-or-later
// Gives every test process a user data folder of its own, so tests that run in parallel never share
// settings, lock files, saved games or output files.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class IsolatedHome
{
public:
    IsolatedHome()
    {
        const char* base = std::getenv("XDG_DATA_HOME");
        if (base == nullptr || *base == 0)
            return;
        m_path = std::filesystem::path(base) / ("p" + std::to_string(getpid()));
        std::error_code error;
        std::filesystem::remove_all(m_path, error); // left over by an earlier process with the same id
        std::filesystem::create_directories(m_path, error);
        setenv("XDG_DATA_HOME", m_path.c_str(), 1);
    }
    ~IsolatedHome()
    {
        if (!m_path.empty()) {
            std::error_code error;
            std::filesystem::remove_all(m_path, error);
        }
    }
    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

private:
    std::filesystem::path m_path;
};

// Built before any other static object of the test program, so nothing reads the shared folder first.
__attribute__((init_priority(101))) IsolatedHome gIsolatedHome;

} // namespace
