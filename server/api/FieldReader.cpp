/*
 * Looks fields up by name and turns each into a checked value or none, so that handlers can treat
 * missing, "null" and malformed input alike.
 */
#include "server/api/FieldReader.hpp"

#include <charconv>

namespace server {

bool FieldReader::has(std::string_view name) const
{
    const std::string* value = fields_.find(name);
    return value != nullptr && *value != "null";
}

std::optional<std::string> FieldReader::text(std::string_view name, std::size_t maxBytes) const
{
    const std::string* value = fields_.find(name);
    // The limit counts bytes, not characters. An empty text passes and is returned as present.
    if (value == nullptr || *value == "null" || value->size() > maxBytes) {
        return std::nullopt;
    }
    return *value;
}

std::optional<std::int64_t> FieldReader::positiveId(std::string_view name) const
{
    const auto id = wholeNumber(name, 999'999'999'999'999'999);
    // "0" is a whole number but no id, so it yields none.
    return id && *id >= 1 ? id : std::nullopt;
}

std::optional<std::int64_t> FieldReader::wholeNumber(std::string_view name, std::int64_t max) const
{
    const std::string* value = fields_.find(name);
    // Digits only: no sign, no blank, no leading "+"; at most 18, so that no value overflows.
    if (value == nullptr || value->empty() || value->size() > 18 || value->front() < '0' || value->front() > '9') {
        return std::nullopt;
    }
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), number);
    // Parsing stops without an error at the first non-digit: "12a" gives 12, and only the
    // comparison of end rejects it.
    if (ec != std::errc() || end != value->data() + value->size() || number > max) {
        return std::nullopt;
    }
    return number;
}

} // namespace server
