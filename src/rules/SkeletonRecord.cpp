#include "rules/SkeletonRecord.hpp"

#include "rules/JsonReader.hpp"

namespace rules {

SkeletonRecord SkeletonRecord::fromJson(const nlohmann::json& value)
{
    return readRecordLenient<SkeletonRecord>(value);
}

std::optional<SkeletonRecord> SkeletonRecord::parseStrict(const nlohmann::json& value, std::string& error)
{
    return readRecordStrict<SkeletonRecord>(value, error);
}

nlohmann::json SkeletonRecord::toJson() const
{
    nlohmann::json json = nlohmann::json::object();
    json["id"] = id;
    json["secureKey"] = secureKey;
    json["name"] = name;
    json["language"] = language;
    json["level"] = level;
    json["exp"] = exp;
    json["levelPoint"] = levelPoint;
    json["gold"] = gold;
    json["crystal"] = crystal;
    json["attackLevel"] = attackLevel;
    json["defenceLevel"] = defenceLevel;
    json["hpLevel"] = hpLevel;
    json["skin"] = skin.toJson();
    json["skillLevels"] = skillLevels.toJson();
    json["memberSlotCount"] = memberSlotCount;
    json["titleType"] = titleType ? nlohmann::json(*titleType) : nlohmann::json(nullptr);
    json["titleKey"] = titleKey;
    json["killCount"] = killCount;
    json["deathCount"] = deathCount;
    json["thisWeekKillCount"] = thisWeekKillCount;
    json["totalGoldAmount"] = totalGoldAmount;
    json["totalCrystalAmount"] = totalCrystalAmount;
    json["buyMemberCount"] = buyMemberCount;
    json["removeMemberCount"] = removeMemberCount;
    json["doneAchievements"] = doneAchievements;
    json["veluneUserId"] = veluneUserId ? nlohmann::json(*veluneUserId) : nlohmann::json(nullptr);
    return json;
}

nlohmann::json SkeletonRecord::toPublicJson() const
{
    const nlohmann::json full = toJson();
    nlohmann::json view = nlohmann::json::object();
    for (const std::string_view field : PUBLIC_FIELDS) {
        if (const auto it = full.find(field); it != full.end()) {
            view[std::string(field)] = *it;
        }
    }
    return view;
}

nlohmann::json SkeletonRecord::toAccountCardJson() const
{
    const nlohmann::json full = toJson();
    nlohmann::json view = nlohmann::json::object();
    for (const std::string_view field : ACCOUNT_CARD_FIELDS) {
        if (const auto it = full.find(field); it != full.end()) {
            view[std::string(field)] = *it;
        }
    }
    return view;
}

std::optional<std::vector<SkeletonRecord>> SkeletonRecord::parseAccountCards(const nlohmann::json& value,
                                                                             std::string& error)
{
    if (!value.is_array()) {
        error = "the account cards are no list";
        return std::nullopt;
    }
    std::vector<SkeletonRecord> cards;
    for (const nlohmann::json& entry : value) {
        if (!entry.is_object()) {
            error = "an account card is no object";
            return std::nullopt;
        }
        for (const std::string_view field : ACCOUNT_CARD_FIELDS) {
            if (!entry.contains(field)) {
                error = "an account card lacks " + std::string(field);
                return std::nullopt;
            }
        }
        // Reading a full record checks each field's type; the absent ones are filled in first.
        nlohmann::json full = SkeletonRecord().toJson();
        for (const std::string_view field : ACCOUNT_CARD_FIELDS) {
            full[std::string(field)] = entry.at(field);
        }
        std::optional<SkeletonRecord> card = parseStrict(full, error);
        if (!card) {
            return std::nullopt;
        }
        cards.push_back(std::move(*card));
    }
    return cards;
}

void SkeletonRecord::readFields(JsonReader& reader)
{
    reader.read("id", id);
    reader.read("secureKey", secureKey);
    reader.read("name", name);
    reader.read("language", language);
    reader.read("level", level);
    reader.read("exp", exp);
    reader.read("levelPoint", levelPoint);
    reader.read("gold", gold);
    reader.read("crystal", crystal);
    reader.read("attackLevel", attackLevel);
    reader.read("defenceLevel", defenceLevel);
    reader.read("hpLevel", hpLevel);
    reader.readRecord("skin", skin);
    reader.readRecord("skillLevels", skillLevels);
    reader.read("memberSlotCount", memberSlotCount);
    reader.read("titleType", titleType);
    reader.read("titleKey", titleKey);
    reader.read("killCount", killCount);
    reader.read("deathCount", deathCount);
    reader.read("thisWeekKillCount", thisWeekKillCount);
    reader.read("totalGoldAmount", totalGoldAmount);
    reader.read("totalCrystalAmount", totalCrystalAmount);
    reader.read("buyMemberCount", buyMemberCount);
    reader.read("removeMemberCount", removeMemberCount);
    reader.read("doneAchievements", doneAchievements);
    reader.readIdText("veluneUserId", veluneUserId);
}

void to_json(nlohmann::json& json, const SkeletonRecord& value) { json = value.toJson(); }
void from_json(const nlohmann::json& json, SkeletonRecord& value) { value = SkeletonRecord::fromJson(json); }

} // namespace rules
