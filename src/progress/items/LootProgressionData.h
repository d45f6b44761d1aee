#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Maybe.h"
#include "content/GameMode.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/loot/RewardModifierConfig.h"
#include "progress/ProgressRecord.h"

namespace grix {

struct Reward;
struct RewardResult;
struct RewardResultDto;
struct UnitTypeConfig;

/// Works out how many more may drop of each item that has an owned maximum. The inbox counts too, and can change
/// unannounced, so every read works it out anew.
class MaxDroppableItemAmountsCache {
public:
    const MaxDroppableItemAmounts& GetMaxDroppableItemAmounts(const UserProgressionData& userProgressionData,
                                                              const GameConfig& gameConfig);
    void Reset() { maxDroppableItemAmounts = {}; }

private:
    void CalcMaxDroppableItemAmounts(const UserProgressionData& userProgressionData, const GameConfig& gameConfig);

    MaxDroppableItemAmounts maxDroppableItemAmounts;
};

/// The player as loot sees them: the pity counters of the loot rolls, and which items their progress has discovered.
/// Part of UserProgressionData. An empty `gameModeProgressId` stands for any track of a mode.
struct LootProgressionData : ProgressRecord {
    using Items = std::vector<const ItemConfig*>;
    using Modifiers = std::vector<RewardModifierConfig>;

    struct ItemState {
        bool available = false;
        /// In percent of the item's normal chance.
        int weight = 0;

        bool operator==(const ItemState&) const = default;
    };

    static constexpr int tierProgressMultiplier = 10;
    static constexpr int pvpLeagueProgressMultiplier = 100;

    OrderedMap<std::string, LootRollState> lootRolls;

    void Reset();
    bool IsInited() const { return HasContent(); }

    // Discovery

    /// What an item's `gameModeProgress` is compared with.
    int GetGameModeProgress(GameMode gameMode, const std::string& gameModeProgressId) const;
    static int GetPvpGameModeProgress(int league, int tier) { return league * pvpLeagueProgressMultiplier + tier; }

    /// The player has the item, or the stone's creature, whatever their progress.
    bool IsItemExternallyUnlocked(const ItemConfig* item) const;
    bool IsItemDiscoveredAndUnlocked(const ItemConfig* item, DateTime serverNow) const;
    bool IsItemDroppableByGameModeProgress(const ItemConfig* item) const;
    bool IsItemDroppableInGameMode(const ItemConfig* item, GameMode gameMode, std::string_view gameModeProgressId,
                                   int gameModeProgress, bool excludeExternallyDiscoveredUnits) const;
    bool IsItemDroppableInPvp(const ItemConfig* item, int league, int tier,
                              bool excludeExternallyDiscoveredUnits) const;

    /// The items whose progress, divided by `divisor`, is the given one.
    Items GetDiscoverableItemsForGameModeWithDevisor(GameMode gameMode, std::string_view gameModeProgressId,
                                                     int gameModeProgress, int divisor,
                                                     bool excludeExternallyDiscoveredUnits,
                                                     bool excludeLockedItems) const;
    Items GetDiscoverableItemsOnTier(GameMode gameMode, std::string_view gameModeProgressId, int tier,
                                     bool excludeExternallyDiscoveredUnits, bool excludeLockedItems) const;
    Items GetDiscoverableItemsOnSet(GameMode gameMode, std::string_view gameModeProgressId, int tier, int set,
                                    bool excludeExternallyDiscoveredUnits, bool excludeLockedItems) const;
    Items GetDiscoverableItemsOnTierInPvp(int league, int tier) const;
    Items GetDiscoverableItemsInLeagueInPvp(int league) const;
    /// Those that are discovered above the low tier, up to and including the high one.
    std::vector<const UnitTypeConfig*> GetDiscoverableCreaturesInPvpProgressRange(int lowLeagueIndex, int lowTierIndex,
                                                                                  int highLeagueIndex,
                                                                                  int highTierIndex) const;
    /// The progress at the end of a world; a world past the last counts as the last.
    static int GetCampaignModeTier(const GameConfig& gameConfig, int world, bool elite);
    static Items GetDiscoverableItemsOnCampaignWorld(const GameConfig& gameConfig, int world, bool elite);

    // Chances

    ItemState GetItemState(const ItemConfig* item, const Modifiers& activeRewardModifiers, DateTime dropTime) const;
    bool IsItemBoosted(const ItemConfig* item, const Modifiers& activeRewardModifiers, DateTime dropTime) const;
    bool IsItemBoostedInReward(const ItemConfig* item, const Reward& reward, const Modifiers& activeRewardModifiers,
                               DateTime dropTime) const;
    int GetNumBoostedItems(const Items& items, const Modifiers& activeRewardModifiers, DateTime dropTime) const;
    bool IsItemsBoosted(const Items& items, const Modifiers& activeRewardModifiers, DateTime dropTime) const;
    bool CanDropFromReward(const ItemConfig* item, const Reward& reward, DateTime dropTime) const;

    LootCalculatorContext GetLootCalculatorContext(Maybe<const Reward> reward, DateTime dropTime) const;
    LootCalculatorContext GetLootCalculatorContext(const Modifiers& activeRewardModifiers, DateTime dropTime) const;
    LootCalculatorContext GetLootCalculatorContext(const Items& items, const Modifiers& activeRewardModifiers,
                                                   DateTime dropTime) const;
    /// For what drops inside a battle. A list of unit ids takes the place of the player's discoveries.
    LootCalculatorContext GetInGameLootCalculatorContext(
        DateTime dropTime, Maybe<const std::vector<std::string>> droppableUnits = nullptr) const;
    /// Valid until the next call.
    const MaxDroppableItemAmounts& GetMaxDroppableItemAmounts() const;

    // From the server

    std::shared_ptr<RewardResult> ParseRewardResult(Maybe<const RewardResultDto> rewardResultDto,
                                                    Maybe<const Reward> reward, int heroLevel,
                                                    const std::string& logHint, bool delayed) const;
    void ApplyLootState(Maybe<const RewardResult> rewardResult);
    void ApplyLootRollStates(Maybe<const OrderedMap<std::string, LootRollState>> lootRollStates);
    void UpdateRollState(std::string_view key, const LootRollState& lootRollState) { lootRolls[key] = lootRollState; }

    void Describe(Archive& archive);

private:
    /// With the pity counters and the caps, and no creature stones yet.
    LootCalculatorContext CreateContext() const;

    mutable MaxDroppableItemAmountsCache maxDroppableItemAmountsCache;
};

}  // namespace grix
