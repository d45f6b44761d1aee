#pragma once

#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/catalogue/LazyAssets.h"
#include "content/catalogue/Unlocks.h"

namespace grix {

class GameConfig;
struct Chest;

/// A feature that the level-up screen announces.
struct PlayerLevelUnlockData {
    bool enabled = false;
    /// Also shown on the game-modes screen.
    bool showInGms = true;
    LazySprite icon;
    /// Term keys.
    std::string popupText;
    std::string mainHeader;
    std::string header;
    std::string description;
    /// The content property that holds the hero level. When set, it replaces the level of `unlockCriteria`.
    std::string heroLevelFromGameConfigProperty;
    SimpleLock unlockCriteria;
    const Chest* chest = nullptr;

    std::string GetPopupText() const;
    std::string GetMainHeader() const;
    std::string GetHeader() const;
    std::string GetDescription() const;

    void Describe(Archive& archive);
};

/// What unlocks at which hero level.
struct PlayerLevelUnlockDataTable : ZTContentAsset {
    std::vector<PlayerLevelUnlockData> playerLevelUnlocks;
    int lastUnlockLevel = 0;

    /// The first entry that opens at this level, by its own level or by that of its location; else null.
    const PlayerLevelUnlockData* GetPlayerLevelUnlockDataAtLevel(int levelAfter, const GameConfig& gameConfig) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
