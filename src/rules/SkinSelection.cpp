/*
 * Holds which skin is worn on each of four parts, looks an index up by part name and converts the
 * selection to and from JSON. readFields makes no range test of its own; checkIsInTables is the
 * separate step that compares the indexes with SkinTables.
 */
#include "rules/SkinSelection.hpp"

#include "rules/JsonReader.hpp"
#include "rules/SkinTables.hpp"

namespace rules {

std::optional<int> SkinSelection::indexOf(std::string_view part) const
{
    if (part == "head") return head;
    if (part == "body") return body;
    if (part == "weapon") return weapon;
    if (part == "shield") return shield;
    return std::nullopt;
}

bool SkinSelection::checkIsInTables() const
{
    // find returns null for a negative index or one past the last row, so shield 21 fails in a
    // table of 21 rows while the default 0 passes.
    return SkinTables::find("head", head) != nullptr && SkinTables::find("body", body) != nullptr &&
           SkinTables::find("weapon", weapon) != nullptr && SkinTables::find("shield", shield) != nullptr;
}

SkinSelection SkinSelection::fromJson(const nlohmann::json& value) { return readRecordLenient<SkinSelection>(value); }

std::optional<SkinSelection> SkinSelection::parseStrict(const nlohmann::json& value, std::string& error)
{
    return readRecordStrict<SkinSelection>(value, error);
}

nlohmann::json SkinSelection::toJson() const
{
    return {{"head", head}, {"body", body}, {"weapon", weapon}, {"shield", shield}};
}

void SkinSelection::readFields(JsonReader& reader)
{
    reader.read("head", head);
    reader.read("body", body);
    reader.read("weapon", weapon);
    reader.read("shield", shield);
}

void to_json(nlohmann::json& json, const SkinSelection& value) { json = value.toJson(); }
void from_json(const nlohmann::json& json, SkinSelection& value) { value = SkinSelection::fromJson(json); }

} // namespace rules
