/*
 * Keeps the eighteen skill levels as plain named fields and lets callers reach them by type name
 * and key. Lookups by name go through skillIndex, which turns the pair into one position; fieldOf
 * maps that position to a member and fieldName to its JSON name, so get, set, toJson and
 * readFields agree on which skill is meant. checkIsLocked builds on get to decide which skills can
 * be learned.
 */
#include "rules/SkillLevels.hpp"

#include "rules/JsonReader.hpp"

#include <algorithm>

namespace rules {

namespace {

// Both arrays must keep the same order, because a position found in TYPES is used to pick from
// FIELD_PREFIXES.
constexpr std::array<std::string_view, 3> TYPES = {"Active", "Buff", "Passive"};
constexpr std::array<std::string_view, 3> FIELD_PREFIXES = {"active", "buff", "passive"};

// Position 0..17 of a skill in type-then-key order; -1 when unknown.
int skillIndex(std::string_view type, int key)
{
    if (key < 1 || key > 6) {
        return -1;
    }
    for (std::size_t t = 0; t < TYPES.size(); ++t) {
        if (TYPES[t] == type) {
            // Each type takes a block of six positions: "Buff" 3 gives 1 * 6 + 3 - 1 = 8.
            return static_cast<int>(t) * 6 + key - 1;
        }
    }
    return -1;
}

// The field of a skill in a record (const or not); null when unknown.
template <typename Levels>
auto fieldOf(Levels& levels, std::string_view type, int key) -> decltype(&levels.active1)
{
    // Listed in skillIndex order, so position 8 is buff3; moving an entry would silently redirect
    // reads and writes.
    const std::array<decltype(&levels.active1), 18> fields = {
        &levels.active1,  &levels.active2,  &levels.active3,  &levels.active4,  &levels.active5,  &levels.active6,
        &levels.buff1,    &levels.buff2,    &levels.buff3,    &levels.buff4,    &levels.buff5,    &levels.buff6,
        &levels.passive1, &levels.passive2, &levels.passive3, &levels.passive4, &levels.passive5, &levels.passive6};
    const int index = skillIndex(type, key);
    return index < 0 ? nullptr : fields[static_cast<std::size_t>(index)];
}

} // namespace

int SkillLevels::clampLevel(int level) { return std::clamp(level, 0, MAX_LEVEL); }

int SkillLevels::get(std::string_view type, int key) const
{
    const int* level = fieldOf(*this, type, key);
    return level == nullptr ? 0 : *level;
}

bool SkillLevels::set(std::string_view type, int key, int level)
{
    int* field = fieldOf(*this, type, key);
    if (field == nullptr) {
        return false;
    }
    *field = level;
    return true;
}

std::string SkillLevels::fieldName(std::string_view type, int key)
{
    const int index = skillIndex(type, key);
    if (index < 0) {
        return {};
    }
    // Dividing by six recovers the type: 8 / 6 is 1, hence "buff" and "buff3".
    return std::string(FIELD_PREFIXES[static_cast<std::size_t>(index / 6)]) + std::to_string(key);
}

bool SkillLevels::checkIsLocked(std::string_view type, int key) const
{
    if (skillIndex(type, key) < 0) {
        return true;
    }
    // Without the key > 1 test a first skill at level 0 would stay locked, since get returns 0 for
    // key 0.
    if (get(type, key) == 0 && key > 1 && get(type, key - 1) == 0) {
        return true;
    }
    if (type == "Buff" && key == 4 && active3 == 0) {
        return true;
    }
    return type == "Buff" && key == 3 && passive2 == 0;
}

SkillLevels SkillLevels::fromJson(const nlohmann::json& value) { return readRecordLenient<SkillLevels>(value); }

std::optional<SkillLevels> SkillLevels::parseStrict(const nlohmann::json& value, std::string& error)
{
    return readRecordStrict<SkillLevels>(value, error);
}

nlohmann::json SkillLevels::toJson() const
{
    nlohmann::json json = nlohmann::json::object();
    for (const std::string_view type : TYPES) {
        for (int key = 1; key <= 6; ++key) {
            json[fieldName(type, key)] = get(type, key);
        }
    }
    return json;
}

void SkillLevels::readFields(JsonReader& reader)
{
    for (const std::string_view type : TYPES) {
        for (int key = 1; key <= 6; ++key) {
            // These loops yield only known skills, so fieldOf never returns null here.
            reader.read(fieldName(type, key), *fieldOf(*this, type, key));
        }
    }
}

void to_json(nlohmann::json& json, const SkillLevels& value) { json = value.toJson(); }
void from_json(const nlohmann::json& json, SkillLevels& value) { value = SkillLevels::fromJson(json); }

} // namespace rules
