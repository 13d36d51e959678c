// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame's table and its score file.
#include "dialogs/iHallOfFame.h"

#include "kdmlib/iFileI.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iSafeWriter.h"
#include "world/iGameWorld.h"

#include <memory>

namespace {

bool ReadU32(iFileI& file, uint32_t& value)
{
    uint8_t bytes[4];
    if (file.Read(bytes, 4) != 4) {
        return false;
    }
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

bool WriteU32(iFileI& file, uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return file.Write(bytes, 4) == 4;
}

// The entry at the file's position; false when the file ends inside it.
bool ReadEntry(iFileI& file, iHallOfFameEntry& entry)
{
    return ReadStringFromFile(file, entry.name) && ReadU32(file, entry.date) && ReadU32(file, entry.days) &&
           ReadU32(file, entry.score);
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
    uint32_t count = 0;
    if (!file || !ReadU32(*file, count)) {
        return;
    }
    // Each entry read takes at least 16 bytes, so a count that promises more than the file holds ends at its end.
    uint32_t read = 0;
    for (iHallOfFameEntry entry; read < count && ReadEntry(*file, entry); entry = {}, ++read) {
        if (!m_entries.IsEmpty() && entry.score > m_entries.Back().score) {
            m_entries.Clear(); // not a table this game wrote
            return;
        }
        if (m_entries.GetSize() < cMaxEntries) {
            m_entries.PushBack(entry);
        }
    }
    if (read == count && file->Tell() != file->GetSize()) {
        m_entries.Clear(); // bytes after the last entry
    }
}

bool iHallOfFame::Save(const iString& path) const
{
    // On a first win even the user's data folder may not exist yet.
    const size_t slash = path.View().rfind(u'/');
    if (slash != std::u16string_view::npos && slash > 0) {
        CreateDirPath(path.Left(uint32_t(slash)));
    }
    const std::unique_ptr<iSafeWriter> file = CreateWriteFile(path);
    if (!file || !WriteU32(*file, m_entries.GetSize())) {
        return false;
    }
    for (const iHallOfFameEntry& entry : m_entries) {
        if (!WriteStringToFile(*file, entry.name) || !WriteU32(*file, entry.date) || !WriteU32(*file, entry.days) ||
            !WriteU32(*file, entry.score)) {
            return false;
        }
    }
    return file->Commit();
}

int32_t iHallOfFame::Insert(const iHallOfFameEntry& entry)
{
    for (uint32_t i = 0; i < m_entries.GetSize(); ++i) {
        if (m_entries[i].score < entry.score) {
            m_entries.Insert(m_entries.begin() + i, entry);
            if (m_entries.GetSize() > cMaxEntries) {
                m_entries.RemoveAt(cMaxEntries);
            }
            return int32_t(i);
        }
    }
    if (m_entries.GetSize() >= cMaxEntries) {
        return -1;
    }
    m_entries.PushBack(entry);
    return int32_t(m_entries.GetSize() - 1);
}
