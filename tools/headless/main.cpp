// SPDX-License-Identifier: GPL-3.0-or-later
// autoplay MAP [--days N] [--seed S] [--save-every-day DIR] [--check-saves]: plays a scenario headless, every
// player's heroes walking toward random reachable cells, and prints a hash of the world and a line per player
// for every day. A test and benchmark tool: the same map and seed give the same lines on every run.
#include "tools/headless/AutoplayGame.h"

#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iHero.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct iOptions
{
    std::string map;
    int32_t days = 28;
    uint32_t seed = 1;
    std::string saveDir;
    bool checkSaves = false;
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
        } else if (arg == "--check-saves") {
            options.checkSaves = true;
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

// One line per player: its castles, heroes and their levels, gold and the strength of all its armies.
void PrintPlayers(iGameWorld& world)
{
    for (const iPlayer& player : world.Players()) {
        std::string levels;
        int64_t strength = 0;
        for (const iHero& hero : player.Heroes()) {
            levels += (levels.empty() ? "" : ",") + std::to_string(hero.GetLevel());
            strength += hero.Army().Strength();
        }
        for (const iCastle& castle : player.Castles()) {
            strength += castle.Garrison().Strength();
        }
        std::cout << "player " << player.GetId() << " castles " << player.Castles().GetCount() << " heroes "
                  << player.Heroes().GetCount() << " levels " << (levels.empty() ? "-" : levels) << " gold "
                  << player.Resources()[RES_GOLD] << " strength " << strength << "\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    iOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: autoplay MAP [--days N] [--seed S] [--save-every-day DIR] [--check-saves]\n";
        return 2;
    }
    // The game data lies where the game keeps it: Data beside the Maps folder of the map.
    const std::filesystem::path mapPath(options.map);
    const std::string dataPath = (mapPath.parent_path().parent_path() / "Data" / "objects.dat").string();
    iGameData data;
    iGameData checkData;
    for (iGameData* d : {&data, &checkData}) {
        if (const GameDataError error = d->LoadFile(iString::FromUtf8(dataPath)); error != GameDataError::None) {
            std::cerr << "autoplay: " << dataPath << ": " << GameDataErrorText(error) << "\n";
            return 1;
        }
    }
    if (!options.saveDir.empty()) {
        std::filesystem::create_directories(options.saveDir);
    }

    iAutoplayGame game(data, options.seed);
    std::string error;
    if (!game.Start(iString::FromUtf8(options.map), error)) {
        std::cerr << "autoplay: " << options.map << ": " << error << "\n";
        return 1;
    }
    iGameWorld& world = game.World();
    for (int32_t day = 1;; ++day) {
        if (!game.PlayUntil(day)) {
            std::cerr << "autoplay: day " << day << " never ends\n";
            return 1;
        }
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
        if (options.checkSaves && !SaveRoundTrips(world, checkData, error)) {
            std::cerr << "autoplay: day " << day << ": " << error << "\n";
            return 1;
        }
    }
    std::cout << "days " << options.days << " hash " << Hex(WorldHash(world)) << "\n";
    return 0;
}
