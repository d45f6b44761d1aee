#pragma once

#include <vector>

#include "content/ZTContentAsset.h"

namespace grix {

struct Item;

/// The runes of one unit rank, by rune slot.
struct UnitRankGems {
    std::vector<const Item*> gems;

    void Describe(Archive& archive);
};

/// The rune items of each unit rank, as designers set them.
struct RuneTable : ZTContentAsset {
    /// By unit rank.
    std::vector<UnitRankGems> ranks;

    /// The rank's runes; an empty list for a rank outside the table.
    const std::vector<const Item*>& GetRunesInCurrentRank(int rank) const;
    /// Null for a rank or slot outside the table.
    const Item* GetRune(int rank, int runeSlot) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
