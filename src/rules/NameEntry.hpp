#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace rules {

class JsonReader;

// A name from the name list, with the language that picks its font.
struct NameEntry {
    std::string name;
    // "en", "ko", "ja" or "zh-TW".
    std::string language = "en";

    // Absent or mistyped fields keep their defaults.
    static NameEntry fromJson(const nlohmann::json& value);
    // Both fields present as texts; empty with the first fault in error.
    static std::optional<NameEntry> parseStrict(const nlohmann::json& value, std::string& error);
    // A whole name list; entries that are not objects are skipped, anything but an array gives none.
    static std::vector<NameEntry> listFromJson(const nlohmann::json& value);
    nlohmann::json toJson() const;
    void readFields(JsonReader& reader);

    bool operator==(const NameEntry&) const = default;
};

void to_json(nlohmann::json& json, const NameEntry& value);
void from_json(const nlohmann::json& json, NameEntry& value);

} // namespace rules
