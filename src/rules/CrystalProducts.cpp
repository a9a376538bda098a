/*
 * Looks packs up by walking LIST in order; findById hands back a copy of the entry, whose text
 * views point at string literals and so stay valid.
 */
#include "rules/CrystalProducts.hpp"

namespace rules {

std::string CrystalProduct::itemName() const { return "Crystal x" + std::to_string(crystal); }

std::optional<CrystalProduct> CrystalProducts::findById(std::string_view id)
{
    for (const CrystalProduct& product : LIST) {
        if (product.id == id) {
            return product;
        }
    }
    return std::nullopt;
}

std::vector<std::string> CrystalProducts::ids()
{
    std::vector<std::string> out;
    for (const CrystalProduct& product : LIST) {
        out.emplace_back(product.id);
    }
    return out;
}

} // namespace rules
