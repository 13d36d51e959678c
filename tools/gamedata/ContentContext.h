// SPDX-License-Identifier: GPL-3.0-or-later
// Checked access to the JSON content: every value is range-checked and every failure names its file and entry.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

// A content rule was broken; the message names the file and the entry.
class ContentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One entry of one content file: the place every message names.
class ContentContext
{
public:
    ContentContext(std::string file, std::string entry) : m_file(std::move(file)), m_entry(std::move(entry)) {}

    [[noreturn]] void Fail(const std::string& message) const;

    // Rejects keys other than the listed ones, so that a misspelt key is not silently ignored.
    void AllowKeys(const nlohmann::json& record, std::initializer_list<const char*> keys) const;
    // The number at the key (or the value itself) in [low, high].
    int64_t Int(const nlohmann::json& record, const char* key, int64_t low, int64_t high) const;
    int64_t IntOr(const nlohmann::json& record, const char* key, int64_t low, int64_t high, int64_t fallback) const;
    int64_t IntValue(const nlohmann::json& value, int64_t low, int64_t high, const std::string& what) const;
    std::string String(const nlohmann::json& record, const char* key) const;
    const nlohmann::json& Array(const nlohmann::json& record, const char* key) const;
    const nlohmann::json& Object(const nlohmann::json& record, const char* key) const;
    // An optional array: empty when the key is absent.
    const nlohmann::json& ArrayOr(const nlohmann::json& record, const char* key) const;

    const std::string& GetFile() const { return m_file; }

private:
    std::string m_file;
    std::string m_entry;
};
