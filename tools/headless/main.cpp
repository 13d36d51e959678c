// SPDX-License-Identifier: GPL-3.0-or-later
// autoplay MAP [--days N] [--seed S] [--save-every-day DIR] [--check] [--passive-humans]: plays a scenario
// headless with computer players, prints a hash of the world and a line per player for every day, and at the end
// what each player gained. A test and benchmark tool: the same map and seed give the same lines on every run.
#include "tools/headless/AutoplayGame.h"

#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iHero.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace {

struct iOptions
{
    std::string map;
    int32_t days = 28;
    uint32_t seed = 1;
    std::string saveDir;
    bool check = false;
    bool passiveHumans = false;
};

template <class T> bool ParseNumber(const char* text, T& value)
{
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, value);
    return error == std::errc() && rest == end;
}

bool ParseOptions(int argc, char** argv, iOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--days" && hasValue) {
            if (!ParseNumber(argv[++i], options.days) || options.days < 1) {
                return false;
            }
        } else if (arg == "--seed" && hasValue) {
            if (!ParseNumber(argv[++i], options.seed)) {
                return false;
            }
        } else if (arg == "--save-every-day" && hasValue) {
            options.saveDir = argv[++i];
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--passive-humans") {
            options.passiveHumans = true;
        } else if (options.map.empty() && arg.rfind("--", 0) != 0) {
            options.map = arg;
        } else {
            return false;
        }
    }
    return !options.map.empty();
}

std::string Hex(uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// What a player holds: castles, heroes and their levels, gold and the strength of all its armies.
struct iStanding
{
    int32_t castles = 0;
    int32_t heroes = 0;
    std::string levels;
    int32_t topLevel = 0;
    int32_t gold = 0;
    int64_t strength = 0;
};

iStanding Standing(const iPlayer& player)
{
    iStanding standing;
    standing.castles = player.Castles().GetCount();
    standing.heroes = player.Heroes().GetCount();
    for (const iHero& hero : player.Heroes()) {
        standing.levels += (standing.levels.empty() ? "" : ",") + std::to_string(hero.GetLevel());
        standing.topLevel = std::max(standing.topLevel, hero.GetLevel());
        standing.strength += hero.Army().Strength();
    }
    for (const iCastle& castle : player.Castles()) {
        standing.strength += castle.Garrison().Strength();
    }
    standing.gold = player.Resources()[RES_GOLD];
    return standing;
}

void PrintPlayers(iGameWorld& world)
{
    for (const iPlayer& player : world.Players()) {
        const iStanding s = Standing(player);
        std::cout << "player " << player.GetId() << " castles " << s.castles << " heroes " << s.heroes << " levels "
                  << (s.levels.empty() ? "-" : s.levels) << " gold " << s.gold << " strength " << s.strength << "\n";
    }
}

// What a player gained in the game: its castles at the start and at the end, the highest hero level and the
// strongest armies it had at any day's start; for a player beaten on the way, the day it was gone.
struct iGains
{
    iStanding first;
    iStanding last;
    int32_t topLevel = 0;
    int64_t strength = 0;
    int32_t defeatedOn = 0;
};

void NoteGains(iGameWorld& world, int32_t day, std::map<int32_t, iGains>& gains)
{
    for (auto& [id, gain] : gains) {
        const iPlayer* player = world.FindPlayer(id);
        if (!player) {
            gain.defeatedOn = gain.defeatedOn ? gain.defeatedOn : day;
            continue;
        }
        gain.last = Standing(*player);
        gain.topLevel = std::max(gain.topLevel, gain.last.topLevel);
        gain.strength = std::max(gain.strength, gain.last.strength);
    }
}

void PrintGains(const std::map<int32_t, iGains>& gains)
{
    for (const auto& [id, gain] : gains) {
        std::cout << "gains player " << id << " castles " << gain.first.castles << "->" << gain.last.castles
                  << " top level " << gain.first.topLevel << "->" << gain.topLevel << " strength "
                  << gain.first.strength << "->" << gain.strength;
        if (gain.defeatedOn) {
            std::cout << " defeated on day " << gain.defeatedOn;
        }
        std::cout << "\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    iOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: autoplay MAP [--days N] [--seed S] [--save-every-day DIR] [--check] "
                     "[--passive-humans]\n";
        return 2;
    }
    // The game data lies where the game keeps it: Data beside the Maps folder of the map.
    const std::filesystem::path mapPath(options.map);
    const std::string dataPath = (mapPath.parent_path().parent_path() / "Data" / "objects.dat").string();
    const auto load = [&dataPath](iGameData& d) {
        const GameDataError error = d.LoadFile(iString::FromUtf8(dataPath));
        if (error != GameDataError::None) {
            std::cerr << "autoplay: " << dataPath << ": " << GameDataErrorText(error) << "\n";
        }
        return error == GameDataError::None;
    };
    iGameData data;
    iGameData checkData; // the reload check's own, read only when it runs
    if (!load(data) || (options.check && !load(checkData))) {
        return 1;
    }
    if (!options.saveDir.empty()) {
        std::error_code made;
        std::filesystem::create_directories(options.saveDir, made);
        if (made) {
            std::cerr << "autoplay: cannot make " << options.saveDir << ": " << made.message() << "\n";
            return 1;
        }
    }

    iAutoplayGame game(data, options.seed, options.passiveHumans);
    std::string error;
    if (!game.Start(iString::FromUtf8(options.map), error)) {
        std::cerr << "autoplay: " << options.map << ": " << error << "\n";
        return 1;
    }
    iGameWorld& world = game.World();
    std::map<int32_t, iGains> gains;
    for (const iPlayer& player : world.Players()) {
        gains[player.GetId()].first = Standing(player);
    }
    for (int32_t day = 1;; ++day) {
        if (!game.PlayUntil(day)) {
            std::cerr << "autoplay: day " << day << " never ends\n";
            return 1;
        }
        NoteGains(world, day, gains);
        if (day > options.days) {
            break;
        }
        std::cout << "day " << day << " hash " << Hex(WorldHash(world)) << "\n";
        PrintPlayers(world);
        if (!options.saveDir.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "day-%03d.tws", day);
            const std::string path = (std::filesystem::path(options.saveDir) / name).string();
            if (!world.SaveFile(iString::FromUtf8(path))) {
                std::cerr << "autoplay: cannot save " << path << "\n";
                return 1;
            }
        }
        if (options.check && !CheckReload(world, checkData, error)) {
            std::cerr << "autoplay: day " << day << ": " << error << "\n";
            return 1;
        }
    }
    std::cout << "days " << options.days << " hash " << Hex(WorldHash(world)) << "\n";
    PrintGains(gains);
    return 0;
}
