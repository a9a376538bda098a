#include "protocol/FormFields.hpp"

#include <algorithm>
#include <unordered_set>

namespace protocol {

void FormFields::add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void FormFields::set(std::string_view name, std::string value)
{
    for (auto& field : fields_) {
        if (field.first == name) {
            field.second = std::move(value);
            return;
        }
    }
    fields_.emplace_back(std::string(name), std::move(value));
}

const std::string* FormFields::find(std::string_view name) const
{
    for (const auto& field : fields_) {
        if (field.first == name) {
            return &field.second;
        }
    }
    return nullptr;
}

std::string FormFields::get(std::string_view name, std::string_view fallback) const
{
    const std::string* value = find(name);
    return value != nullptr ? *value : std::string(fallback);
}

void FormFields::remove(std::string_view name)
{
    std::erase_if(fields_, [&](const Field& field) { return field.first == name; });
}

bool FormFields::hasDuplicateNames() const
{
    std::unordered_set<std::string_view> seen;
    for (const auto& field : fields_) {
        if (!seen.insert(field.first).second) {
            return true;
        }
    }
    return false;
}

} // namespace protocol
