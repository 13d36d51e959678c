// SPDX-License-Identifier: GPL-3.0-or-later
// Reading checked fields of a map source: every fault names the field it was found in.
#pragma once

#include "kdmlib/iGeometry.h"
#include "kdmlib/iString.h"
#include "tools/mapbuild/MapSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>

[[noreturn]] inline void Fail(const std::string& what)
{
    throw MapSourceError(what);
}

inline const nlohmann::json& Member(const nlohmann::json& object, const char* key)
{
    if (!object.is_object() || !object.contains(key)) {
        Fail(std::string("missing \"") + key + "\"");
    }
    return object.at(key);
}

inline std::string Text(const nlohmann::json& object, const char* key)
{
    const nlohmann::json& value = Member(object, key);
    if (!value.is_string()) {
        Fail(std::string("\"") + key + "\" must be a string");
    }
    return value.get<std::string>();
}

// An optional text: empty when absent.
inline iString GameString(const nlohmann::json& object, const char* key)
{
    return object.contains(key) ? iString::FromUtf8(Text(object, key)) : iString();
}

inline int32_t Integer(const nlohmann::json& value, const std::string& what, int64_t low, int64_t high)
{
    if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high) {
        Fail(what + " must be an integer from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<int32_t>(value.get<int64_t>());
}

inline int32_t OptionalInteger(const nlohmann::json& object, const char* key, int64_t low, int64_t high,
                               int32_t fallback)
{
    return object.contains(key) ? Integer(object.at(key), std::string("\"") + key + "\"", low, high) : fallback;
}

// An optional true or false.
inline bool OptionalFlag(const nlohmann::json& object, const char* key, bool fallback)
{
    if (!object.contains(key)) {
        return fallback;
    }
    if (!object.at(key).is_boolean()) {
        Fail(std::string("\"") + key + "\" must be true or false");
    }
    return object.at(key).get<bool>();
}

// [x, y] on a map of that size.
inline iPoint Cell(const nlohmann::json& value, const std::string& what, int32_t width, int32_t height)
{
    if (!value.is_array() || value.size() != 2) {
        Fail(what + " must be [x, y]");
    }
    return {Integer(value[0], what + " x", 0, width - 1), Integer(value[1], what + " y", 0, height - 1)};
}

// The index of a name in a list, with the field in the message when it is not there.
template <class List> int32_t IndexOf(const List& names, const std::string& name, const std::string& what)
{
    const auto it = std::find(std::begin(names), std::end(names), name);
    if (it == std::end(names)) {
        Fail(what + ": unknown value \"" + name + "\"");
    }
    return static_cast<int32_t>(it - std::begin(names));
}

// Reads each entry of the list at the key (none when the key is absent); a fault found in an entry is named after
// it: "\"items\" entry 3: ...".
template <class Read> void ForEachEntry(const nlohmann::json& object, const char* key, Read read)
{
    if (!object.contains(key)) {
        return;
    }
    const nlohmann::json& list = object.at(key);
    if (!list.is_array()) {
        Fail(std::string("\"") + key + "\" must be a list");
    }
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            read(list[i]);
        } catch (const MapSourceError& e) {
            Fail(std::string("\"") + key + "\" entry " + std::to_string(i) + ": " + e.what());
        }
    }
}

inline constexpr std::string_view cColours[] = {"red", "green", "blue", "cyan", "purple", "yellow"};
inline constexpr std::string_view cResources[] = {"gold", "ore", "wood", "mercury", "gems", "crystal", "sulfur"};
