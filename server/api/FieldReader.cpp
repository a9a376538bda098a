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
    if (value == nullptr || *value == "null" || value->size() > maxBytes) {
        return std::nullopt;
    }
    return *value;
}

std::optional<std::int64_t> FieldReader::positiveId(std::string_view name) const
{
    const std::string* value = fields_.find(name);
    if (value == nullptr || value->empty() || value->size() > 18) {
        return std::nullopt;
    }
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), id);
    if (ec != std::errc() || end != value->data() + value->size() || id < 1) {
        return std::nullopt;
    }
    return id;
}

} // namespace server
