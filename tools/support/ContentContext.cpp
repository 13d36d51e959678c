// SPDX-License-Identifier: GPL-3.0-or-later
// Checked access to the JSON content.
#include "tools/support/ContentContext.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>

using nlohmann::json;

namespace {

// Quotes set a key apart from the rest of the message.
std::string Quoted(const char* key)
{
    return std::string("\"") + key + "\"";
}

// Builds the range message for whole numbers and fractions alike, such as "size" is 300, outside 0
// to 255. Value and bounds have separate types because an unsigned 64-bit value can be reported
// against signed bounds.
template <class Value, class Bound> std::string Outside(const std::string& what, Value value, Bound low, Bound high)
{
    std::ostringstream text;
    text << what << " is " << value << ", outside " << low << " to " << high;
    return text.str();
}

// Fields must be objects to have keys at all.
const json& At(const ContentContext& ctx, const json& record, const char* key)
{
    // Tested first so that a list or a number in place of a record is reported as such, not as a
    // missing key. The reference returned points into the record and is valid only as long as that
    // is.
    if (!record.is_object())
        ctx.Fail("expected an object with " + Quoted(key));
    if (!record.contains(key))
        ctx.Fail(Quoted(key) + " is missing");
    return record.at(key);
}

} // namespace

// For file units.json and entry tank this gives: units.json: tank: "size" is missing.
std::string ContentContext::Message(const std::string& message) const
{
    return m_file + ": " + m_entry + ": " + message;
}

// Never returns, so the checks in this class need no else branch after a failure.
void ContentContext::Fail(const std::string& message) const
{
    throw ContentError(Message(message));
}

// Stops at the first unknown key. A listed key that is absent is no error here; the reading
// methods decide whether it is required.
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

// Both bounds are inclusive. The unsigned check comes before the conversion to int64_t, where
// 18446744073709551615 would turn into -1 and could pass a range that allows it.
int64_t ContentContext::IntValue(const json& value, int64_t low, int64_t high, const std::string& what) const
{
    // Goes by how the number is written: 3.0 is stored as a floating-point value and is refused.
    if (!value.is_number_integer())
        Fail(what + " must be a whole number");
    // A number above the signed range would read as a negative one.
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        Fail(Outside(what, value.get<uint64_t>(), low, high));
    const int64_t v = value.get<int64_t>();
    if (v < low || v > high)
        Fail(Outside(what, v, low, high));
    return v;
}

int64_t ContentContext::Int(const json& record, const char* key, int64_t low, int64_t high) const
{
    return IntValue(At(*this, record, key), low, high, Quoted(key));
}

// Only an absent key gives the fallback, which is returned without a range check; a key that is
// present with a null or wrong value still fails.
int64_t ContentContext::IntOr(const json& record, const char* key, int64_t low, int64_t high, int64_t fallback) const
{
    return record.contains(key) ? Int(record, key, low, high) : fallback;
}

double ContentContext::NumberValue(const json& value, double low, double high, const std::string& what) const
{
    // Accepts whole numbers too, which are converted to double.
    if (!value.is_number())
        Fail(what + " must be a number");
    const double v = value.get<double>();
    // Written as a negated "inside" test so that NaN, for which every comparison is false, is
    // refused as well.
    if (!(v >= low && v <= high))
        Fail(Outside(what, v, low, high));
    return v;
}

double ContentContext::Number(const json& record, const char* key, double low, double high) const
{
    return NumberValue(At(*this, record, key), low, high, Quoted(key));
}

double ContentContext::NumberOr(const json& record, const char* key, double low, double high, double fallback) const
{
    return record.contains(key) ? Number(record, key, low, high) : fallback;
}

bool ContentContext::BoolOr(const json& record, const char* key, bool fallback) const
{
    if (!record.contains(key))
        return fallback;
    // Numbers do not stand in for booleans: 0 and 1 are refused.
    if (!record.at(key).is_boolean())
        Fail(Quoted(key) + " must be true or false");
    return record.at(key).get<bool>();
}

std::string ContentContext::StringValue(const json& value, const std::string& what) const
{
    if (!value.is_string())
        Fail(what + " must be a string");
    return value.get<std::string>();
}

std::string ContentContext::String(const json& record, const char* key) const
{
    // A record that is no object, a missing key and a wrong type share one message; the order of
    // the tests matters, as at() needs an object that has the key.
    if (!record.is_object() || !record.contains(key) || !record.at(key).is_string())
        Fail(Quoted(key) + " must be a string");
    return record.at(key).get<std::string>();
}

std::string ContentContext::StringOr(const json& record, const char* key, const std::string& fallback) const
{
    return record.contains(key) ? String(record, key) : fallback;
}

// Returns a reference into the record, not a copy, so the record must outlive its use.
const json& ContentContext::Array(const json& record, const char* key) const
{
    if (!record.is_object() || !record.contains(key) || !record.at(key).is_array())
        Fail(Quoted(key) + " must be a list");
    return record.at(key);
}

const json& ContentContext::List(const json& record, const char* key, size_t n) const
{
    // Array has already refused anything but a list, so size() counts items here.
    const json& list = Array(record, key);
    if (list.size() != n)
        Fail(Quoted(key) + " must list " + std::to_string(n) + " values");
    return list;
}

const json& ContentContext::Object(const json& record, const char* key) const
{
    if (!record.is_object() || !record.contains(key) || !record.at(key).is_object())
        Fail(Quoted(key) + " must be an object");
    return record.at(key);
}

const json& ContentContext::ArrayOr(const json& record, const char* key) const
{
    // Static because the method returns a reference: a local array would be gone by the time the
    // caller reads it. All calls without the key share this one.
    static const json empty = json::array();
    return record.contains(key) ? Array(record, key) : empty;
}
