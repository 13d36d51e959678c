// SPDX-License-Identifier: GPL-3.0-or-later
// Checked access to the JSON content.
#include "tools/gamedata/ContentContext.h"

#include <algorithm>
#include <cstring>
#include <limits>

using nlohmann::json;

// Reads values out of parsed JSON and throws a ContentError at the first one that breaks its rule.
// Int and IntOr lead to IntValue, which holds the type and range checks for numbers. Fail does not
// return, so the code after a check may rely on what was checked. Array and Object hand back
// references into the caller's record, which must outlive them.
void ContentContext::Fail(const std::string& message) const
{
    throw ContentError(m_file + ": " + m_entry + ": " + message);
}

void ContentContext::AllowKeys(const json& record, std::initializer_list<const char*> keys) const
{
    if (!record.is_object())
        Fail("expected an object");
    for (const auto& item : record.items()) {
        const bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; });
        if (!known)
            Fail("unknown key \"" + item.key() + "\"");
    }
}

int64_t ContentContext::IntValue(const json& value, int64_t low, int64_t high, const std::string& what) const
{
    // A fraction is refused even when it is whole in value: 3.0 fails where 3 passes.
    if (!value.is_number_integer())
        Fail(what + " must be a whole number");
    // A number above the signed range would read as a negative one.
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        Fail(what + " is " + std::to_string(value.get<uint64_t>()) + ", outside " + std::to_string(low) + " to " +
             std::to_string(high));
    const int64_t v = value.get<int64_t>();
    // Both bounds are allowed values.
    if (v < low || v > high)
        Fail(what + " is " + std::to_string(v) + ", outside " + std::to_string(low) + " to " + std::to_string(high));
    return v;
}

int64_t ContentContext::Int(const json& record, const char* key, int64_t low, int64_t high) const
{
    // A record that is not an object contains no key, so it ends here too instead of in a JSON
    // library exception.
    if (!record.contains(key))
        Fail(std::string("\"") + key + "\" is missing");
    return IntValue(record.at(key), low, high, std::string("\"") + key + "\"");
}

int64_t ContentContext::IntOr(const json& record, const char* key, int64_t low, int64_t high, int64_t fallback) const
{
    // The fallback is not held to the range, so a caller can pass a value outside it to mark an
    // absent key. A key that is present with a bad value still fails.
    return record.contains(key) ? Int(record, key, low, high) : fallback;
}

std::string ContentContext::String(const json& record, const char* key) const
{
    if (!record.contains(key) || !record.at(key).is_string())
        Fail(std::string("\"") + key + "\" must be a string");
    return record.at(key).get<std::string>();
}

const json& ContentContext::Array(const json& record, const char* key) const
{
    if (!record.contains(key) || !record.at(key).is_array())
        Fail(std::string("\"") + key + "\" must be a list");
    return record.at(key);
}

const json& ContentContext::Object(const json& record, const char* key) const
{
    if (!record.contains(key) || !record.at(key).is_object())
        Fail(std::string("\"") + key + "\" must be an object");
    return record.at(key);
}

const json& ContentContext::ArrayOr(const json& record, const char* key) const
{
    // Static, because the function returns a reference that has to stay valid after the call.
    static const json empty = json::array();
    return record.contains(key) ? Array(record, key) : empty;
}
