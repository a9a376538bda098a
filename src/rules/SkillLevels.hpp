#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rules {

class JsonReader;

// The levels (0 = not learned, up to 20) of the eighteen skills, one field
// per skill named by its type in lower case and its key 1..6.
struct SkillLevels {
    int active1 = 0, active2 = 0, active3 = 0, active4 = 0, active5 = 0, active6 = 0;
    int buff1 = 0, buff2 = 0, buff3 = 0, buff4 = 0, buff5 = 0, buff6 = 0;
    int passive1 = 0, passive2 = 0, passive3 = 0, passive4 = 0, passive5 = 0, passive6 = 0;

    // The highest skill level.
    static constexpr int MAX_LEVEL = 20;

    // A level held within 0..MAX_LEVEL, as every formula takes it: a record that names more (or
    // less) must not reach a number the battle cannot use, such as a fireball period of 0.
    static int clampLevel(int level);

    // The level of a skill ("Active", "Buff" or "Passive" and key 1..6); 0 for any other skill.
    int get(std::string_view type, int key) const;
    // Sets the level of a skill; false (nothing set) for an unknown skill.
    bool set(std::string_view type, int key, int level);
    // The field name of a skill ("active3" for "Active" 3); empty for an unknown skill.
    static std::string fieldName(std::string_view type, int key);
    // The lock chain, the one rule of which skills can be learned: a skill is
    // locked while its own level is 0 and the skill of its type one key lower
    // has none; Buff 4 while Active 3 has none and Buff 3 while Passive 2 has
    // none, whatever their own levels. An unknown skill counts as locked.
    bool checkIsLocked(std::string_view type, int key) const;

    // Absent or mistyped fields keep their defaults.
    static SkillLevels fromJson(const nlohmann::json& value);
    // All eighteen fields present and whole; empty with the first fault in error.
    static std::optional<SkillLevels> parseStrict(const nlohmann::json& value, std::string& error);
    nlohmann::json toJson() const;
    void readFields(JsonReader& reader);

    bool operator==(const SkillLevels&) const = default;
};

void to_json(nlohmann::json& json, const SkillLevels& value);
void from_json(const nlohmann::json& json, SkillLevels& value);

} // namespace rules
