#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace rules {

// One row of a costume table: a skin's price, its bonuses at item level 1 and
// what each further item level adds. Read as a string map through get(), with
// the keys "attack", "defence", "hp", "gold" or "crystal", "attackPerLevel",
// "defencePerLevel", "hpPerLevel" and "goldPerLevel". Negative bonuses are
// trade-offs, not errors.
struct SkinInfo {
    // The "en" text of the skin's name key.
    std::string_view englishName;
    // Purchase price; exactly one of gold and crystal is set and names the currency.
    std::optional<int> gold;
    std::optional<int> crystal;
    int attack = 0;
    int defence = 0;
    int hp = 0;
    int attackPerLevel = 0;
    int defencePerLevel = 0;
    int hpPerLevel = 0;
    // Raising an owned item from level L to L + 1 costs goldPerLevel x L gold.
    int goldPerLevel = 0;

    // The value under a map key; empty for "gold"/"crystal" when the other
    // currency prices the skin, and for any key a row does not have.
    std::optional<int> get(std::string_view key) const;
    // The price is in gold ("gold" is tested first, as every reader does).
    bool checkIsGoldPriced() const { return gold.has_value(); }
    // The price in its currency.
    int price() const { return gold ? *gold : crystal.value_or(0); }
    // Bonus of stat ("attack", "defence" or "hp") of an owned item at item
    // level L >= 1: base + per-level step x (L - 1). 0 for another stat name.
    std::int64_t bonusAtLevel(std::string_view stat, int level) const;
    // Gold to raise an owned item from level L to L + 1.
    std::int64_t levelUpGold(int level) const { return std::int64_t{goldPerLevel} * level; }
    // The row as a string map (the currency that is absent is left out).
    nlohmann::json toJson() const;
};

} // namespace rules
