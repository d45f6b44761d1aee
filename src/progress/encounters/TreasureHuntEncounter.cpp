/*
 * Works out the gnome's drops, the tier numbers as text and the state expected after a battle. The
 * prediction starts from the encounter's tier and losing streak, moves copies of them by the
 * result and returns them in a new state. Of the encounter's own fields it may change
 * highestClaimedTier alone, which is why the earlier value is read first.
 */
#include "progress/encounters/TreasureHuntEncounter.h"

#include <fmt/format.h>

#include "base/Rounding.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/modes/TreasureHuntsConfig.h"

namespace grix {

TreasureHuntEncounter::TreasureHuntEncounter() : battleConfig(std::make_shared<TreasureHuntBattleConfig>()) {}

int TreasureHuntEncounter::GetGnomeDropsOnKill(int targetScore) {
    // The fraction is cut off: a target of 14 gives 2.8 and so 2 drops, a target of 4 none.
    constexpr float kGnomeShareOfTarget = 0.2f;
    return TruncateToInt(static_cast<float>(targetScore) * kGnomeShareOfTarget);
}

std::string TreasureHuntEncounter::GetGnomeLevel() const {
    return fmt::format("{}", static_cast<int64_t>(gnomeLevel) + 1);
}

std::string TreasureHuntEncounter::GetHighestGnomeLevel() const {
    return fmt::format("{}", static_cast<int64_t>(highestTier) + 1);
}

TreasureHuntStateDto TreasureHuntEncounter::PredictResponse(bool victory, const GameConfig& gameConfig) {
    int tier = gnomeLevel;
    int losses = numConsecutiveLosses;
    const std::optional<int> claimedBefore = highestClaimedTier;
    if (victory) {
        const TreasureHuntConfig* config = gameConfig.treasureHunts != nullptr
                                               ? gameConfig.treasureHunts->GetTreasureHuntConfig(treasureHuntConfigId)
                                               : nullptr;
        // Without a configuration the count is 0, so a victory keeps the tier.
        const int numTiers = config != nullptr ? static_cast<int>(config->tiers.size()) : 0;
        if (tier < numTiers - 1) {
            ++tier;
        }
        losses = 0;
        if (highestClaimedTier && tier >= *highestClaimedTier) {
            highestClaimedTier = tier;
        }
    } else {
        ++losses;
        // With three losses for a drop of two tiers, the third loss in a row at tier 1 stops at
        // tier 0 and starts a new streak.
        if (losses >= numLossesForTierDown) {
            tier = std::max(0, tier - numTiersDecreasedWhenTierDown);
            losses = 0;
        }
    }

    TreasureHuntStateDto state;
    state.treasureHuntProgressId = treasureHuntProgressId;
    state.tier = tier;
    state.highestTier = std::max(highestTier, tier);
    state.numConsecutiveLosses = losses;
    state.highestClaimedTier = claimedBefore.value_or(-1);
    return state;
}

}  // namespace grix
