#pragma once

#include <vector>

#include "content/GameMode.h"
#include "content/items/ItemType.h"

namespace grix {

class Archive;
struct Recipe;

struct SpellStatsConfig {
    int manaCost = 0;
    int spellPowerPercent = 0;
    int evolve = 0;

    void Describe(Archive& archive);
};

struct SpellLevelConfig {
    int minAttunementLevel = 0;
    const Recipe* activationRecipe = nullptr;
    const Recipe* upgradeRecipe = nullptr;
    int upgradeAttunementXpGain = 0;
    int usageAttunementXpGain = 0;
    SpellStatsConfig stats;
};

/// The part of an item that makes it a spell of the hero's.
struct HeroSpellConfig {
    SpellSlotType slotType = SpellSlotType::Moon;
    std::vector<GameMode> availableGameModes;
    int maxOwnedActivations = 0;
    /// 0 for a spell that is never used up.
    int consumptionAmount = 0;
    std::vector<SpellLevelConfig> levels;

    int GetMaxSpellLevel() const;
    /// The last level for one past the end; null for a negative level or a spell without levels.
    const SpellLevelConfig* GetSpellLevelConfig(int level) const;
    bool CanBeUsedInGameMode(GameMode gameMode) const;
    bool HasInfiniteAmount() const { return consumptionAmount == 0; }
};

}  // namespace grix
