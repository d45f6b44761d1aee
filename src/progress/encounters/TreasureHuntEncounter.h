#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messages/config/GameModesConfigDto.h"
#include "messages/state/GameModeStateDtos.h"

namespace grix {

class GameConfig;
struct ItemConfig;
struct TreasureHuntBattleConfig;

/// The treasure hunt's part of an Encounter: the gnome's tier, its tiers, and how a loss lowers it.
struct TreasureHuntEncounter {
    /// With a battle configuration of its own.
    TreasureHuntEncounter();

    /// The loot pieces that the treasure gnome drops when it is killed.
    static int GetGnomeDropsOnKill(int targetScore);

    // As the screens number tiers, from 1.
    std::string GetGnomeLevel() const;
    std::string GetHighestGnomeLevel() const;

    /// The state that the server will answer with after the battle. A victory that reaches the highest claimed tier
    /// raises this encounter's own, while the answer keeps the earlier one (-1 for none).
    TreasureHuntStateDto PredictResponse(bool victory, const GameConfig& gameConfig);

    const ItemConfig* scoreItem = nullptr;
    /// The current tier's index.
    int gnomeLevel = 0;
    int loseAfterTurns = 0;
    int highestTier = 0;
    int highestScore = 0;
    std::string treasureHuntProgressId;
    std::string treasureHuntConfigId;
    std::vector<TreasureHuntTierDto> tiers;
    std::string highScoreId;
    int numConsecutiveLosses = 0;
    int numLossesForTierDown = 0;
    int numTiersDecreasedWhenTierDown = 0;
    std::optional<int> highestClaimedTier;
    std::shared_ptr<TreasureHuntBattleConfig> battleConfig;
};

}  // namespace grix
