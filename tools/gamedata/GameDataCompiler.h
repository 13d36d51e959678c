// SPDX-License-Identifier: GPL-3.0-or-later
// GameDataCompiler: turns content/gamedata/*.json into the body of "objects.dat", section by section.
#pragma once

#include "shell/iDynBuffer.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>

class ContentContext;

// The text numbers, first to last, that one kind of name or message is taken from.
struct TextGroup
{
    int32_t first;
    int32_t last;
};

class GameDataCompiler
{
public:
    // The content folder holds gamedata/*.json and the lists the game data refers to: texts/texts.txt (the
    // texts that exist are its non-empty entries), sprites/manifest.json (its catalogue is the sprite ids the
    // sprite file holds) and sounds/sounds.json (the sound ids).
    explicit GameDataCompiler(const std::filesystem::path& contentRoot);

    // The body of the nine sections; throws ContentError naming the file and entry of the first broken rule.
    iDynBuffer Compile();

private:
    nlohmann::json LoadFile(const std::string& name) const;
    // The list at the key of the file's top object.
    nlohmann::json LoadList(const std::string& name, const char* key) const;
    // A text of the text table, inside the group when one is given.
    uint16_t Text(const ContentContext& ctx, const nlohmann::json& record, const char* key,
                  TextGroup group = {0, 0x7FFF}) const;
    uint16_t Sprite(const ContentContext& ctx, const std::string& name) const;
    uint16_t RangeSprite(const ContentContext& ctx, const char* range, int64_t k) const;
    uint16_t Avatar(const ContentContext& ctx, const std::string& id) const;

    void WriteAvatars(iDynBuffer& out);
    void WriteHeroes(iDynBuffer& out);
    void WritePaths(iDynBuffer& out);
    void WriteVisitables(iDynBuffer& out);
    void WriteOwnables(iDynBuffer& out);
    void WriteCastles(iDynBuffer& out);
    void WriteArtifacts(iDynBuffer& out);
    void WriteObstacles(iDynBuffer& out);
    void WriteCredits(iDynBuffer& out);

    void WriteVisitParams(const ContentContext& ctx, const nlohmann::json& record, int32_t kind, iDynBuffer& out);
    void WriteParts(const ContentContext& ctx, const nlohmann::json& record, iDynBuffer& out);

    std::filesystem::path m_dir;
    std::set<int32_t> m_texts;
    std::set<int64_t> m_sounds;
    std::map<std::string, uint16_t> m_sprites;
    std::map<std::string, std::pair<int32_t, int32_t>> m_ranges; // first id, count
    std::map<std::string, uint16_t> m_avatars;                   // id -> record index
};

// The section count of a content list: at most 65535 records.
uint16_t SectionCount(const ContentContext& ctx, const nlohmann::json& list);
