#include "rules/MemberOffers.hpp"

#include "rules/SkinTables.hpp"

namespace rules {

namespace {

constexpr const char* SKILL_TYPES[] = {"Active", "Buff", "Passive"};

int tableSize(std::string_view part) { return static_cast<int>(SkinTables::getSkinInfos(part).size()); }

bool checkIsBetween(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }

} // namespace

MemberRecord MemberOffers::createRandomMemberData(std::span<const NameEntry> names, Random& random)
{
    const std::string skillType = SKILL_TYPES[random.next(3)];
    const std::span<const NameEntry> pool = names.empty() ? std::span<const NameEntry>(&DEFAULT_NAME_ENTRY, 1) : names;
    const NameEntry& entry = pool[static_cast<std::size_t>(random.next(static_cast<int>(pool.size())))];

    MemberRecord offer;
    offer.skeletonId = -1;
    offer.id = -1;
    offer.name = entry.name;
    offer.nameLanguage = entry.language;
    offer.exp = 0;
    offer.level = MIN_LEVEL + random.next(MAX_LEVEL - MIN_LEVEL + 1);
    offer.attackLevelPerLevel = MIN_FACTOR + random.next(MAX_FACTOR - MIN_FACTOR + 1);
    offer.defenceLevelPerLevel = MIN_FACTOR + random.next(MAX_FACTOR - MIN_FACTOR + 1);
    offer.hpLevelPerLevel = MIN_FACTOR + random.next(MAX_FACTOR - MIN_FACTOR + 1);
    offer.killCount = 0;
    offer.skin.head = random.next(tableSize("head"));
    offer.skin.body = random.next(tableSize("body"));
    offer.skin.weapon = random.next(tableSize("weapon"));
    offer.skin.shield = random.next(tableSize("shield"));
    offer.skillType = skillType;
    // Keys start at 1 for every type: a key of 0 would name no skill at all.
    if (skillType == "Passive") {
        offer.skillKey = MIN_PASSIVE_SKILL_KEY + random.next(MAX_PASSIVE_SKILL_KEY - MIN_PASSIVE_SKILL_KEY + 1);
    } else {
        offer.skillKey = MIN_SKILL_KEY + random.next(MAX_SKILL_KEY - MIN_SKILL_KEY + 1);
    }
    return offer;
}

std::vector<MemberRecord> MemberOffers::createMemberItemDataSet(std::span<const NameEntry> names, Random& random)
{
    std::vector<MemberRecord> offers;
    offers.reserve(OFFER_COUNT);
    for (int i = 0; i < OFFER_COUNT; ++i) {
        offers.push_back(createRandomMemberData(names, random));
    }
    return offers;
}

std::optional<std::string> MemberOffers::findLimitBreach(const MemberRecord& offer)
{
    if (offer.skeletonId != -1 || offer.id != -1) {
        return "skeletonId and id must be -1";
    }
    if (offer.exp != 0 || offer.killCount != 0) {
        return "exp and killCount must be 0";
    }
    if (!checkIsBetween(offer.level, MIN_LEVEL, MAX_LEVEL)) {
        return "level outside " + std::to_string(MIN_LEVEL) + ".." + std::to_string(MAX_LEVEL);
    }
    for (const int factor : {offer.attackLevelPerLevel, offer.defenceLevelPerLevel, offer.hpLevelPerLevel}) {
        if (!checkIsBetween(factor, MIN_FACTOR, MAX_FACTOR)) {
            return "per-level factor outside " + std::to_string(MIN_FACTOR) + ".." + std::to_string(MAX_FACTOR);
        }
    }
    if (!offer.skin.checkIsInTables()) {
        return "skin index outside its table";
    }
    if (offer.name.empty()) {
        return "name must not be empty";
    }
    if (offer.skillType == "Passive") {
        if (!checkIsBetween(offer.skillKey, MIN_PASSIVE_SKILL_KEY, MAX_PASSIVE_SKILL_KEY)) {
            return "passive skill key outside " + std::to_string(MIN_PASSIVE_SKILL_KEY) + ".." +
                   std::to_string(MAX_PASSIVE_SKILL_KEY);
        }
    } else if (offer.skillType == "Active" || offer.skillType == "Buff") {
        if (!checkIsBetween(offer.skillKey, MIN_SKILL_KEY, MAX_SKILL_KEY)) {
            return "skill key outside " + std::to_string(MIN_SKILL_KEY) + ".." + std::to_string(MAX_SKILL_KEY);
        }
    } else {
        return "skill type is not Active, Buff or Passive";
    }
    return std::nullopt;
}

std::int64_t MemberOffers::calculateMemberPrice(const MemberRecord& memberData)
{
    const std::int64_t factors =
        std::int64_t{memberData.attackLevelPerLevel} * memberData.defenceLevelPerLevel * memberData.hpLevelPerLevel;
    const std::int64_t skinSum =
        std::int64_t{memberData.skin.head} + memberData.skin.body + memberData.skin.weapon + memberData.skin.shield;
    return std::int64_t{memberData.level} * 10 + factors * 10 + skinSum;
}

} // namespace rules
