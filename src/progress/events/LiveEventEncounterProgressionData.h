#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/loot/ClaimableReward.h"
#include "content/units/UnitModifierConfig.h"
#include "content/world/LockConfig.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/caves/TreasureHuntEncounterData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventType.h"

namespace grix {

class UserProgressionData;
struct Level;
struct LiveEventProgressionData;
struct LocationConfig;
struct Product;
struct Reward;
struct UnitLootNodeOverrides;

/// One fight that a live event offers: a boss of the arena, a rainbow, vanilla, treasure-hunt or bounty fight, a
/// festival boss. Saved inside its event, whose list index is its encounter index; shared with the container's cache
/// of encounters by id.
struct LiveEventEncounterProgressionData {
    LiveEventEncounterType encounterType = LiveEventEncounterType::Rainbow;
    std::string levelId;
    std::string encounterId;
    std::string lineupId;
    /// The look of the pre- and post-game menus.
    std::string prePostGameVisualOverrideId;
    /// Enemy hit points carry over from one fight to the next.
    bool persistentHp = false;
    std::vector<LineupFilterConfigDto> lineupRestrictions;
    std::vector<FilterConfigDto> equippedSpellsFilters;
    /// Once, for the first win.
    std::optional<ClaimableReward> completeEncounterReward;
    std::optional<RewardConfigDto> rewardConfig;
    bool noLootOnFail = false;
    bool allowOnlyOneWin = false;
    /// 0 or less: that of the location's first encounter.
    int enemyHp = 0;
    int currentEnemyHp = 0;
    /// In one boss-arena fight.
    int highestDamageDealt = 0;
    int power = 0;
    /// Below 0: that of the location's first encounter.
    int enemyLevel = 0;
    int energyCost = 0;
    /// The team power from which the fight can be won without playing it.
    std::optional<int> autoWinPower;
    int autoWinScore = 0;
    int numStarted = 0;
    int numCompleted = 0;
    std::vector<std::string> unitModifierIds;
    std::optional<BountyLiveEventEncounterConfigDto> bounty;
    std::string encounterName;
    int scalePercentPerTurn = 0;
    std::optional<TreasureHuntEncounterData> treasureHunt;
    std::optional<MaxLootConfigDto> maxLoot;
    std::optional<EncounterOverridesConfigDto> encounterOverrides;
    Rarity rarity = Rarity::Common;
    std::vector<std::string> scorePoolIds;
    std::string scorePoolContributorId;
    std::optional<FestivalEventEncounterData> festivalEventEncounterData;
    std::optional<LockConfigDto> availabilityLock;
    /// The token that pays for a start.
    std::string startEncounterProductId;
    std::string playPassProductId;
    /// One of these must have been won first.
    std::vector<int> requiredCompletedEncounters;

    // Bound by the live events container; not saved.
    int encounterIndex = 0;
    std::weak_ptr<LiveEventProgressionData> ownerLiveEvent;
    const Level* level = nullptr;
    std::shared_ptr<const Reward> reward;
    std::optional<LineupFiltersConfig> lineupRestrictionsCache;
    std::vector<UnitModifierConfig> unitModifiersCache;
    std::shared_ptr<const UnitLootNodeOverrides> unitLootNodeOverridesCache;
    std::shared_ptr<const Product> startEncounterProductCache;
    std::shared_ptr<const Product> playPassProductCache;
    std::optional<LockConfig> availabilityLockConfig;

    void Describe(Archive& archive);

    bool IsUnlocked(const UserProgressionData& userProgressionData) const;
    void Start() { ++numStarted; }
    void Complete(bool victory, int damageDealt, bool storeHighestDamageDealt);
    bool IsCompleted() const { return numCompleted > 0; }
    bool HasClaimableCompleteEncounterReward() const;
    /// That of the first of its pools.
    int GetEncounterScore(const UserProgressionData& userProgressionData) const;
    /// Into every one of its pools.
    void ContributeScore(int score, UserProgressionData& userProgressionData) const;
    bool HasScorePool() const { return !scorePoolContributorId.empty(); }
    bool HasCreatureRestrictions() const { return lineupRestrictionsCache.has_value(); }
    int GetEnemyLevel(int playerLevel, const LocationConfig& location) const;
    int GetEnemyMaxHp(const LocationConfig& location) const;
    /// The checks made when the server's encounter is read; the encounter is kept whatever the answer.
    bool Validate() const;
    /// Null without treasure-hunt data.
    const std::vector<TreasureHuntTierDto>* GetTreasureHuntTiers() const;
    /// Clamped to the last tier.
    const TreasureHuntTierDto* GetTreasureHuntTier(int tier) const;
    const TreasureHuntTierDto* GetCurrentTreasureHuntTier() const;
};

}  // namespace grix
