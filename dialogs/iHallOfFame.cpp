// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame's table and its score file.
#include "dialogs/iHallOfFame.h"

#include "kdmlib/iFileI.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iSafeWriter.h"
#include "shell/iDynBuffer.h"
#include "world/iGameWorld.h"

#include <memory>

namespace {

// Larger than any table of ten won games: such a file is not one of ours, and is not read.
constexpr uint32_t cMaxFileSize = 1 << 20;

// The entry at the body's position; false when the body ends inside it.
bool ReadEntry(iDynBuffer& body, iHallOfFameEntry& entry)
{
    return body.ReadString(entry.name) && body.ReadValue(entry.date) && body.ReadValue(entry.days) &&
           body.ReadValue(entry.score);
}

} // namespace

iHallOfFameEntry MakeHallOfFameEntry(const iGameWorld& world, uint32_t minutesSince1601)
{
    return {world.GetMapName(), minutesSince1601, uint32_t(world.GetDay()), uint32_t(world.CalcScore())};
}

iString iHallOfFame::DefaultPath()
{
    return GetFolder(iFolder::User).Concat(cFileName);
}

void iHallOfFame::Load(const iString& path)
{
    m_entries.Clear();
    const std::unique_ptr<iFileI> file = OpenReadFile(path);
    const uint32_t size = file ? file->GetSize() : 0;
    if (size == 0 || size > cMaxFileSize) {
        return;
    }
    iDynBuffer body;
    body.Reset(size, 0);
    uint32_t count = 0;
    if (file->Read(body.GetData(), size) != size || !body.ReadValue(count)) {
        return;
    }
    // Each entry read takes at least 16 bytes, so a count that promises more than the file holds ends at its end.
    uint32_t read = 0;
    for (iHallOfFameEntry entry; read < count && ReadEntry(body, entry); entry = {}, ++read) {
        if (!m_entries.IsEmpty() && entry.score > m_entries.Back().score) {
            m_entries.Clear(); // not a table this game wrote
            return;
        }
        if (m_entries.GetSize() < cMaxEntries) {
            m_entries.PushBack(entry);
        }
    }
    if (read == count && body.GetRemaining() != 0) {
        m_entries.Clear(); // bytes after the last entry
    }
}

bool iHallOfFame::Save(const iString& path) const
{
    iDynBuffer body;
    body.WriteValue(m_entries.GetSize());
    for (const iHallOfFameEntry& entry : m_entries) {
        body.WriteString(entry.name);
        body.WriteValue(entry.date);
        body.WriteValue(entry.days);
        body.WriteValue(entry.score);
    }
    // On a first win even the user's data folder may not exist yet.
    const size_t slash = path.View().rfind(u'/');
    if (slash != std::u16string_view::npos && slash > 0) {
        CreateDirPath(path.Left(uint32_t(slash)));
    }
    const std::unique_ptr<iSafeWriter> file = CreateWriteFile(path);
    return file && file->Write(body.GetData(), body.GetSize()) == body.GetSize() && file->Commit();
}

int32_t iHallOfFame::Insert(const iHallOfFameEntry& entry)
{
    uint32_t row = 0;
    while (row < m_entries.GetSize() && m_entries[row].score >= entry.score) {
        ++row;
    }
    if (row >= cMaxEntries) {
        return -1;
    }
    m_entries.Insert(m_entries.begin() + row, entry);
    if (m_entries.GetSize() > cMaxEntries) {
        m_entries.RemoveAt(cMaxEntries);
    }
    return int32_t(row);
}
