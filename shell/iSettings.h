// SPDX-License-Identifier: GPL-3.0-or-later
// The user's options, key functions and start-up switches, and the settings file that keeps them.
#pragma once

#include "kdmlib/iString.h"

#include <array>
#include <cstdint>
#include <string>

// Built from the defaults, then the command-line switches, then the settings file; written back to the
// file when the program ends. The switches come only from each start's command line and are never
// written. Only a record that Load filled is ever saved, so a copy of the program that stops before
// loading (a second copy, a failed start) cannot replace the running copy's file with values it never had.
class iSettings
{
public:
    enum Option : int32_t
    {
        SoundVolume,
        DisplayGamma,
        MapScroll,
        HeroSpeed,
        CombatSpeed,
        QuickCombat,
        ShowHeroReminder,
        LeftHandMode,
        ShowMapGrid,
        ShowCombatGrid,
        ShowTravelPoints,
        SmoothSurveyMap,
        SurveyMapScale4x,
        OptionCount
    };
    enum KeyFunction : int32_t
    {
        HelpMode,
        HandMode,
        SurveyMap,
        Minimize,
        MakeScreenshot,
        KeyFunctionCount
    };
    // Get(cKeyFunctionBase + k) is the logical key of key function k.
    static constexpr int32_t cKeyFunctionBase = OptionCount;
    // Logical keys 0..7; -1 is no key.
    static constexpr int32_t cNoKey = -1;
    static constexpr int32_t cLastKey = 7;

    // The settings file: magic, the 13 options, the 5 key functions, each 4 bytes little-endian.
    static constexpr uint32_t cFileMagic = 0xA173B7C2;
    static constexpr uint32_t cFileSize = 4 * (1 + OptionCount + KeyFunctionCount);
    static constexpr const char16_t* cFileName = u"Tarnwick.cfg";

    iSettings() = default;
    // Saves a record that was loaded.
    ~iSettings();
    iSettings(const iSettings&) = delete;
    iSettings& operator=(const iSettings&) = delete;

    // Defaults, then the switches of the command line, then the settings file in the user's data folder.
    // A missing or foreign file, or anything there that is not a regular file, leaves the defaults; a file
    // shorter than the record keeps the whole fields it holds and leaves the rest at their defaults.
    // Then it tries whether the file can be saved (making its folder when missing) and, when it cannot, says
    // so and why on the console. Reports true in every case.
    bool Load(const iString& commandLine);
    // The same with the settings file at path, which Save then writes.
    bool Load(const iString& commandLine, const iString& path);
    // Writes the settings file through the safe writer, making its folder when missing; false when the record
    // was never loaded or the write failed (the old file is then untouched). A failure is said on the console,
    // unless Load already said why the file cannot be saved: once per record.
    bool Save();
    bool IsLoaded() const { return m_loaded; }

    // Option index = value clamped to the option's range; index 13 + k sets key function k (SetKey).
    void Set(int32_t index, int32_t value);
    // Option index, or for 13 + k the key of key function k; 0 for any other index.
    int32_t Get(int32_t index) const;

    int32_t GetKey(int32_t function) const;
    // A key outside -1..7 becomes -1 (no key).
    void SetKey(int32_t function, int32_t key);

    bool FogOfWar() const { return m_fogOfWar; }
    bool ShowEnemyTurn() const { return m_showEnemyTurn; }
    bool MapSpriteFile() const { return m_mapSpriteFile; }
    bool NoSound() const { return m_noSound; }

private:
    void SetDefaults();
    void ApplySwitches(const iString& commandLine);
    void ReadFile();
    // Says on the console, the first time only, that the settings cannot be saved and why (empty: nothing).
    void TellProblem(const std::string& problem);

    std::array<int32_t, OptionCount> m_options{};
    std::array<int32_t, KeyFunctionCount> m_keys{};
    bool m_fogOfWar = false;
    bool m_showEnemyTurn = false;
    bool m_mapSpriteFile = false;
    bool m_noSound = false;
    bool m_loaded = false;
    bool m_problemTold = false;
    iString m_path;
};

// The one settings record of the program.
extern iSettings gSettings;
