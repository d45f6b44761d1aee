/*
 * Finds bounties and their sets, and derives the power range of a set and the set boundaries
 * between tiers.
 */
#include "content/modes/BountiesConfig.h"

#include <algorithm>
#include <limits>

#include "content/modes/SortByRarity.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {

void BountySetConfig::GetMinMaxPower(int& minPower, int& maxPower) const {
    // Starting from the largest int lets the first encounter set the minimum: powers 30 and 50
    // give 30 and 50.
    minPower = std::numeric_limits<int>::max();
    maxPower = 0;
    for (const BountyEncounterConfig& encounter : encounters) {
        minPower = std::min(minPower, encounter.power);
        maxPower = std::max(maxPower, encounter.power);
    }
}

const BountySetConfig* BountyConfig::GetBountySet(int tierIndex, int setIndex) const {
    const BountyTierConfig* tier = FindAt(tiers, tierIndex);
    return tier != nullptr ? FindAt(tier->sets, setIndex) : nullptr;
}

std::vector<int> BountyConfig::GetTierThresholds() const {
    std::vector<int> thresholds = {0};
    for (const BountyTierConfig& tier : tiers) {
        // Each entry adds a tier's set count to the one before. Tiers of 3 and 2 sets give 0, 3,
        // 5, so tier 1 covers the global indexes from 3 up to but excluding 5.
        thresholds.push_back(thresholds.back() + static_cast<int>(tier.sets.size()));
    }
    return thresholds;
}

const BountyConfig* BountiesConfig::GetBounty(const std::string& bountyProgressId) const {
    const BountyConfig* bounty = bounties.GetOr(bountyProgressId);
    if (bounty == nullptr) {
        ZTLogger::LogError("Failed to get bounty config: {}", bountyProgressId);
    }
    return bounty;
}

std::vector<const BountyConfig*> BountiesConfig::GetBounties(bool increasingRarity) const {
    return SortByRarity(bounties, increasingRarity);
}

}  // namespace grix
