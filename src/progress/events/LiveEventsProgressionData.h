#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "content/units/UnitModifierConfig.h"
#include "messages/config/UnitModifierConfigDto.h"
#include "progress/ProgressRecord.h"
#include "progress/events/LiveEventPreviewProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/ftue/FtueStep.h"

namespace grix {

struct EncounterOverridesConfigDto;
struct HeroChallengeEncounterData;
struct TreasureHuntStateDto;
struct ItemConfig;
struct LootResult;
struct UnitTypeConfig;
struct LocationConfig;
struct Universe;

/// The player's live events: every event that the server has handed out, in the order of arrival, the events
/// announced for later, and the tables that their encounters refer to. Part of UserProgressionData.
///
/// Events arrive from a full player state and from the live-event service, which also cleans out and claims them
/// every frame; nothing here talks to the server.
struct LiveEventsProgressionData : ProgressRecord {
    using LiveEventFilter = std::function<bool(const LiveEventProgressionData&)>;
    using LiveEvents = std::vector<std::shared_ptr<LiveEventProgressionData>>;

    /// The guild-challenge screens listen while shown.
    Event<> onGuildChallengeStateChanged;
    /// After every batch of events that arrived.
    Event<> onLiveEventsUpdated;

    LiveEvents liveEvents;
    std::vector<LiveEventPreviewProgressionData> liveEventPreviews;
    OrderedMap<std::string, UnitModifierConfigDto> unitModifiers;
    OrderedMap<std::string, UnitExhaustionConfig> unitExhaustionConfigs;

    // Not saved.
    LiveEventProducts liveEventProducts;
    /// Every bound encounter of every event, by encounter id.
    OrderedMap<std::string, std::shared_ptr<LiveEventEncounterProgressionData>> liveEventEncounterCache;
    /// A developer's choice of the current guild challenge.
    std::optional<std::string> debugOverrideCurrentGuildChallengeId;

    void Describe(Archive& archive);

    // Loading, binding and adding

    /// Links the children to their parents.
    void OnLoad();
    /// Binds every event, and drops those that no longer bind. The universe may be null.
    void InitModel(const Universe* universe);
    /// Whether the event is usable with this content.
    bool InitModel(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const Universe* universe);
    /// False only without a list. `ignoreExisting` spares the log for an event that is here already.
    bool AddLiveEvents(const LiveEvents* addLiveEvents, const Universe* universe, bool ignoreExisting);
    bool Add(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const Universe* universe);
    void UpdateLiveEvent(LiveEventProgressionData* existingLiveEvent, const LiveEventProgressionData* liveEvent) {
        AddNewQuestsToLiveEvent(existingLiveEvent, liveEvent);
    }
    void AddNewQuestsToLiveEvent(LiveEventProgressionData* existingLiveEvent,
                                 const LiveEventProgressionData* liveEvent);
    void Add(const LiveEventPreviewProgressionData& liveEventPreview);
    const LiveEventPreviewProgressionData* GetLiveEventPreview(std::string_view liveEventId) const;
    bool RemoveLiveEventPreview(std::string_view liveEventId);
    void AddToLiveEventEncounterCache(const std::shared_ptr<LiveEventEncounterProgressionData>& encounter);
    void RemoveFromLiveEventEncountersCache(const std::shared_ptr<LiveEventEncounterProgressionData>& encounter);
    void RemoveLiveEventEncounters(const LiveEventProgressionData* liveEvent);
    std::shared_ptr<const UnitLootNodeOverrides> GetUnitLootNodeOverrides(
        const std::optional<EncounterOverridesConfigDto>& encounterOverrides) const;
    static std::optional<OrderedMap<std::string, UnitRankCostReward>> Get(
        const OrderedMap<std::string, UnitRankCostRewardDto>& unitRankCostRewardsDto);
    void InvokeGuildChallengeDataChanged() { onGuildChallengeStateChanged(); }
    void InvokeLiveEventsUpdated() { onLiveEventsUpdated(); }
    /// True the first time only.
    bool TrackLiveEventReceived(std::string_view liveEventId);
    /// `resetUnsyncedValues` also forgets which arrivals were tracked.
    void Reset(bool resetUnsyncedValues);

    // Removal, clean-out and claim

    static bool CanRemoveLiveEvent(const LiveEventProgressionData* liveEvent, bool canRemoveChild);
    bool RemoveLiveEvent(const LiveEventProgressionData* liveEvent, bool canRemoveChild);
    /// Takes its children along.
    bool RemoveLiveEvent(std::string_view liveEventId, bool log);
    void RemoveChildLiveEvents(const LiveEventProgressionData& liveEvent);
    static void RemoveLiveEventProducts(LiveEventProgressionData& liveEvent);
    void ResetLiveEventScorePools(const LiveEventProgressionData& liveEvent);
    /// Drops the events whose visibility has ended, and saves when it dropped any.
    void CleanOutOldLiveEvents(DateTime serverNow);
    void CleanOutTracked();
    /// The end-of-event claim of a season, bout or guild-challenge event.
    /// Without `logRefusals` a refusal is not logged, for a caller that has logged it once already.
    bool Claim(LiveEventProgressionData* liveEvent, DateTime serverNow, bool logRefusals = true);
    /// The kinds of event that end with a claim: a season, a tournament's bouts, a guild challenge.
    static bool EndsWithAClaim(LiveEventType type);

    // Lookups, first match in the order of arrival

    /// Null for an empty id. `required` logs a miss.
    std::shared_ptr<LiveEventProgressionData> GetLiveEvent(std::string_view liveEventId, bool required = true) const;
    std::shared_ptr<LiveEventProgressionData> GetLiveEventProgressionData(std::string_view liveEventId) const;
    std::optional<LiveEvents> GetLiveEvents(const std::vector<std::string>* childLiveEventIds) const;
    LiveEvents GetLiveEvents(LiveEventType liveEventType) const;
    std::shared_ptr<LiveEventProgressionData> GetLiveEventByEventConfigId(std::string_view liveEventConfigId) const;
    /// Null for an empty id.
    std::shared_ptr<LiveEventProgressionData> GetLiveEventByGuildChallengeId(std::string_view guildChallengeId) const;
    std::shared_ptr<LiveEventProgressionData> GetLiveEventOnLocation(const LocationConfig* location) const;
    /// Whether this very object is still one of the container's, or has been replaced by a synchronisation.
    bool IsValidInstance(const LiveEventProgressionData* liveEvent, std::string_view logHint,
                         bool printErrorWhenInvalid) const;

    // Queries over time, by the server's clock

    /// Whether `a` starts before `b`. False, with a warning, when either has no slot.
    static bool IsEarlierEvent(const LiveEventProgressionData* a, const LiveEventProgressionData* b);
    static bool IsQuestSeasonEvent(const LiveEventProgressionData& liveEvent);
    LiveEvents GetActiveLiveEvents() const;
    LiveEvents GetActiveLiveEvents(DateTime serverNow) const;
    LiveEvents GetActiveLiveEventsForType(LiveEventType liveEventType) const;
    std::shared_ptr<LiveEventProgressionData> GetFirstActiveLiveEventForType(LiveEventType liveEventType) const;
    std::shared_ptr<LiveEventProgressionData> GetFirstActiveAndAvailableLiveEventForType(
        LiveEventType liveEventType) const;
    static bool IsLiveEventAvailableToPlay(const LiveEventProgressionData* liveEvent);
    static bool IsAllLiveEventEncountersCompleted(const LiveEventProgressionData* liveEvent);
    std::shared_ptr<LiveEventProgressionData> GetActiveLiveEventOnLocation(const LocationConfig* location) const;
    bool IsLiveEventActiveOnLocation(const LocationConfig* location) const;
    bool IsTreasureHuntEventActiveOnLocation(const LocationConfig* location,
                                             std::shared_ptr<LiveEventProgressionData>& liveEvent) const;
    bool IsBossArenaUnlocked() const;
    bool IsBattlePassUnlocked() const;
    /// Events with a meta event and its presentation that run now, and pass the filter when there is one.
    LiveEvents GetActiveMetaEvents(const LiveEventFilter& filter = {}) const;
    void GetActiveMetaEvents(LiveEvents& result, const LiveEventFilter& filter = {}) const;
    bool IsLiveEventLinkedToCurrentActiveMetaEvent(
        std::string_view liveEventConfigId, std::shared_ptr<LiveEventProgressionData>& activeLinkedMetaEvent) const;
    std::shared_ptr<LiveEventProgressionData> GetFirstActiveCreatureEvent(SeasonalEventType withSeasonType) const;
    /// Those whose multi-offer is shown at the display location, first or second.
    LiveEvents GetActiveMultiOfferEvents(std::string_view displayLocation) const;
    /// The running events that the event's meta event shows with it, in its order.
    LiveEvents GetActiveLinkedEvents(const LiveEventProgressionData& liveEvent) const;
    LiveEvents GetActiveFestivalEvents(bool includeTeasers) const;
    std::shared_ptr<LiveEventProgressionData> GetActiveFestivalEvent() const;
    std::shared_ptr<LiveEventProgressionData> GetActiveFestivalTeaserEvent() const;
    std::shared_ptr<LiveEventProgressionData> GetCurrentBattlePassEvent() const;
    /// The battle pass stays current until it is claimed, whatever the time.
    std::shared_ptr<LiveEventProgressionData> GetCurrentBattlePassEvent(DateTime serverNow) const;
    bool HasActiveBattlePassLiveEvent() const;
    /// A joined one first, then one with a slot, then the earliest start, then the latest end.
    std::shared_ptr<LiveEventProgressionData> GetCurrentHeroChallengeEvent() const;
    std::shared_ptr<LiveEventProgressionData> GetCurrentHeroChallengeEvent(DateTime serverNow) const;
    bool IsHeroChallengeUnlockedAndEventAvailable() const;
    /// Started, not ended and not claimed; earliest first.
    LiveEvents GetAllActiveGuildChallengeEvents(DateTime serverNow) const;
    /// The developer's choice while it runs, else the earliest active one. Drops a choice that no longer runs.
    std::shared_ptr<LiveEventProgressionData> GetCurrentGuildChallengeEvent();
    std::shared_ptr<LiveEventProgressionData> GetCurrentGuildChallengeEvent(DateTime serverNow);
    /// None clears the choice.
    void DebugOverrideCurrentGuildChallengeEvent(std::optional<std::string> guildChallengeId) {
        debugOverrideCurrentGuildChallengeId = std::move(guildChallengeId);
    }
    /// The earliest that has ended and is not claimed.
    std::shared_ptr<LiveEventProgressionData> GetOldestUnclaimedGuildChallengeEvent() const;
    /// The oldest unclaimed ended one, else the current one.
    std::shared_ptr<LiveEventProgressionData> GetVisibleGuildChallengeEvent();
    bool HasGuildChallenge(std::string_view guildChallengeId) const;
    /// Appends, then sorts the whole list earliest first.
    void GetAllEndedBattlePassEvents(LiveEvents& result) const;
    std::shared_ptr<QuestProgressionData> GetQuestProgress(std::string_view questStateId) const;
    std::shared_ptr<QuestInstanceConfig> GetQuestInstance(std::string_view questInstanceId) const;
    std::optional<std::vector<std::shared_ptr<QuestInstanceConfig>>> GetQuestInstancesByStateId(
        std::string_view questStateId) const;
    /// The earliest that has not started yet.
    const LiveEventPreviewProgressionData* GetNextLiveEventPreviewForGameModeProgressId(
        std::string_view gameModeProgressId) const;
    /// From the event or its nearest ancestor that has one.
    static std::optional<std::string> GetLeaderboardIdFromEventOrParent(const LiveEventProgressionData& liveEvent);
    /// Every group must be met, each by any one of its encounters.
    bool HasCompletedEncounters(const std::vector<std::vector<std::string>>* encounterIdsList) const;
    bool HasCompletedAnyEncounter(const std::vector<std::string>* encounterIds) const;
    bool HasCompletedEncounter(std::string_view encounterId) const;

    // Encounters

    /// Hands the start to the encounter's event.
    void OnStartEncounter(const Encounter& encounter, DateTime clientNow, bool activateStartEncounterCooldown,
                          const StartEncounterInfoDto* startEncounterInfo, const std::vector<std::string>& buffIds,
                          const std::string& gameRoundId, bool cheat);
    void CompleteLiveEventEncounter(std::string_view liveEventId, int encounterIndex, bool victory, int enemyHpLeft,
                                    int damageDealt, int score);
    /// The playable encounter of one of the event's encounters; null without the event, its location or encounters.
    std::shared_ptr<Encounter> CreateEncounter(const LiveEventProgressionData* liveEvent, int encounterIndex) const;
    /// Marks a bounty event done once all its encounters are.
    void OnCompleteBountyEventEncounter(std::string_view liveEventId);
    /// For a bounty encounter of an event.
    bool IsEncounterUnlocked(const Encounter& encounter) const;
    void CompleteTreasureCavesEventEncounter(std::string_view liveEventId, const LootResult* enemiesKilledLoot);
    int GetBestRunOnBoss(LiveEventProgressionData* liveEvent, int bossIndex) const;
    /// Saves when it is a new best.
    void UpdateBestRunOnBoss(LiveEventProgressionData* liveEvent, int bossIndex, int damageDealt);

    // Hero challenge and guild challenge encounters

    /// After the server answered a hero-challenge battle; logs what does not match.
    void CompleteHeroChallengeEncounter(std::string_view liveEventId, const std::string& boutId, int encounterIndex,
                                        bool victory);
    static void CompleteHeroChallengeEncounter(LiveEventProgressionData& liveEvent,
                                               HeroChallengeEncounterData& encounter, bool victory);
    bool IsHeroChallengeEncounterInProgress(const LiveEventProgressionData* liveEvent) const;
    /// The encounter in progress, now lost; null when there is none to forfeit.
    HeroChallengeEncounterData* ForfeitCurrentHeroChallengeEncounter(LiveEventProgressionData* liveEvent,
                                                                     bool onlyForfeitStartedOnThisClient);
    /// The own team's battle against one defending line-up has ended.
    void CompleteGuildChallengeEncounter(std::string_view liveEventId, const std::string& encounterSetId,
                                         int encounterIndex, int enemyHpLeft);

    // Treasure hunts

    /// One difficulty of a hunt's tier overview.
    struct TreasureHuntMenuTierData {
        std::vector<TreasureHuntTierDto> tiers;
        Rarity rarity = Rarity::Common;
        int currentTier = 0;
    };

    /// Logs every fault that it finds.
    static bool Validate(const TreasureHuntEncounterData& treasureHunt);
    /// Every rarity of the encounter's hunt group, lowest first.
    std::vector<TreasureHuntMenuTierData> GetTreasureHuntConfigGroup(
        const LiveEventEncounterProgressionData& liveEventEncounterProgressionData) const;
    static std::vector<TreasureHuntMenuTierData> GetSingleEntryList(
        const LiveEventEncounterProgressionData& liveEventEncounterProgressionData,
        const TreasureHuntEncounterData& treasureHuntEncounterData);
    /// The hunt's new state from the server, into the player's hunts and every encounter of that hunt.
    void ApplyTreasureHuntState(const TreasureHuntStateDto* treasureHuntState);
    static void ApplyTreasureHuntStateForLiveEvent(LiveEventEncounterProgressionData& liveEventEncounterProgressionData,
                                                   const TreasureHuntStateDto& treasureHuntState);

    // Creatures that running events boost, promote or price otherwise

    std::vector<UnitModifierConfig> GetActiveUnitModifiers(const UnitTypeConfig& unit, int unitRank) const;
    static std::vector<UnitModifierConfig> GetUnitModifiers(const LiveEvents& liveEvents, const UnitTypeConfig* unit,
                                                            int unitRank);
    bool IsCreatureSeasonalBoosted(const UnitTypeConfig& unit) const;
    /// Each once.
    std::vector<const UnitTypeConfig*> GetAllCurrentlyBoostedCreatures() const;
    bool IsCreatureNewSeasonalPromo(const UnitTypeConfig& unit, const ItemConfig*& seasonalItem,
                                    std::shared_ptr<LiveEventProgressionData>& festivalEvent) const;
    /// Zero without a boost; the largest span for a boost that never ends.
    TimeSpan GetTimeUntilCreatureBoostEnds(const UnitTypeConfig& unitType, int unitRank) const;
    /// Null when no running event changes the creature's rank costs and rewards.
    const UnitRankCostReward* GetUnitRankCostReward(const UnitTypeConfig* unit) const;

    // Collection locks: a rainbow or treasure-hunt event that needs a collection, opened once by a tutorial step

    static bool HasLiveEventCollectionLock(const LiveEventProgressionData* liveEvent);
    static FtueStep GetLiveEventCollectionLockId(const LiveEventProgressionData* liveEvent);
    bool IsLiveEventCollectionLockUnlocked(const LiveEventProgressionData* liveEvent) const;
    bool IsLiveEventCollectionLockLocked(const LiveEventProgressionData* liveEvent) const;
    bool IsLiveEventCollectionLockUnlockable(const LiveEventProgressionData* liveEvent) const;
    bool IsLiveEventBlockedByNonUnlockableCollectionLock(const LiveEventProgressionData* liveEvent) const;

private:
    /// The treasure-hunt side of a valid hunt's encounter: its tiers, score target, power and collection lock.
    void SetUpTreasureHunt(Encounter& encounter, const TreasureHuntEncounterData& hunt) const;
    void LinkToParent(const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    void DropBindings(LiveEventProgressionData& liveEvent);
    static void SortEarliestFirst(LiveEvents& events);

    /// The events whose arrival has been reported to tracking.
    std::vector<std::string> tracked;
    /// Reused by the clean-out, which runs every frame.
    LiveEvents liveEventsToRemove;
};

}  // namespace grix
