#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace rules {

class JsonReader;

// One owned costume item.
struct SkinItemRecord {
    // The part: "head", "body", "weapon" or "shield".
    std::string type;
    // 0-based skin index into that part's table.
    int key = 0;
    // Item level, from 1.
    int level = 1;

    // Absent or mistyped fields keep their defaults.
    static SkinItemRecord fromJson(const nlohmann::json& value);
    // Every field present with its type; empty with the first fault in error.
    static std::optional<SkinItemRecord> parseStrict(const nlohmann::json& value, std::string& error);
    nlohmann::json toJson() const;
    static nlohmann::json listToJson(const std::vector<SkinItemRecord>& items);
    void readFields(JsonReader& reader);

    bool operator==(const SkinItemRecord&) const = default;
};

void to_json(nlohmann::json& json, const SkinItemRecord& value);
void from_json(const nlohmann::json& json, SkinItemRecord& value);

} // namespace rules
