#include "rules/NameEntry.hpp"

#include "rules/JsonReader.hpp"

namespace rules {

NameEntry NameEntry::fromJson(const nlohmann::json& value) { return readRecordLenient<NameEntry>(value); }

std::optional<NameEntry> NameEntry::parseStrict(const nlohmann::json& value, std::string& error)
{
    return readRecordStrict<NameEntry>(value, error);
}

std::vector<NameEntry> NameEntry::listFromJson(const nlohmann::json& value)
{
    std::vector<NameEntry> entries;
    const nlohmann::json holder = nlohmann::json::object();
    JsonReader reader(holder, false);
    reader.readListValue(value, "names", entries);
    return entries;
}

nlohmann::json NameEntry::toJson() const { return {{"name", name}, {"language", language}}; }

void NameEntry::readFields(JsonReader& reader)
{
    reader.read("name", name);
    reader.read("language", language);
}

void to_json(nlohmann::json& json, const NameEntry& value) { json = value.toJson(); }
void from_json(const nlohmann::json& json, NameEntry& value) { value = NameEntry::fromJson(json); }

} // namespace rules
