// SPDX-License-Identifier: GPL-3.0-or-later
// iSafeWriter: the one way the program writes a file, so that a failed write never destroys the old one.
#pragma once

#include "kdmlib/iFileI.h"
#include "kdmlib/iString.h"

#include <string>

// Writes go to a temporary file in the destination's folder (so the final rename stays on one file system).
// Every write is checked and the first failure is kept. Commit() flushes and fsyncs the temporary file, renames
// it over the destination (an atomic replacement) and syncs the folder. Until Commit() succeeds the old file is
// untouched: a crash, a full disk or a destructor run while unwinding leaves the previous content in place.
//
// The commit is explicit rather than done by the destructor, which also runs on early returns and while
// unwinding, when the content is incomplete. Destroying an uncommitted writer removes its temporary file, and so
// does every failed Commit, the rename's included: only a crash can leave a temporary file behind.
//
// Failures are reported as false from Commit() plus an errno-style code (GetError(), also GetLastFileError()),
// which callers show as "Unable to save [%s], ErrorCode: 0x%08X".
class iSafeWriter final : public iFileI
{
public:
    // Creates the temporary file; IsOpen() tells whether that worked.
    explicit iSafeWriter(const iString& path);
    ~iSafeWriter() override;
    iSafeWriter(const iSafeWriter&) = delete;
    iSafeWriter& operator=(const iSafeWriter&) = delete;

    uint32_t Seek(int32_t offset, uint32_t origin) override;
    uint32_t Tell() override;
    uint32_t Read(void* buffer, uint32_t n) override;
    uint32_t Write(const void* buffer, uint32_t n) override;
    // True while the temporary file is open and nothing has failed.
    bool IsOpen() const override;
    uint32_t GetSize() override;
    bool Flush() override;

    // Makes the written content the destination's; false when anything failed, now or in an earlier write.
    // The writer is closed afterwards either way.
    bool Commit();
    // The errno of the first failure, 0 while none.
    int GetError() const { return m_error; }

private:
    void Fail(int code);
    void Close();

    std::string m_path;
    std::string m_temp;
    int m_fd = -1;
    int m_error = 0;
};
