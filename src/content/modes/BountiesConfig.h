#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "content/world/LockConfig.h"

namespace grix {

struct LockConfigDto;
struct Product;
struct Reward;

struct BountyEncounterConfig {
    std::shared_ptr<const Reward> reward;
    int power = 0;
};

struct BountySetConfig {
    /// Counted across all tiers.
    int globalSetIndex = 0;
    std::vector<BountyEncounterConfig> encounters;
    std::shared_ptr<const Reward> reward;

    /// The certain items of the set's and its encounters' rewards together.
    std::vector<ItemAmountConfig> totalSetReward;

    /// Without encounters, the largest int and 0.
    void GetMinMaxPower(int& minPower, int& maxPower) const;
};

struct BountyTierConfig {
    std::vector<BountySetConfig> sets;
};

/// One bounty: tiers of sets of encounters. Owned by the content load.
struct BountyConfig {
    std::string bountyProgressId;
    Rarity rarity = Rarity::Poor;
    std::optional<LockConfig> availabilityLock;
    std::vector<BountyTierConfig> tiers;
    int numSets = 0;
    std::shared_ptr<const Product> startEncounterProduct;

    /// Kept until `availabilityLock` is resolved.
    std::shared_ptr<const LockConfigDto> availabilityLockDto;

    /// Null outside the lists.
    const BountySetConfig* GetBountySet(int tierIndex, int setIndex) const;

    /// The global index of each tier's first set, then the number of all sets.
    std::vector<int> GetTierThresholds() const;
};

/// The bounty mode, owned by the GameConfig.
struct BountiesConfig {
    /// By progress id.
    OrderedMap<std::string, const BountyConfig*> bounties;

    /// Logs a miss.
    const BountyConfig* GetBounty(const std::string& bountyProgressId) const;
    std::vector<const BountyConfig*> GetBounties(bool increasingRarity) const;
};

}  // namespace grix
