#include "rules/Quests.hpp"

#include <algorithm>

namespace rules {

const QuestType* Quests::find(std::string_view type)
{
    for (const QuestType& row : TYPES) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

int Quests::getRandomQuestAmount(std::string_view type, Random& random)
{
    const QuestType* row = find(type);
    return row ? row->minAmount + random.next(row->amountRange) : -1;
}

std::int64_t Quests::getQuestRewardGold(std::string_view type, std::int64_t amount)
{
    const QuestType* row = find(type);
    return row ? amount * row->rewardGoldPerAmount : -1;
}

std::vector<QuestTarget> Quests::findPaying(std::int64_t rewardGold)
{
    std::vector<QuestTarget> paying;
    for (const QuestType& row : TYPES) {
        if (rewardGold % row.rewardGoldPerAmount != 0) {
            continue;
        }
        const std::int64_t amount = rewardGold / row.rewardGoldPerAmount;
        if (amount >= row.minAmount && amount < std::int64_t{row.minAmount} + row.amountRange) {
            paying.push_back({row.type, static_cast<int>(amount)});
        }
    }
    return paying;
}

std::string Quests::getRandomQuestType(std::span<const std::string> currentTypes, Random& random)
{
    const auto isTaken = [&](std::string_view type) {
        return std::find(currentTypes.begin(), currentTypes.end(), type) != currentTypes.end();
    };
    if (std::all_of(TYPES.begin(), TYPES.end(), [&](const QuestType& row) { return isTaken(row.type); })) {
        return {};
    }
    while (true) {
        const std::string_view drawn =
            TYPES[static_cast<std::size_t>(random.next(static_cast<int>(TYPES.size())))].type;
        if (!isTaken(drawn)) {
            return std::string(drawn);
        }
    }
}

} // namespace rules
