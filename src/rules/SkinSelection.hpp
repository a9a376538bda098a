#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace rules {

class JsonReader;

// The worn costume: 0-based indexes into the head, body, weapon and shield
// tables (23, 23, 22 and 21 rows); a part's clip shows frame index + 1.
struct SkinSelection {
    int head = 0;
    int body = 0;
    int weapon = 0;
    int shield = 0;

    // The index worn on a part ("head", "body", "weapon" or "shield"); empty for another name.
    std::optional<int> indexOf(std::string_view part) const;
    // Every index lies inside its table.
    bool checkIsInTables() const;

    // Absent or mistyped fields keep their defaults.
    static SkinSelection fromJson(const nlohmann::json& value);
    // Every field present and whole; empty with the first fault in error.
    static std::optional<SkinSelection> parseStrict(const nlohmann::json& value, std::string& error);
    nlohmann::json toJson() const;
    void readFields(JsonReader& reader);

    bool operator==(const SkinSelection&) const = default;
};

void to_json(nlohmann::json& json, const SkinSelection& value);
void from_json(const nlohmann::json& json, SkinSelection& value);

} // namespace rules
