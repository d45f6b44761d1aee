/*
 * Turns a rarity into its table index; GetIndex relies on FindIndex and makes its -1 an exception.
 */
#include "content/Rarity.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace grix {

int RarityExtension::FindIndex(Rarity rarity) {
    // The order here is the table order, so Epic, in third place, gives 2.
    constexpr std::array kIndexed = {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythical};
    const auto found = std::ranges::find(kIndexed, rarity);
    return found == kIndexed.end() ? -1 : static_cast<int>(found - kIndexed.begin());
}

int RarityExtension::GetIndex(Rarity rarity) {
    const int index = FindIndex(rarity);
    if (index < 0) {
        throw std::out_of_range(fmt::format("rarity: {} has no index", rarity));
    }
    return index;
}

}  // namespace grix
