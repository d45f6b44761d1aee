#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/config/GameModesConfigDto.h"

namespace grix {

/// The rules and ladder of a treasure hunt as the server sent them with one live-event encounter, with the player's
/// tier applied. Saved inside that encounter.
struct TreasureHuntEncounterData {
    std::optional<std::string> treasureHuntProgressId;
    std::optional<std::string> treasureHuntConfigId;
    std::optional<std::string> lootUnitId;
    std::optional<std::vector<std::string>> scoreItemIds;
    /// Score per collected item; a valid hunt has 1.
    int lootToScoreFactor = 0;
    std::optional<std::string> highScoreId;
    int tier = 0;
    int highestTier = 0;
    int numLossesForTierDown = 0;
    int numTiersDecreasedWhenTierDown = 0;
    std::optional<std::vector<TreasureHuntTierDto>> tiers;
    /// The highest tier whose first-time reward was claimed.
    std::optional<int> highestClaimedTier;

    void Describe(Archive& archive);

    /// Logs the first fault that it finds.
    bool Validate() const;

    /// Clamped to the last tier; null without tiers.
    const TreasureHuntTierDto* GetCurrentTier() const;
    int GetScoreTarget() const;
    int GetEncounterPower() const;
    bool IsOnLastTier() const;
    /// Only the first time that the current tier is reached.
    const RewardConfigDto* GetCurrentTierReward() const;

    /// The losses in a row are kept by the hunts' record, not here.
    void ApplyProgress(const std::string& progressId, int newTier, int numConsecutiveLosses,
                       std::optional<int> newHighestClaimedTier);
};

}  // namespace grix
