#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "base/TimeSpan.h"
#include "content/Rarity.h"
#include "content/loot/RewardModifierConfig.h"
#include "content/schedules/TimeSlot.h"
#include "content/world/LockConfig.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/config/UnitsConfigDto.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventPreviewProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventQuestsProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/store/MultiOfferEvent.h"
#include "progress/units/LineupsProgressionData.h"

namespace grix {

struct GuildChallengeProgressionData;
struct HeroChallengeProgressionData;

class GameConfig;
class UserProgressionData;
struct BuffsProgressionData;
struct CooldownPoolProgressionData;
struct GeneralCooldownData;
struct ItemAmountConfig;
struct ItemConfig;
struct LeaderboardProgressionData;
struct Level;
struct LocationConfig;
struct MetaEvent;
struct StartEncounterInfoDto;
struct UnitTypeConfig;
struct UnitRankCostReward;
struct Encounter;
enum class UnitElement;

/// The rules for units that rest after they have played in an event, kept by the live events container by id.
struct UnitExhaustionConfig {
    TimeSpan unitExhaustedCooldown;
    int numUnitsExhaustedOnWin = 0;
    int numUnitsExhaustedOnLoss = 0;
    bool refreshAllUnitsAfterBout = false;
    /// Holds an entry for each unit that rests.
    std::string unitCooldownPoolId;
    std::string unitCooldownPoolConfigId;
    /// Counts the paid plays of resting units; its id is also that of its config.
    std::string unitPurchasePoolId;
    /// The play-pass price of the n-th paid play, by rarity. The last one repeats.
    OrderedMap<Rarity, std::vector<int>> unitRefreshStaggeringCosts;

    void Describe(Archive& archive);
};

/// The featured items of a meta event.
struct LiveEventMetaProgressionData {
    std::vector<std::string> featuredItems;
    /// Bound by InitModel.
    std::vector<const ItemConfig*> featuredItemsCache;

    void Describe(Archive& archive);
    /// False at the first item that the content lacks.
    bool InitModel(const GameConfig& gameConfig);
};

/// The rank costs and rewards that an event changes, by unit id.
struct LiveEventOverridesProgressionData {
    OrderedMap<std::string, UnitRankCostRewardDto> unitRankCostRewards;
    /// Bound by the live events container.
    std::optional<OrderedMap<std::string, UnitRankCostReward>> unitRankCostRewardsCache;

    LiveEventOverridesProgressionData();
    LiveEventOverridesProgressionData(const LiveEventOverridesProgressionData& other);
    LiveEventOverridesProgressionData& operator=(const LiveEventOverridesProgressionData& other);
    ~LiveEventOverridesProgressionData();

    void Describe(Archive& archive);
};

/// A treasure-caves event, in which killed enemies drop an item and each encounter needs a number of them.
struct TreasureCavesLiveEventState {
    /// The encounter now being filled.
    int encounterIndex = 0;
    int numCollected = 0;
    /// By encounter index.
    std::vector<int> numNeeded;
    /// Bound from the event's parameter "collect_item".
    const ItemConfig* collectItem = nullptr;

    void Describe(Archive& archive);

    /// 0 past the end.
    int GetNumNeededOnEncounter(int encounter) const;
    int GetNumNeededOnCurrentEncounter() const { return GetNumNeededOnEncounter(encounterIndex); }
    /// Up to and including that encounter.
    int GetNumNeededTotalOnEncounter(int encounter) const;
    /// Filling an encounter's need moves on to the next, and after the last back to the first. The excess is lost.
    void AddCollected(int collected);
    int GetTotalNumCollected() const;
    void Cheat_SetData(const LiveEventProgressionData& liveEvent, int newEncounterIndex, int newNumCollected);
};

/// The bounty that an event belongs to.
struct BountyLiveEventProgressionData {
    std::string bountyProgressId;

    void Describe(Archive& archive);
};

/// The treasure cave that an event belongs to.
struct TreasureCavesLiveEventProgressionData {
    std::string treasureCaveProgressId;

    void Describe(Archive& archive);
};

/// The bounty location that an event's own bounty stands in for.
struct BountyLiveEventConfig {
    const LocationConfig* regularBountyLocation = nullptr;
};

/// The promotional art of a battle-pass event.
struct BattlePassConfig {
    std::string vipPopupPromoAsset;
    std::string endPopupPromoAsset;
};

/// The player's copy of one live event: one timed instance that the server sent, saved inside the live events
/// container. It answers when the event runs and whether it can start, which encounters are open, which units rest
/// and what playing them costs, and how the score of its encounters flows into its pools and reward lanes.
///
/// Held shared, since a synchronisation can replace it while a screen still shows it; a child holds its parent weakly.
struct LiveEventProgressionData : std::enable_shared_from_this<LiveEventProgressionData> {
    std::string liveEventId;
    /// Repeated runs of one event share it.
    std::string liveEventConfigId;
    LiveEventType type = LiveEventType::Rainbow;
    SeasonalEventType seasonType = SeasonalEventType::Winter;
    std::string locationId;
    /// Without one the event runs for ever.
    std::optional<TimeSlot> activeTimeSlot;
    /// After it the container may drop the event.
    std::optional<DateTime> visibleUntil;
    std::string name;
    /// Only a season event must be started, by the server.
    bool started = false;
    std::optional<DateTime> startedOn;
    std::optional<DateTime> completedOn;
    /// The end-of-event claim was made.
    bool claimed = false;
    std::string parentLiveEventId;
    /// By encounter index.
    std::vector<std::shared_ptr<LiveEventEncounterProgressionData>> encounters;
    OrderedMap<std::string, std::string> parameters;
    std::vector<std::string> unitModifierIds;
    std::optional<LiveEventOverridesProgressionData> overrides;
    std::optional<TreasureCavesLiveEventState> treasureCavesEvent;
    /// Present for hero-challenge events.
    std::shared_ptr<HeroChallengeProgressionData> heroChallenge;
    /// Present for guild-challenge events.
    std::shared_ptr<GuildChallengeProgressionData> guildChallenge;
    std::optional<LockConfigDto> availabilityLock;
    std::optional<RewardModifierConfigDto> rewardModifierDto;
    /// The buffs that the event grants; null until it has any.
    std::shared_ptr<BuffsProgressionData> buffsState;
    /// Limits the starts of the event's encounters.
    std::shared_ptr<GeneralCooldownData> startEncounterCooldown;
    std::optional<LiveEventProductsProgressionData> products;
    std::optional<LiveEventQuestsProgressionData> quests;
    std::vector<ScoreRewardsProgressionData> scoreRewardLanes;
    std::string exhaustedUnitsConfigId;
    std::string leaderboardId;
    /// Holds the event's score.
    std::string scorePoolId;
    /// Score-points id to score pool id.
    OrderedMap<std::string, std::string> scorePools;
    std::string currencyItemId;
    std::optional<LiveEventMetaProgressionData> meta;
    std::optional<MetaEvent2> metaEvent2;
    /// Present for a festival and for its teaser.
    std::optional<FestivalEvent> festival;
    std::optional<MultiOfferEvent> multiOfferEvent;
    std::vector<LiveEventPreviewProgressionData> teasers;
    std::optional<PopupConfig> popupConfig;
    std::optional<LocalEventNotificationConfig> localEventNotificationConfig;
    std::optional<LiveEventPosterConfig> posterConfig;
    std::optional<LiveEventProductsConfig> productsConfig;
    std::optional<DownloadAssetBundleConfig> downloadAssetBundleConfig;
    /// The screens where the event may be shown.
    std::optional<std::vector<std::string>> displayLocations;
    /// By the names of LiveEventClientProperties.
    OrderedMap<std::string, std::string> clientProperties;
    bool seasonalEventPopupShown = false;
    bool nonEligibleSeasonalEventPopupShown = false;
    LineupProgressionData lineup;
    /// The best damage against each boss.
    std::vector<int> bestRunOnEncounter;

    // Bound while running; not saved.
    std::weak_ptr<LiveEventProgressionData> parent;
    std::vector<std::shared_ptr<LiveEventProgressionData>> children;
    const LocationConfig* location = nullptr;
    /// Set between a start that TryStart allowed and the server's answer.
    bool starting = false;
    bool isBattlePassEvent = false;
    std::optional<BattlePassConfig> battlePassConfig;
    std::shared_ptr<const MetaEvent> metaEvent;
    std::optional<RewardModifierConfig> rewardModifier;
    std::optional<UnitExhaustionConfig> unitExhaustionConfig;
    std::optional<LockConfig> availabilityLockConfig;
    const ItemConfig* currencyItem = nullptr;

    LiveEventProgressionData();
    LiveEventProgressionData(const LiveEventProgressionData&) = delete;
    LiveEventProgressionData& operator=(const LiveEventProgressionData&) = delete;
    ~LiveEventProgressionData();

    void Describe(Archive& archive);

    // Links

    void OnLoad(UserProgressionData& root);
    void OnRemove();
    /// Refuses a child that is linked already, and one that would make the event its own ancestor.
    void AddChild(const std::shared_ptr<LiveEventProgressionData>& child);
    std::shared_ptr<LiveEventProgressionData> GetChild(std::string_view childLiveEventId) const;
    const std::vector<std::shared_ptr<LiveEventProgressionData>>& GetAllChildEventsFlattened() const {
        return children;
    }
    /// Whether the event is unusable: a rainbow or treasure hunt on a location that the player cannot reach. Decided
    /// once.
    bool Validate() const;
    std::string GetDisplayName() const;
    UserProgressionData* GetRoot() const { return userProgressionData; }

    // Kinds

    bool IsRainbow() const { return HasFirstEncounterOfType(LiveEventEncounterType::Rainbow); }
    bool IsTreasureHunt() const { return HasFirstEncounterOfType(LiveEventEncounterType::TreasureHunt); }
    bool HasVanillaEncounter() const { return HasFirstEncounterOfType(LiveEventEncounterType::Vanilla); }
    bool IsFestivalEvent() const { return festival && metaEvent2 && !metaEvent2->isTeaser; }
    bool IsFestivalTeaserEvent() const { return festival && metaEvent2 && metaEvent2->isTeaser && !teasers.empty(); }
    bool IsBountyEventCompleted() const;
    bool IsAutoClaimable() const { return quests.has_value() && !isBattlePassEvent; }

    // Time and state, by the server's clock

    bool IsActive(DateTime serverNow) const;
    bool IsActiveNow() const;
    bool HasStarted(DateTime serverNow) const;
    bool HasEnded(DateTime serverNow) const;
    /// A joined hero challenge is over only once claimed.
    bool IsHeroChallengeEventOver(DateTime serverNow) const;
    bool IsHeroChallengeEventAvailable(DateTime serverNow) const;
    /// The highest reward was reached and every reward of lane 0 claimed.
    bool IsAllHeroChallengeOverBecauseAllRewardsClaimed() const;
    bool IsGuildChallengeEventOver(DateTime serverNow) const;
    bool IsGuildChallengeEventAvailable(DateTime serverNow) const;
    bool IsStarted() const { return started || type != LiveEventType::Season; }
    bool IsActiveAndStarted() const;
    bool IsActiveAndStarted(DateTime serverNow) const;
    bool IsAvailableToPlay() const;
    bool IsActiveAndAvailableToPlay() const;
    bool IsActiveStartedAndAvailableToPlay(DateTime serverNow) const;
    bool IsActiveStartedAndAvailableToPlay() const;
    bool CanStart() const;
    /// Marks the event as starting when it can.
    bool TryStart();
    bool IsBlockedByPreviousLiveEvent() const;
    TimeSpan GetTimeUntilStart() const;
    bool WillStartSoon() const { return GetTimeUntilStart() > TimeSpan::Zero(); }
    TimeUntilTimerReady GetTimeUntilEnd() const;
    bool IsLiveEventEligibleForRemoval(DateTime serverNow) const;
    /// The boss whose part of the slot it is now, from 0; -1 before the first part.
    int GetCurrentBossArenaTimeSlot(TimeSpan& timeLeft) const;
    /// For time travel while debugging.
    void Move(TimeSpan timeSpan);

    // Claims and reward lanes

    bool HasUnclaimedQuests() const;
    bool HasUnclaimedRewards() const;
    bool IsRewardsAvailable(const ScoreRewardsProgressionData& lane) const;
    bool HasClaimedAllScoreRewards(bool includeLocked) const;
    bool IsAllScoreRewardLanesAvailable() const;
    /// Lane 0.
    ScoreRewardsProgressionData* GetScoreRewards();
    ScoreRewardsProgressionData* GetScoreRewards(int laneIndex);
    ScoreRewardsProgressionData* GetScoreRewardsForVip(bool isVIP);
    /// What a VIP lane asks to be bought.
    std::shared_ptr<const Product> GetProductToUnlock(const ScoreRewardsProgressionData& lane) const;
    /// The server keeps the positions; nothing to do here.
    void ClaimLeaderboardPosition() {}

    // Score and leaderboard

    int GetEventScore() const;
    int GetEventScoreAfterContribution(int contributionScore, std::string_view contributorId) const;
    void ContributeScore(int score) { ContributeScore(score, liveEventId); }
    void ContributeScore(int score, std::string_view contributorId);
    /// Before the score is contributed, so that each lane sees it before and after.
    void UpdateScoreRewards(int score) { UpdateScoreRewards(score, liveEventId); }
    void UpdateScoreRewards(int score, std::string_view scorePoolContributorId);
    /// Quest points, by score-points id.
    void ContributeScoreReward(const OrderedMap<std::string, int>& points);
    std::string GetFirstScorePointsId() const;
    const LeaderboardProgressionData* GetLeaderboard() const;
    int GetLeaderboardPosition() const;
    int GetVisibleLeaderboardPosition() const { return GetLeaderboardPosition(); }
    std::string GetVisibleDisplayPosition() const;

    // Encounters

    void OnStartEncounter(const Encounter& encounter, DateTime clientNow, bool activateStartEncounterCooldown,
                          const StartEncounterInfoDto* startEncounterInfo, const std::vector<std::string>& buffIds,
                          const std::string& gameRoundId, bool cheat);
    void CompleteEncounter(int encounterIndex, bool victory, int enemyHpLeft, int damageDealt, int score);
    LiveEventEncounterProgressionData* GetEncounter(int encounterIndex) const;
    bool IsEncounterCompleted(int encounterIndex) const;
    bool IsEncounterUnlocked(int encounterIndex) const;
    bool IsAllEncountersCompleted() const;
    bool IsAnyEncounterCompleted() const;
    const Level* GetLevel(int encounterIndex) const;
    void ActivateStartEncounterCooldown(DateTime clientNow);
    bool IsStartEncounterOnCooldown(DateTime serverNow) const;
    int GetNumStartEncounterAttemptsLeft(DateTime serverNow) const;
    void ResetStartEncounterCooldownState();
    void ResetEncounterCooldownAndActivations();

    // Resting units and play passes. The rules are those of the nearest event up the parents that has any.

    const UnitExhaustionConfig* GetUnitExhaustionConfig() const;
    bool HasUnitCooldownPool() const;
    bool HasUnitPurchasePool() const;
    CooldownPoolProgressionData* GetUnitCooldownPool() const;
    CooldownPoolProgressionData* GetUnitPurchaseCooldownPool() const;
    void ExhaustUnits(const std::vector<std::string>& unitIds);
    /// Nothing when no pool applies.
    std::optional<std::vector<std::string>> GetExhaustedUnitsNow() const;
    bool IsUnitExhausted(std::string_view unitId) const;
    bool IsAnyUnitExhausted(const std::vector<const UnitTypeConfig*>& units) const;
    TimeUntilTimerReady GetRemainingUnitExhaustTime(std::string_view unitId) const;
    int GetMaxCreatureAttempts(std::string_view unitId) const;
    int GetCreatureAttemptsLeft(std::string_view unitId) const;
    bool HasGlobalCreatureAttemptsResetTime() const;
    TimeUntilTimerReady GetGlobalCreatureAttemptsResetTime() const;
    int GetPlayPassCost(const UnitTypeConfig& unit, DateTime serverNow) const;
    int GetPlayPassCostForUnits(const std::vector<const UnitTypeConfig*>& units, DateTime serverNow) const;
    ItemAmountConfig GetPlayWithExhaustedUnitCost(const UnitTypeConfig& unit, const ItemConfig* playPassItem) const;
    TimeSpan GetTimeUntilOneLineupIsAvailable(const std::vector<std::string>& exhaustedUnits,
                                              const GameConfig& gameConfig) const;

    // Line-up and quests

    const UnitTypeConfig* GetUnitInLineup(const GameConfig& gameConfig, UnitElement element) const;
    /// Falls back on the slot's standard spell once the player has unlocked it.
    const ItemConfig* GetSpellInLineup(const GameConfig& gameConfig, SpellSlotType slotType,
                                       const UserProgressionData& userProgression) const;
    void AddNewQuestStates(const OrderedMap<std::string, std::shared_ptr<QuestProgressionData>>& newStates);
    void AddNewQuestInstances(const GameConfig& gameConfig,
                              const OrderedMap<std::string, std::shared_ptr<QuestInstanceConfig>>& newQuests);
    /// Whether its offers should pop up: it has a multi-offer whose popup has not been shown, and the store offers a
    /// product for it now.
    bool ShouldShowMultiOfferPopup(const GameConfig& gameConfig) const;
    /// The first location that its lock asks to complete and that the player has not completed yet.
    const LocationConfig* GetNextLocationRequiredToUnlock() const;

private:
    bool HasFirstEncounterOfType(LiveEventEncounterType encounterType) const;
    void UpdateLeaderboardFromEventOrParents(int score, std::string_view scorePoolContributorId);

    UserProgressionData* userProgressionData = nullptr;
    mutable bool isValidated = false;
    mutable bool isInvalid = false;
};

}  // namespace grix
