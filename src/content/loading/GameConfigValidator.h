#pragma once

namespace grix {

class GameConfig;

/// A designers' check of loaded content: every creature that a player can collect drops from the core shard loot
/// nodes of its rarity. It only logs; nothing in the running game calls it.
class GameConfigValidator {
public:
    explicit GameConfigValidator(const GameConfig& gameConfig) : gameConfig(gameConfig) {}

    static void Validate(const GameConfig& gameConfig);
    void Validate() const;

    void ValidateAllCreaturesDroppedInCoreLootNodes() const;

private:
    const GameConfig& gameConfig;
};

}  // namespace grix
