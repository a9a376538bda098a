/*
 * Reads typed fields from a borrowed JSON object, leaving the target untouched when a value is
 * absent or has the wrong type, except where readOptional clears it. The read methods get their
 * value through field(), which reports a missing key, and report a wrong type through fail(),
 * which records only in strict mode and only the first fault. Reading goes on after a fault, so a
 * strict caller must test checkIsOk() before using the record.
 */
#include "rules/JsonReader.hpp"

#include <cmath>
#include <limits>

namespace rules {

namespace {

// A whole number that fits T; reals only when they hold a whole value.
template <typename T>
std::optional<T> wholeNumber(const nlohmann::json& value)
{
    // The library counts unsigned values as integers too, so they are excluded here and compared
    // as 64-bit unsigned below; read as signed, a large one could turn negative.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max()) {
            return static_cast<T>(n);
        }
        return std::nullopt;
    }
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // For an int, 3000000000 is refused here instead of being cut to 32 bits.
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(n);
        }
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 5.0 is accepted as 5, while 5.5 gives none.
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
            d <= static_cast<double>(std::numeric_limits<T>::max())) {
            return static_cast<T>(d);
        }
    }
    return std::nullopt;
}

template <typename T>
void readWhole(const nlohmann::json* value, T& out, bool& isBad)
{
    // Not marked bad: field() has already reported the missing key, and the target keeps its
    // default.
    if (value == nullptr) {
        return;
    }
    if (const std::optional<T> n = wholeNumber<T>(*value)) {
        out = *n;
    } else {
        isBad = true;
    }
}

} // namespace

// Only a reference to the object is kept, so the JSON value must outlive the reader.
JsonReader::JsonReader(const nlohmann::json& object, bool isStrict, std::string path)
    : object_(object), isStrict_(isStrict), path_(std::move(path))
{
    if (isStrict_ && !object_.is_object()) {
        // A nested path ends in a dot, which is cut off here: "skin." is reported as "skin:
        // expected an object".
        error_ = (path_.empty() ? std::string("record") : path_.substr(0, path_.size() - 1)) + ": expected an object";
    }
}

const nlohmann::json* JsonReader::field(std::string_view key)
{
    // No fault is raised here, since the constructor has already recorded a non-object in strict
    // mode.
    if (!object_.is_object()) {
        return nullptr;
    }
    const auto it = object_.find(key);
    if (it == object_.end()) {
        fail(key, "missing");
        return nullptr;
    }
    return &*it;
}

void JsonReader::fail(std::string_view key, const std::string& message)
{
    // Later faults are dropped, so the message names the first field that failed in reading order.
    if (isStrict_ && error_.empty()) {
        error_ = path_ + std::string(key) + ": " + message;
    }
}

void JsonReader::absorb(const JsonReader& inner)
{
    if (error_.empty()) {
        // Copied without a prefix, because the inner reader was built with the full path and its
        // message already carries it.
        error_ = inner.error_;
    }
}

void JsonReader::read(std::string_view key, int& out)
{
    bool isBad = false;
    readWhole(field(key), out, isBad);
    if (isBad) {
        fail(key, "expected a whole number");
    }
}

void JsonReader::read(std::string_view key, std::int64_t& out)
{
    bool isBad = false;
    readWhole(field(key), out, isBad);
    if (isBad) {
        fail(key, "expected a whole number");
    }
}

void JsonReader::read(std::string_view key, std::string& out)
{
    const nlohmann::json* value = field(key);
    if (value == nullptr) {
        return;
    }
    if (value->is_string()) {
        out = value->get<std::string>();
    } else {
        fail(key, "expected a text");
    }
}

void JsonReader::read(std::string_view key, std::optional<std::string>& out)
{
    const nlohmann::json* value = field(key);
    if (value == nullptr) {
        return;
    }
    if (value->is_null()) {
        // Null clears the target, whereas an absent field leaves it as it was.
        out.reset();
    } else if (value->is_string()) {
        out = value->get<std::string>();
    } else {
        fail(key, "expected a text or null");
    }
}

void JsonReader::readOptional(std::string_view key, std::optional<std::string>& out)
{
    // Checked before field() is called, which would record the absence as a fault in strict mode.
    // A field that is present follows the usual text-or-null rules.
    if (!object_.is_object() || !object_.contains(key)) {
        out.reset();
        return;
    }
    read(key, out);
}

void JsonReader::readIdText(std::string_view key, std::optional<std::string>& out)
{
    const nlohmann::json* value = field(key);
    if (value == nullptr) {
        return;
    }
    if (value->is_null()) {
        out.reset();
    } else if (value->is_string()) {
        out = value->get<std::string>();
    } else if (value->is_number_integer()) {
        // The number 42 becomes "42". A real such as 42.0 is not an integer to the library and
        // counts as a fault.
        out = value->dump();
    } else {
        fail(key, "expected an identifier or null");
    }
}

void JsonReader::read(std::string_view key, nlohmann::json& out)
{
    if (const nlohmann::json* value = field(key)) {
        out = *value;
    }
}

void JsonReader::read(std::string_view key, std::vector<std::string>& out)
{
    const nlohmann::json* value = field(key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_array()) {
        fail(key, "expected an array");
        return;
    }
    // Collected apart and moved at the end, so the old contents are replaced, not appended to.
    // Entries that are not texts are left out: ["a", 1, "b"] yields "a" and "b", with a fault in
    // strict mode.
    std::vector<std::string> texts;
    for (const nlohmann::json& item : *value) {
        if (item.is_string()) {
            texts.push_back(item.get<std::string>());
        } else {
            fail(key, "expected an array of texts");
        }
    }
    out = std::move(texts);
}

} // namespace rules
