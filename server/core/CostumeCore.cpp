/*
 * Sells costume items, raises their levels and saves which ones are worn, all as work handed to
 * GrowthChange::run. The work looks the item up in the shared tables, compares the claimed price,
 * reads what the skeleton owns, and only then debits and writes. A failed require at any step
 * throws, so a debit made before a failed write is rolled back with it.
 */
#include "server/core/CostumeCore.hpp"

#include <limits>
#include <string_view>

#include "rules/Formulas.hpp"
#include "rules/SkinTables.hpp"

namespace server {

namespace {

// A claim in the wrong currency, or in both, is refused. For an item of 500 gold, gold 500 with no
// crystal matches, but crystal 0 beside it does not, since a set value counts as a claim even when
// it is 0.
bool checkIsClaimOf(const rules::SkinInfo& info, const CostumeCore::Price& claimed)
{
    if (info.checkIsGoldPriced()) {
        return claimed.gold == std::int64_t{*info.gold} && !claimed.crystal;
    }
    // An item without a crystal price counts as 0 crystals, and the claim must then say 0: an
    // unset optional equals no number.
    return claimed.crystal == std::int64_t{info.crystal.value_or(0)} && !claimed.gold;
}

} // namespace

GrowthChange::Result<rules::SkinItemRecord> CostumeCore::buyItem(std::int64_t id, const std::string& secureKey,
                                                                 const std::string& part, int index,
                                                                 const Price& claimed)
{
    return GrowthChange::run<rules::SkinItemRecord>(services_, "buyItem", id, secureKey, [&](GrowthChange& change) {
        const rules::SkinInfo* info = rules::SkinTables::find(part, index);
        GrowthChange::require(info != nullptr, "no such item");
        GrowthChange::require(checkIsClaimOf(*info, claimed), "claimed price is not the table's");
        const auto items = change.session.skeletons().skinItems(id);
        GrowthChange::require(rules::Formulas::getSkinItemLevel(items, part, index) == 0, "item owned already");
        if (info->checkIsGoldPriced()) {
            change.debitGold(info->price());
        } else {
            change.debitCrystal(info->price());
        }
        const rules::SkinItemRecord item{part, index, 1};
        // The debit has already happened here. Refusing on a false answer is what gives the price
        // back when the item could not be added.
        GrowthChange::require(change.session.growth().addSkinItem(id, item), "item bought meanwhile");
        return item;
    });
}

GrowthChange::Result<int> CostumeCore::itemLevelUp(std::int64_t id, const std::string& secureKey,
                                                   const std::string& part, int index, std::int64_t claimedGoldPerLevel)
{
    // A setting of 0 or less means no cap. The largest int stands in for it, so the check below
    // still keeps level + 1 from overflowing.
    const int cap =
        services_.settings.costumeLevelCap > 0 ? services_.settings.costumeLevelCap : std::numeric_limits<int>::max();
    return GrowthChange::run<int>(services_, "itemLevelUp", id, secureKey, [&](GrowthChange& change) {
        const rules::SkinInfo* info = rules::SkinTables::find(part, index);
        GrowthChange::require(info != nullptr, "no such item");
        GrowthChange::require(claimedGoldPerLevel == info->goldPerLevel, "claimed price step is not the table's");
        const auto items = change.session.skeletons().skinItems(id);
        const int level = rules::Formulas::getSkinItemLevel(items, part, index);
        GrowthChange::require(level >= 1, "item not owned");
        GrowthChange::require(level < cap, "item at the level cap");
        // The price follows the level before the raise: with a step of 100, going from level 3 to
        // 4 costs 300.
        change.debitGold(info->levelUpGold(level));
        // The level the price was based on goes with the raise, and a false answer undoes the
        // debit.
        GrowthChange::require(change.session.growth().raiseSkinItemLevel(id, part, index, level),
                              "item level changed meanwhile");
        return level + 1;
    });
}

GrowthChange::Result<rules::SkeletonRecord> CostumeCore::saveSkin(std::int64_t id, const std::string& secureKey,
                                                                  const rules::SkinSelection& skin)
{
    return GrowthChange::run<rules::SkeletonRecord>(services_, "saveSkin", id, secureKey, [&](GrowthChange& change) {
        // This has to come before the loop, which dereferences indexOf without a check of its own.
        GrowthChange::require(skin.checkIsInTables(), "no such item");
        const auto items = change.session.skeletons().skinItems(id);
        // One part that is not owned refuses the whole costume, and nothing is saved.
        for (const std::string_view part : {"head", "body", "weapon", "shield"}) {
            GrowthChange::require(rules::Formulas::getSkinItemLevel(items, part, *skin.indexOf(part)) >= 1,
                                  "a worn item is not owned");
        }
        change.session.growth().saveSkin(id, skin, change.nowMs);
        return change.record();
    });
}

} // namespace server
