/*
 * Holds the player's place on the tier ladder of a treasure hunt together with the hunt's
 * settings, and derives the score target, power and reward from the current tier. Validate tells
 * whether the data is complete enough to use, and ApplyProgress moves the tiers on afterwards. The
 * getters cope with missing tiers themselves.
 */
#include "progress/caves/TreasureHuntEncounterData.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"

namespace grix {

void TreasureHuntEncounterData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHuntProgressId, treasureHuntConfigId, lootUnitId, scoreItemIds, lootToScoreFactor,
                highScoreId, tier, highestTier, numLossesForTierDown, numTiersDecreasedWhenTierDown, tiers,
                highestClaimedTier);
}

bool TreasureHuntEncounterData::Validate() const {
    const struct {
        bool present;
        const char* message;
    } required[] = {
        {treasureHuntProgressId.has_value(), "TreasureHunt missing treasureHuntProgressId"},
        {highScoreId.has_value(), "TreasureHunt missing highScoreId"},
        {tiers.has_value(), "TreasureHunt missing tiers"},
        {lootUnitId.has_value(), "TreasureHunt missing lootUnitId"},
        {scoreItemIds.has_value(), "TreasureHunt missing scoreItemIds"},
        {treasureHuntConfigId.has_value(), "TreasureHunt missing treasureHuntConfigId"},
    };
    // Stops at the first missing field, so one call logs one problem at most. highestClaimedTier
    // is not in the list because being unset is valid: nothing has been claimed yet.
    for (const auto& field : required) {
        if (!field.present) {
            GrixLogger::LogError(field.message);
            return false;
        }
    }
    if (lootToScoreFactor != 1) {
        GrixLogger::LogError("TreasureHunt lootToScoreFactor: {}", lootToScoreFactor);
        return false;
    }
    if (numLossesForTierDown <= 0 || numTiersDecreasedWhenTierDown <= 0) {
        GrixLogger::LogError("TreasureHunt numLossesForTierDown: {}", numLossesForTierDown);
        return false;
    }
    return true;
}

const TreasureHuntTierDto* TreasureHuntEncounterData::GetCurrentTier() const {
    if (!tiers.has_value() || tiers->empty()) {
        return nullptr;
    }
    // A tier past the end uses the last entry: with 5 tiers, tier 7 reads index 4. A negative tier
    // gives null.
    const int index = std::min(tier, static_cast<int>(tiers->size()) - 1);
    return index >= 0 ? &(*tiers)[static_cast<size_t>(index)] : nullptr;
}

int TreasureHuntEncounterData::GetScoreTarget() const {
    const TreasureHuntTierDto* current = GetCurrentTier();
    return current != nullptr ? current->scoreTarget : 0;
}

int TreasureHuntEncounterData::GetEncounterPower() const {
    const TreasureHuntTierDto* current = GetCurrentTier();
    return current != nullptr ? current->encounterPower : 0;
}

bool TreasureHuntEncounterData::IsOnLastTier() const {
    const int numTiers = tiers.has_value() ? static_cast<int>(tiers->size()) : 0;
    // Without tiers this compares with -1, so tier 0 already counts as the last.
    return tier >= numTiers - 1;
}

const RewardConfigDto* TreasureHuntEncounterData::GetCurrentTierReward() const {
    const TreasureHuntTierDto* current = GetCurrentTier();
    // The reward belongs to a first arrival: at tier 3 with highestTier 3 and 2 claimed it is
    // offered, but not after 3 is claimed, nor after dropping back to tier 2. The pointer refers
    // into tiers and lasts only as long as that list is unchanged.
    if (current == nullptr || tier != highestTier) {
        return nullptr;
    }
    if (highestClaimedTier.has_value() && *highestClaimedTier >= tier) {
        return nullptr;
    }
    return current->firstTimeTierUpReward.has_value() ? &*current->firstTimeTierUpReward : nullptr;
}

void TreasureHuntEncounterData::ApplyProgress(const std::string& progressId, int newTier,
                                              [[maybe_unused]] int numConsecutiveLosses,
                                              std::optional<int> newHighestClaimedTier) {
    // Progress for another hunt is ignored, and an unset id matches no string.
    if (treasureHuntProgressId != progressId) {
        return;
    }
    tier = newTier;
    // The tier may go down, but the highest tier does not: moving from 4 to 2 keeps 4. The claimed
    // tier is simply replaced, even by an empty value.
    highestTier = std::max(newTier, highestTier);
    highestClaimedTier = newHighestClaimedTier;
}

}  // namespace grix
