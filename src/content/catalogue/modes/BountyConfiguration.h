#pragma once

#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/catalogue/LazyAssets.h"

namespace grix {

/// The enemy hero of a bounty.
struct BountyVillain : ZTContentAsset {
    std::string id;
    /// A term key.
    std::string title;
    LazyBlueprint portraitBlueprint;

    std::string GetTitle() const;

    void Describe(Archive& archive) override;
};

/// The designed side of the bounty mode.
struct BountyConfiguration : ZTContentAsset {
    std::vector<const BountyVillain*> bountyVillains;
    /// Term keys, by tier.
    std::vector<std::string> bountyTierNames;

    /// A tier without a name goes by its number.
    std::string GetTierName(int tier) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
