#pragma once

#include "base/Enum.h"

namespace grix {

/// How rare an item, a creature or a game mode's track is.
GRIX_ENUM(Rarity, Poor, Common, Uncommon, Rare, Epic, Legendary, Mythical);

namespace RarityExtension {

/// The length of the content tables that are indexed by rarity.
inline constexpr int kNumIndices = 5;

/// The place in a table by rarity, from Common 0 to Mythical 4; -1 for Poor and Uncommon, which have none.
int FindIndex(Rarity rarity);

/// The same, but throws std::out_of_range for a rarity without a place.
int GetIndex(Rarity rarity);

/// One of the four values of the rarer rarities, or `other` for any other rarity.
template <class T>
T& ByRarity(Rarity rarity, T& rare, T& epic, T& legendary, T& mythical, T& other) {
    switch (rarity) {
        case Rarity::Rare:
            return rare;
        case Rarity::Epic:
            return epic;
        case Rarity::Legendary:
            return legendary;
        case Rarity::Mythical:
            return mythical;
        default:
            return other;
    }
}

}  // namespace RarityExtension

}  // namespace grix
