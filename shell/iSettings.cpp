// SPDX-License-Identifier: GPL-3.0-or-later
// The user's options, key functions and start-up switches, and the settings file that keeps them.
#include "shell/iSettings.h"

#include "kdmlib/iFileI.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iSafeWriter.h"
#include "platform/DebugOutput.h"
#include "shell/iDynBuffer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

iSettings gSettings;

namespace {

struct OptionRange
{
    int32_t min;
    int32_t max;
    int32_t byDefault;
};

constexpr std::array<OptionRange, iSettings::OptionCount> cOptionRanges = {{
    {0, 10, 5}, // sound volume
    {0, 4, 0},  // display gamma
    {0, 4, 2},  // map scroll speed
    {0, 4, 2},  // hero speed
    {0, 4, 2},  // combat speed
    {0, 1, 0},  // quick combat
    {0, 1, 1},  // show hero reminder
    {0, 1, 0},  // left hand mode
    {0, 1, 0},  // show map grid
    {0, 1, 1},  // show combat grid
    {0, 1, 1},  // show travel points
    {0, 1, 1},  // smoothed survey map
    {0, 1, 0},  // 4x survey map scale
}};

constexpr std::array<int32_t, iSettings::KeyFunctionCount> cDefaultKeys = {0, 5, 6, 7, iSettings::cNoKey};

// Up to the first n bytes of the file at path into body; false when the file cannot be read.
bool ReadFileHead(const iString& path, uint32_t n, iDynBuffer& body)
{
    const std::unique_ptr<iFileI> file = OpenReadFile(path);
    if (!file) {
        return false;
    }
    const uint32_t size = std::min(file->GetSize(), n);
    body.Reset(size, 0);
    if (file->Read(body.GetData(), size) != size) {
        return false;
    }
    body.SetSize(size);
    return true;
}

// The folder of the settings file, made when missing (with the folders above it: on a first start even the
// user's data folder may not exist yet). Empty when it exists afterwards, else why not.
std::string MakeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error) &&
        !std::filesystem::create_directories(folder, error) && error) {
        return "the folder " + folder.string() + " cannot be made: " + error.message();
    }
    return {};
}

// Why the settings file at path cannot be written, or empty when it can: its folder is made, the file must not
// be a folder, and a temporary file must be possible beside it (it is removed at once).
std::string SaveProblem(const iString& path)
{
    const std::filesystem::path file(path.ToUtf8());
    if (std::string problem = MakeFolder(file.parent_path()); !problem.empty()) {
        return problem;
    }
    if (IsDirectory(path)) {
        return file.string() + " is a folder";
    }
    const iSafeWriter probe(path);
    if (!probe.IsOpen()) {
        return "nothing can be written in " + file.parent_path().string() + ": " + std::strerror(probe.GetError());
    }
    return {};
}

} // namespace

iSettings::~iSettings()
{
    Save();
}

bool iSettings::Load(const iString& commandLine)
{
    return Load(commandLine, GetFolder(iFolder::User).Concat(cFileName));
}

bool iSettings::Load(const iString& commandLine, const iString& path)
{
    SetDefaults();
    ApplySwitches(commandLine);
    m_path = path;
    ReadFile();
    m_loaded = true;
    m_problemTold = false;
    TellProblem(SaveProblem(m_path));
    return true;
}

void iSettings::TellProblem(const std::string& problem)
{
    if (problem.empty() || m_problemTold) {
        return;
    }
    m_problemTold = true;
    DebugOutput("The settings cannot be saved (" + problem +
                "); the game plays on, but changes to its settings will not be kept.\n");
}

void iSettings::SetDefaults()
{
    for (int32_t i = 0; i < OptionCount; ++i) {
        m_options[i] = cOptionRanges[i].byDefault;
    }
    m_keys = cDefaultKeys;
    m_fogOfWar = true;
    m_showEnemyTurn = false;
    m_mapSpriteFile = false;
    m_noSound = false;
}

// The line is cut before every "--" after a piece's first character; each piece, trimmed, must equal a
// switch exactly. Text before the first "--" thus spoils the first piece.
void iSettings::ApplySwitches(const iString& commandLine)
{
    const iString dashes(u"--");
    const uint32_t length = commandLine.Length();
    uint32_t start = 0;
    while (start < length) {
        const int32_t next = commandLine.Find(dashes, start + 1);
        const uint32_t end = next < 0 ? length : static_cast<uint32_t>(next);
        iString piece = commandLine.Mid(start, end - start);
        piece.Trim();
        if (piece == u"--show_enemy_turn") {
            m_showEnemyTurn = true;
        } else if (piece == u"--disable_fow") {
            m_fogOfWar = false;
        } else if (piece == u"--no_sound") {
            m_noSound = true;
        } else if (piece == u"--map_sprite_file") {
            m_mapSpriteFile = true;
        }
        start = end;
    }
}

// A file that is missing or not ours leaves the defaults. One shorter than the record keeps the fields it holds
// whole, in file order, and leaves the rest at their defaults.
void iSettings::ReadFile()
{
    iDynBuffer body;
    uint32_t magic = 0;
    if (!ReadFileHead(m_path, cFileSize, body) || !body.ReadValue(magic) || magic != cFileMagic) {
        return;
    }
    int32_t value = 0;
    for (int32_t i = 0; i < OptionCount && body.ReadValue(value); ++i) {
        Set(i, value);
    }
    for (int32_t k = 0; k < KeyFunctionCount && body.ReadValue(value); ++k) {
        SetKey(k, value);
    }
}

bool iSettings::Save()
{
    if (!m_loaded) {
        return false;
    }
    iDynBuffer body(cFileSize, 0);
    body.WriteValue(cFileMagic);
    body.Write(m_options.data(), OptionCount, sizeof(int32_t));
    body.Write(m_keys.data(), KeyFunctionCount, sizeof(int32_t));
    const std::filesystem::path file(m_path.ToUtf8());
    std::string problem = MakeFolder(file.parent_path());
    if (problem.empty()) {
        const std::unique_ptr<iSafeWriter> writer = CreateWriteFile(m_path);
        if (!writer || writer->Write(body.GetData(), body.GetSize()) != body.GetSize() || !writer->Commit()) {
            problem = file.string() + " cannot be written: " + std::strerror(int(GetLastFileError()));
        }
    }
    TellProblem(problem);
    return problem.empty();
}

void iSettings::Set(int32_t index, int32_t value)
{
    if (index >= 0 && index < OptionCount) {
        m_options[index] = std::clamp(value, cOptionRanges[index].min, cOptionRanges[index].max);
    } else if (index >= cKeyFunctionBase && index < cKeyFunctionBase + KeyFunctionCount) {
        SetKey(index - cKeyFunctionBase, value);
    }
}

int32_t iSettings::Get(int32_t index) const
{
    if (index >= 0 && index < OptionCount) {
        return m_options[index];
    }
    if (index >= cKeyFunctionBase && index < cKeyFunctionBase + KeyFunctionCount) {
        return m_keys[index - cKeyFunctionBase];
    }
    return 0;
}

int32_t iSettings::GetKey(int32_t function) const
{
    return function >= 0 && function < KeyFunctionCount ? m_keys[function] : cNoKey;
}

void iSettings::SetKey(int32_t function, int32_t key)
{
    if (function >= 0 && function < KeyFunctionCount) {
        m_keys[function] = key >= cNoKey && key <= cLastKey ? key : cNoKey;
    }
}
