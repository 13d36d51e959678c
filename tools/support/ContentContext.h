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

// One entry of one content file: the place every message names. A key of a record is named in quotes; a value
// passed on its own is named by `what`.
class ContentContext
{
public:
    ContentContext(std::string file, std::string entry) : m_file(std::move(file)), m_entry(std::move(entry)) {}

    [[noreturn]] void Fail(const std::string& message) const;
    // "<file>: <entry>: <message>", as Fail throws it.
    std::string Message(const std::string& message) const;
    // A part of this entry, named after it: "<entry>: <part>".
    ContentContext Within(const std::string& part) const { return {m_file, m_entry + ": " + part}; }

    // Rejects keys other than the listed ones, so that a misspelt key is not silently ignored.
    void AllowKeys(const nlohmann::json& record, std::initializer_list<const char*> keys) const;
    // The whole number at the key (or the value itself) in [low, high].
    int64_t Int(const nlohmann::json& record, const char* key, int64_t low, int64_t high) const;
    int64_t IntOr(const nlohmann::json& record, const char* key, int64_t low, int64_t high, int64_t fallback) const;
    int64_t IntValue(const nlohmann::json& value, int64_t low, int64_t high, const std::string& what) const;
    // Any number at the key (or the value itself) in [low, high].
    double Number(const nlohmann::json& record, const char* key, double low, double high) const;
    double NumberOr(const nlohmann::json& record, const char* key, double low, double high, double fallback) const;
    double NumberValue(const nlohmann::json& value, double low, double high, const std::string& what) const;
    bool BoolOr(const nlohmann::json& record, const char* key, bool fallback) const;
    std::string String(const nlohmann::json& record, const char* key) const;
    std::string StringOr(const nlohmann::json& record, const char* key, const std::string& fallback) const;
    std::string StringValue(const nlohmann::json& value, const std::string& what) const;
    const nlohmann::json& Array(const nlohmann::json& record, const char* key) const;
    // The array at the key, which must hold exactly n items.
    const nlohmann::json& List(const nlohmann::json& record, const char* key, size_t n) const;
    const nlohmann::json& Object(const nlohmann::json& record, const char* key) const;
    // An optional array: empty when the key is absent.
    const nlohmann::json& ArrayOr(const nlohmann::json& record, const char* key) const;

    const std::string& GetFile() const { return m_file; }

private:
    std::string m_file;
    std::string m_entry;
};
