/*
 * Gives a costume row three views: single values by string key, a stat bonus computed for an item
 * level, and a JSON object with the same key names.
 */
#include "rules/SkinInfo.hpp"

namespace rules {

std::optional<int> SkinInfo::get(std::string_view key) const
{
    if (key == "attack") return attack;
    if (key == "defence") return defence;
    if (key == "hp") return hp;
    // Gold and crystal are optionals already, so a currency that is not set comes back empty, just
    // like an unknown key.
    if (key == "gold") return gold;
    if (key == "crystal") return crystal;
    if (key == "attackPerLevel") return attackPerLevel;
    if (key == "defencePerLevel") return defencePerLevel;
    if (key == "hpPerLevel") return hpPerLevel;
    if (key == "goldPerLevel") return goldPerLevel;
    return std::nullopt;
}

std::int64_t SkinInfo::bonusAtLevel(std::string_view stat, int level) const
{
    int base = 0;
    int step = 0;
    if (stat == "attack") {
        base = attack;
        step = attackPerLevel;
    } else if (stat == "defence") {
        base = defence;
        step = defencePerLevel;
    } else if (stat == "hp") {
        base = hp;
        step = hpPerLevel;
    } else {
        return 0;
    }
    // Widening before the arithmetic avoids int overflow; attack 4 with step 3 at level 5 gives 4
    // + 3 * 4 = 16.
    return std::int64_t{base} + std::int64_t{step} * (std::int64_t{level} - 1);
}

nlohmann::json SkinInfo::toJson() const
{
    nlohmann::json row = nlohmann::json::object();
    row["attack"] = attack;
    row["defence"] = defence;
    row["hp"] = hp;
    // Tests presence, not amount, so a price of 0 gold is still written.
    if (gold) {
        row["gold"] = *gold;
    } else if (crystal) {
        row["crystal"] = *crystal;
    }
    row["attackPerLevel"] = attackPerLevel;
    row["defencePerLevel"] = defencePerLevel;
    row["hpPerLevel"] = hpPerLevel;
    row["goldPerLevel"] = goldPerLevel;
    return row;
}

} // namespace rules
