#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/modes/CrusadeLevelConfig.h"
#include "content/schedules/CooldownConfig.h"
#include "content/world/LockConfig.h"

namespace grix {

struct LockConfigDto;
struct Product;
struct Reward;

struct CrusadeEncounterConfig {
    const CrusadeLevelConfig* crusadeLevel = nullptr;
    int power = 0;
    Rarity rarity = Rarity::Poor;
    std::shared_ptr<const Reward> reward;
};

struct CrusadeSetConfig {
    std::shared_ptr<const Reward> reward;
    std::vector<CrusadeEncounterConfig> encounters;

    /// Logs a miss.
    const CrusadeEncounterConfig* GetEncounter(int encounterIndex) const;
};

/// Lookups outside the lists give null.
struct CrusadeTierConfig {
    std::vector<CrusadeSetConfig> sets;

    /// The most units that can be sacrificed, and so held prisoner, within the tier.
    int maxUnits = 0;

    const CrusadeSetConfig* GetSet(int setIndex) const;
    const CrusadeSetConfig* GetLastSet() const;
    int GetNumEncounters() const;

    /// The index counts through all sets of the tier.
    const CrusadeEncounterConfig* GetEncounter(int index) const;
};

/// One crusade: tiers of sets of encounters. Owned by the content load.
struct CrusadeConfig {
    std::string crusadeProgressId;
    std::optional<LockConfig> availabilityLock;
    std::vector<CrusadeTierConfig> tiers;
    CooldownConfig startCrusadeCooldown;
    CooldownConfig startEncounterCooldown;
    CooldownConfig startEncounterLockCooldown;
    std::shared_ptr<const SchedulerConfig> startEncounterCooldownResetScheduler;
    const ItemConfig* spinItem = nullptr;
    const ItemConfig* creatureBoxItem = nullptr;
    const ItemConfig* currencyItem = nullptr;
    std::shared_ptr<const Product> extraCreatureBoxProduct;
    std::shared_ptr<const Product> hpRefillProduct;
    std::shared_ptr<const Product> endGamePurchaseProduct;
    std::shared_ptr<const Product> extraRewardProduct;
    std::shared_ptr<const Product> startEncounterProduct;
    Rarity rarity = Rarity::Poor;

    /// Kept until `availabilityLock` is resolved.
    std::shared_ptr<const LockConfigDto> availabilityLockDto;

    // Null outside the lists.
    const CrusadeTierConfig* GetTier(int tierIndex) const;
    const CrusadeSetConfig* GetSet(int tierIndex, int setIndex) const;
};

/// How the sacrificer grows with the power of the encounter.
struct CrusadeSacrificerConfig {
    float sacrificerLevelOffset = 0;
    float sacrificerLevelPowerFactor = 0;
    int sacrificerHpBase = 0;
    int sacrificerHpIncreaseHundredths = 0;

    int GetSacrificerLevelFromPower(int power) const;
    int GetSacrificerHp(int level) const;
    int GetSacrificerHpFromPower(int power) const;
};

/// What drops during a crusade battle.
struct CrusadeIngameLootConfig {
    int crusadeLootChanceGeneric = 0;
    int crusadeLootChanceUrns = 0;
    int crusadeLootAmountSmallUrn = 0;
    int crusadeLootAmountMediumUrn = 0;
    int crusadeLootAmountLargeUrn = 0;
    int crusadeLootSacrificerHit = 0;
    int crusadeLootBossHit = 0;
};

/// The crusade mode, owned by the GameConfig.
struct CrusadesConfig {
    /// By progress id.
    OrderedMap<std::string, const CrusadeConfig*> crusades;
    CooldownConfig startEncounterCooldown;
    std::shared_ptr<const SchedulerConfig> startEncounterCooldownResetScheduler;

    /// One table of chances per number of spins made.
    std::vector<std::vector<int>> spinChances;

    OrderedMap<std::string, const CrusadeLevelConfig*> crusadeLevels;
    CrusadeSacrificerConfig sacrificerConfig;
    CrusadeIngameLootConfig ingameLootConfig;
    bool noLootOnFail = false;

    /// Logs a miss.
    const CrusadeConfig* GetCrusade(const std::string& crusadeProgressId) const;
    std::vector<const CrusadeConfig*> GetCrusades(bool increasingRarity) const;

    /// Spins beyond the table use its last row.
    std::vector<int> GetSpinTable(int spin) const;
    int GetSacrificerHpFromPower(int power) const;
};

}  // namespace grix
