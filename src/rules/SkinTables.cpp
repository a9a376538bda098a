/*
 * Looks up costume rows by slot name and index, and builds the message key for a skin's name.
 */
#include "rules/SkinTables.hpp"

#include <cctype>

namespace rules {

std::span<const SkinInfo> SkinTables::getSkinInfos(std::string_view slot)
{
    if (slot == "head") return HEAD_SKIN_INFOS;
    if (slot == "body") return BODY_SKIN_INFOS;
    if (slot == "weapon") return WEAPON_SKIN_INFOS;
    if (slot == "shield") return SHIELD_SKIN_INFOS;
    // The empty span has size 0, which makes find return null for every index of an unknown slot.
    return {};
}

const SkinInfo* SkinTables::find(std::string_view slot, int index)
{
    const std::span<const SkinInfo> table = getSkinInfos(slot);
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        return nullptr;
    }
    return &table[static_cast<std::size_t>(index)];
}

std::string SkinTables::nameKey(std::string_view slot, int index)
{
    std::string key = "SKIN_NAME_";
    for (const char c : slot) {
        // toupper is undefined for most negative values, so the char goes through unsigned char
        // first.
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key + "_" + std::to_string(index + 1);
}

} // namespace rules
