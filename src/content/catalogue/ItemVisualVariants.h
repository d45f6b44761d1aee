#pragma once

#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "engine/math/Color.h"

namespace grix {

struct ItemVisualVariant {
    static constexpr Color DefaultColor = Color::White();

    Color gearColor = DefaultColor;
    Color iconColor = DefaultColor;

    void Describe(Archive& archive);
};

/// The colours in which a piece of gear comes, by variant index.
struct ItemVisualVariants : ZTContentAsset {
    std::string id;
    std::vector<ItemVisualVariant> variants;

    // White for an index outside the list.
    Color GetIconColor(int variantIndex) const;
    Color GetGearColor(int variantIndex) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
