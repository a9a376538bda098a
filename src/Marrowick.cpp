#include "Marrowick.hpp"

#include "corvaneengine/Log.hpp"
#include "rules/MemberOffers.hpp"
#include "rules/Random.hpp"

#include <exception>
#include <utility>

namespace {

constexpr const char* LOG_COMPONENT = "Marrowick";

void warn(const std::string& message) { corvaneengine::log::warn(LOG_COMPONENT, message); }

// The answer's JSON value; empty (and logged) when the text is not JSON.
std::optional<nlohmann::json> parseAnswer(std::string_view text, const std::string& what) {
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        warn(what + " is not JSON (" + std::to_string(text.size()) + " bytes)");
        return std::nullopt;
    }
    return value;
}

// Reading stays lenient (the game never checks presence), but a record that
// deviates from its form is worth a line when a server answer looks wrong.
template <typename Record>
void logDeviation(const nlohmann::json& value, const std::string& what) {
    std::string fault;
    if (!Record::parseStrict(value, fault)) {
        warn(what + " read leniently: " + fault);
    }
}

// Every static of Marrowick with its start value.
struct MarrowickState {
    std::optional<std::string> pushKey;
    std::optional<rules::SkeletonRecord> playerSkeletonData;
    std::vector<rules::SkinItemRecord> playerSkinItemDataSet;
    std::vector<rules::MemberRecord> playerMemberDataSet;
    Marrowick::NodePtr playerSkeleton;
    std::optional<std::vector<Marrowick::NodePtr>> playerMembers;
    std::vector<rules::NameEntry> skeletonNameInfos{rules::MemberOffers::DEFAULT_NAME_ENTRY};
    std::vector<rules::MemberRecord> memberItemDataSet;
};

MarrowickState marrowickState;

} // namespace

std::optional<std::string>& Marrowick::pushKey = marrowickState.pushKey;
std::optional<rules::SkeletonRecord>& Marrowick::playerSkeletonData = marrowickState.playerSkeletonData;
std::vector<rules::SkinItemRecord>& Marrowick::playerSkinItemDataSet = marrowickState.playerSkinItemDataSet;
std::vector<rules::MemberRecord>& Marrowick::playerMemberDataSet = marrowickState.playerMemberDataSet;
Marrowick::NodePtr& Marrowick::playerSkeleton = marrowickState.playerSkeleton;
std::optional<std::vector<Marrowick::NodePtr>>& Marrowick::playerMembers = marrowickState.playerMembers;
std::vector<rules::NameEntry>& Marrowick::skeletonNameInfos = marrowickState.skeletonNameInfos;
std::vector<rules::MemberRecord>& Marrowick::memberItemDataSet = marrowickState.memberItemDataSet;

void Marrowick::init() { marrowickState = MarrowickState{}; }

// --- Rule functions ---

double Marrowick::getDamageByAttackLevel(double attackLevel, const std::optional<rules::SkinSelection>& skin,
                                         SkinItems items) {
    return rules::Formulas::getDamageByAttackLevel(attackLevel, skin, items, rules::Random::shared());
}

double Marrowick::getMinDamageByAttackLevel(double attackLevel) {
    return rules::Formulas::getMinDamageByAttackLevel(attackLevel);
}

double Marrowick::getMaxDamageByAttackLevel(double attackLevel) {
    return rules::Formulas::getMaxDamageByAttackLevel(attackLevel);
}

double Marrowick::getDefenceByDefenceLevel(double defenceLevel, const std::optional<rules::SkinSelection>& skin,
                                           SkinItems items) {
    return rules::Formulas::getDefenceByDefenceLevel(defenceLevel, skin, items);
}

double Marrowick::getHPByHPLevel(double hpLevel, const std::optional<rules::SkinSelection>& skin, SkinItems items) {
    return rules::Formulas::getHPByHPLevel(hpLevel, skin, items);
}

double Marrowick::getSkinAdditionalNumber(std::string_view stat, const rules::SkinSelection& skin, SkinItems items) {
    return rules::Formulas::getSkinAdditionalNumber(stat, skin, items);
}

int Marrowick::getSkinItemLevel(std::span<const rules::SkinItemRecord> items, std::string_view part, int index) {
    return rules::Formulas::getSkinItemLevel(items, part, index);
}

std::int64_t Marrowick::getExpByLevel(int level) { return rules::Formulas::getExpByLevel(level); }

std::int64_t Marrowick::getGoldToLevel(int level) { return rules::Formulas::getGoldToLevel(level); }

std::int64_t Marrowick::getGoldToMemberLevel(int level) { return rules::Formulas::getGoldToMemberLevel(level); }

std::int64_t Marrowick::getGoldToSkillLevel(int level) { return rules::Formulas::getGoldToSkillLevel(level); }

double Marrowick::getSkillNumber(std::string_view type, int key, double level) {
    return rules::Formulas::getSkillNumber(type, key, level);
}

int Marrowick::getSkillCoolTime(std::string_view type, int key, double level) {
    return rules::Formulas::getSkillCoolTime(type, key, level);
}

// --- Records from the game server's answers ---

Marrowick::LoadResult Marrowick::loadPlayerRecords(std::string_view answerText) {
    try {
        const std::optional<nlohmann::json> answer = parseAnswer(answerText, "load answer");
        if (!answer) {
            return LoadResult::MALFORMED;
        }
        return loadPlayerRecordsFromJson(*answer);
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("load answer not read: ") + e.what());
        return LoadResult::MALFORMED;
    }
}

Marrowick::LoadResult Marrowick::loadPlayerRecordsFromJson(const nlohmann::json& answer) {
    try {
        if (answer.is_null()) {
            return LoadResult::NO_SKELETON;
        }
        if (!answer.is_object()) {
            warn(std::string("load answer is a JSON ") + answer.type_name() + ", not an object");
            return LoadResult::MALFORMED;
        }
        const auto skeleton = answer.find("skeletonData");
        if (skeleton == answer.end() || skeleton->is_null()) {
            return LoadResult::NO_SKELETON;
        }
        // A record of the wrong type is a broken answer, not the absence of a
        // skeleton: the stored credentials must not be given up over it.
        if (!skeleton->is_object()) {
            warn(std::string("load answer's skeletonData is a JSON ") + skeleton->type_name() + ", not an object");
            return LoadResult::MALFORMED;
        }
        logDeviation<rules::LoadBundle>(answer, "load answer");
        // Read in full before anything is replaced, so a failure leaves the old records whole.
        rules::LoadBundle bundle = rules::LoadBundle::fromJson(answer);
        setPlayerRecords(bundle);
        return LoadResult::LOADED;
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("load answer not read: ") + e.what());
        return LoadResult::MALFORMED;
    }
}

void Marrowick::setPlayerRecords(const rules::LoadBundle& bundle) {
    playerSkeletonData = bundle.skeletonData;
    playerSkinItemDataSet = bundle.skinItemDataSet;
    playerMemberDataSet = bundle.memberDataSet;
}

bool Marrowick::replacePlayerSkeletonData(std::string_view answerText) {
    try {
        const std::optional<nlohmann::json> answer = parseAnswer(answerText, "skeleton record answer");
        return answer && replacePlayerSkeletonDataFromJson(*answer);
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("skeleton record answer not read: ") + e.what());
        return false;
    }
}

bool Marrowick::replacePlayerSkeletonDataFromJson(const nlohmann::json& record) {
    try {
        if (record.is_null()) {
            // The server's refusal; the caller reports it.
            return false;
        }
        if (!record.is_object()) {
            warn(std::string("skeleton record answer is a JSON ") + record.type_name() + ", not an object");
            return false;
        }
        logDeviation<rules::SkeletonRecord>(record, "skeleton record answer");
        playerSkeletonData = rules::SkeletonRecord::fromJson(record);
        return true;
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("skeleton record answer not read: ") + e.what());
        return false;
    }
}

bool Marrowick::loadSkeletonNameInfos(std::string_view nameListText) {
    try {
        const std::optional<nlohmann::json> list = parseAnswer(nameListText, "name list");
        if (!list) {
            return false;
        }
        if (!list->is_array()) {
            warn(std::string("name list is a JSON ") + list->type_name() + ", not an array");
            return false;
        }
        std::vector<rules::NameEntry> entries;
        std::size_t skipped = 0;
        for (const nlohmann::json& value : *list) {
            std::string fault;
            std::optional<rules::NameEntry> entry = rules::NameEntry::parseStrict(value, fault);
            // A nameless offer would be refused by the game server when hired.
            if (entry && !entry->name.empty()) {
                entries.push_back(std::move(*entry));
            } else {
                ++skipped;
            }
        }
        if (skipped > 0) {
            warn("name list: " + std::to_string(skipped) + " unusable entries skipped");
        }
        if (entries.empty()) {
            warn("name list holds no usable entry; the name pool stays as it was");
            return false;
        }
        skeletonNameInfos = std::move(entries);
        return true;
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("name list not read: ") + e.what());
        return false;
    }
}

// --- Mercenary offers ---

rules::MemberRecord Marrowick::createRandomMemberData() {
    return rules::MemberOffers::createRandomMemberData(skeletonNameInfos, rules::Random::shared());
}

void Marrowick::createMemberItemDataSet() {
    memberItemDataSet = rules::MemberOffers::createMemberItemDataSet(skeletonNameInfos, rules::Random::shared());
}

std::string Marrowick::getMemberItemDataSetJSON() {
    return rules::MemberRecord::listToJson(memberItemDataSet).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Marrowick::restoreMemberItemDataSet(const nlohmann::json& storedValue) {
    try {
        std::string fault;
        if (!storedValue.is_string()) {
            fault = storedValue.is_null() ? "absent" : std::string("a JSON ") + storedValue.type_name() + ", not a text";
        } else {
            const std::string& text = storedValue.get_ref<const std::string&>();
            const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
            if (list.is_discarded()) {
                fault = "not JSON";
            } else if (!list.is_array() || list.size() != rules::MemberOffers::OFFER_COUNT) {
                fault = "not a list of " + std::to_string(rules::MemberOffers::OFFER_COUNT) + " offers";
            } else {
                std::vector<rules::MemberRecord> offers;
                for (const nlohmann::json& value : list) {
                    rules::MemberRecord offer = rules::MemberRecord::fromJson(value);
                    // An offer outside the limits would only be refused when bought.
                    if (!value.is_object() || !rules::MemberOffers::checkIsWithinLimits(offer)) {
                        fault = "an entry is not an offer";
                        break;
                    }
                    offers.push_back(std::move(offer));
                }
                if (fault.empty()) {
                    memberItemDataSet = std::move(offers);
                    return true;
                }
            }
        }
        warn("stored mercenary offers " + fault + "; four new offers are drawn");
    } catch (const std::exception& e) {
        corvaneengine::log::error(LOG_COMPONENT, std::string("stored mercenary offers not read: ") + e.what());
    }
    createMemberItemDataSet();
    return false;
}

// --- Kept nodes ---

void Marrowick::clearPlayerNodes() {
    // Taken out of the statics first: a node's remove must not find itself still kept.
    const NodePtr skeleton = std::exchange(playerSkeleton, nullptr);
    const std::optional<std::vector<NodePtr>> members = std::exchange(playerMembers, std::nullopt);
    if (skeleton) {
        skeleton->remove();
    }
    if (members) {
        for (const NodePtr& member : *members) {
            if (member) {
                member->remove();
            }
        }
    }
}
