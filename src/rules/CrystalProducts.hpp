#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

// One pack of crystals sold through the platform stores.
struct CrystalProduct {
    // The store's product id, the same on Android and iOS.
    std::string_view id;
    // Crystals the game server credits for one purchase.
    int crystal = 0;
    // The price the shop shows, the same in every language.
    std::string_view cost;

    // The pack's name in the shop: "Crystal x" followed by the crystals.
    std::string itemName() const;
};

// The crystal packs, in the shop's order: the shop shows them, the lobby
// registers their ids with the store, and the game server credits a verified
// purchase with the crystals of its product here, never with a figure the
// request names.
class CrystalProducts {
public:
    CrystalProducts() = delete;

    static constexpr std::array<CrystalProduct, 6> LIST = {{
        {"mrw_crystal_27", 27, "$2.99"},
        {"mrw_crystal_45", 45, "$4.99"},
        {"mrw_crystal_90", 90, "$9.99"},
        {"mrw_crystal_300", 300, "$29.99"},
        {"mrw_crystal_520", 520, "$49.99"},
        {"mrw_crystal_1100", 1100, "$99.99"},
    }};

    // The product of an id; none for an id outside the table.
    static std::optional<CrystalProduct> findById(std::string_view id);
    // Every product id, in table order.
    static std::vector<std::string> ids();
};

} // namespace rules
