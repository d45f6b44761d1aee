#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/BotType.h"
#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "messages/common/UnitsDto.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/state/BountyStateDto.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"

namespace grix {

class Archive;
class GameConfig;
class UserProgressionData;
struct BountyConfig;
struct BountySetConfig;
struct BountyTierConfig;
struct Encounter;
struct Reward;
struct Universe;

/// One set of a bounty's tier, as the server sent it.
struct BountySetData {
    bool completed = false;
    bool claimed = false;
    std::optional<RewardConfigDto> rewardConfig;

    // Not saved.
    std::shared_ptr<const Reward> reward;
    const BountySetConfig* bountySetConfig = nullptr;

    void Describe(Archive& archive);
    void InitModel(const GameConfig& gameConfig, const BountySetConfig* setConfig);
    int GetGlobalSetIndex() const;
    bool CanClaimSetReward() const { return completed && !claimed; }
};

/// One villain encounter of a bounty's tier, composed by the server.
struct BountyEncounterProgressionData {
    std::string villainId;
    std::string levelId;
    int villainLevel = 0;
    int enemyLevel = 0;
    int setIndex = 0;
    /// Its place within its set.
    int setEncounterIndex = 0;
    bool completed = false;
    std::optional<BountyVillainStatsDto> stats;
    std::optional<RewardConfigDto> rewardConfig;
    std::string spellItemId;
    bool canMakeWalls = false;
    int encounterPower = 0;
    /// The AI's kind, as text.
    std::string botType;
    std::optional<LineupDto> lineup;
    std::optional<UnitsDto> units;
    std::optional<SpellsDto> spells;

    // Not saved.
    std::shared_ptr<const Reward> reward;

    void Describe(Archive& archive);
    BotType GetBotType() const;
};

/// The player's state of one bounty: the tier's sets and villains that the server composed, the position in them and
/// the bounty's own attempts. Filled from the server and refetched when its reset slot has passed.
struct BountyProgressionData {
    std::string bountyProgressId;
    /// Client time. Null: the state must be fetched again.
    std::optional<DateTime> createdOn;
    int tierIndex = 0;
    int setIndex = 0;
    Rarity rarity = Rarity::Common;
    /// The hero level that the next tier asks for.
    int nextTierMinHeroLevel = 0;
    /// By set index.
    std::vector<BountySetData> tierSets;
    /// All villains of the tier in order, grouped by set. The position here is the tier encounter index.
    std::vector<BountyEncounterProgressionData> tierEncounters;
    std::optional<std::vector<LineupFilterConfigDto>> lineupRestrictions;
    /// False once the current set is completed, until a new state arrives.
    bool slotAllowsMorePlay = true;
    /// Shared with the location's start rules.
    std::shared_ptr<GeneralCooldownData> startEncounterCooldown;

    // Not saved.
    const BountyConfig* bountyConfig = nullptr;
    std::optional<LineupFiltersConfig> lineupRestrictionsConfig;
    std::optional<LineupRestriction> simpleLineupRestriction;

    void Describe(Archive& archive);

    void OnLoad(UserProgressionData& root) { userProgressionData = &root; }
    void Reset();
    /// False when the content has no such bounty.
    bool InitModel(const GameConfig& newGameConfig);
    void InitModel(BountySetData& setData, const GameConfig& newGameConfig, int setIndexInTier);
    void InitModel(BountyEncounterProgressionData& encounter, const GameConfig& newGameConfig);

    // Position

    int GetCurrentTierIndex() const { return tierIndex; }
    int GetCurrentSetIndex() const { return setIndex; }
    int GetNumSets() const;
    const BountyTierConfig* GetCurrentTierConfig() const;
    const BountySetData* GetCurrentSet() const;
    const BountySetConfig* GetCurrentSetConfig() const;
    int GetCurrentGlobalSetIndex() const;
    const BountyEncounterProgressionData* GetEncounter(int tierEncounterIndex) const;
    bool HasCompletedEncounter(int tierEncounterIndex) const;
    void GetProgressInSet(int& currentBountyInSet, int& numBountiesInSet) const;
    /// False for an index that names no encounter.
    bool IsLastEncounterInSet(int tierEncounterIndex) const;
    bool IsCurrentSetCompleted() const { return !slotAllowsMorePlay; }
    /// False while `setIndex` names no set of the state.
    bool CanClaimSetReward() const;
    bool IsLocked(int tierEncounterIndex) const;
    /// IsLocked without the slot's test.
    bool HasNotReached(int tierEncounterIndex) const;
    int GetRequireHeroLevelForTier(int tier) const;
    /// After a won encounter; the caller saves.
    void CompleteEncounter(int tierEncounterIndex);
    /// Set index + tier index × 10.
    int GetGameModeProgress() const { return setIndex + tierIndex * 10; }
    bool IsBountyLockUnlocked(const BountyProgressLockDto& minBountyProgress) const;
    /// What the current set still gives, merged by item.
    std::vector<ItemAmountConfig> GetTodaysRemainingReward() const;
    std::vector<std::shared_ptr<Encounter>> GetBountyEncounters(const Universe& universe) const;

    // The bounty's own attempts

    void ActivateCooldown(DateTime clientNow);
    int GetAttemptsLeft() const;
    int GetMaxAttempts() const;
    TimeUntilTimerReady GetTimeToNewAttempts() const;
    TimeUntilTimerReady GetTimeUntilNextAttempt() const;
    TimeUntilTimerReady GetTimeUntilNextAttemptIgnoreCooldown() const;
    TimeUntilTimerReady GetTimeUntilCooldownEnds() const;
    bool IsOnCooldown(DateTime serverNow) const;

private:
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
};

}  // namespace grix
