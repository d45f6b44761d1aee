#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "base/Tracked.h"
#include "core/files/Json.h"
#include "engine/scene/Routine.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "sdk/events/IGameStateSynchronizer.h"

namespace grix {

class BuildSettings;
class ClientAPI;
class IClientAPI;
class GameConfigDownloadManager;
class GameConfigUpgradeManager;
class GameConfig;
class IAmInterestedInServerActivity;
class UserProgressionData;
struct AdsStateDto;
struct BuffProgressionData;
struct BuffStateDto;
struct BuffsProgressionData;
struct BuffsStateDto;

struct CampaignStateDto;
struct CrusadeProgressionData;
struct CrusadeStateDto;
struct CrusadesProgressionData;
struct CrusadesStateDto;
struct CooldownPoolsDto;
struct EquipmentDto;
struct EventBatchResponseDto;
struct ExperimentsDto;
struct FtuePlayerStateDto;
struct GameConfigProgressionData;
struct GameConfigStateDto;
struct GameModesDto;
struct GuildChallengePlayerProgressionData;
struct GuildChallengePlayerStateDto;
struct HeroGuildStateDto;
struct HeroPlayerStateDto;
struct HeroProgressionData;
struct HeroSpellStateDto;
struct HeroSpellsProgressionData;
struct HeroSpellsStateDto;
struct HighScoresDto;
struct InboxItemDto;
struct InboxPlayerStateDto;
struct ItemAmountDto;
struct LeaderboardPlayerStateDto;
struct LeaderboardProgressionData;
struct LeaderboardsPlayerStateDto;
struct LocationPlayerStateDto;
struct LockInstanceConfig;
struct LootProgressionData;
struct LootRollState;
struct LootRollStateDto;
struct LootStateDto;
struct LoyaltyDto;
struct LoyaltyProgressionData;
struct MultiConfigDataDto;
struct PlayerStateDto;
struct QuestInstanceConfig;
struct QuestObjectivePlayerStateDto;
struct QuestObjectiveProgress;
struct QuestPlayerStateDto;
struct QuestProgressionData;
struct QuestsPlayerStateDto;
struct ReferralPlayerInfo;
struct ReferralPlayerInfoDto;
struct ReferralProgressionData;
struct ReferralStateDto;
struct RewardPeriodDto;
struct RewardResult;
struct RewardScheduleDto;
struct RewardSchedulePeriodProgressionData;
struct RewardSchedulesPlayerStateDto;
struct RewardSchedulesProgressionData;
struct ScoreEntry;
struct ScoreEntryDto;
struct ScorePoolContributor;
struct ScorePoolContributorDto;
struct ScorePoolsDto;
struct TreasureCaveProgressionData;
struct TreasureCaveStateDto;
struct TreasureCavesStateDto;
struct TreasureHuntProgressionData;
struct TreasureHuntStateDto;
struct TreasureHuntStatesDto;
struct TreasureHuntsProgressionData;
struct UnitPlayerStateDto;
struct UnitProgressionData;
struct Universe;
struct DebugDataDto;
struct EnergyPlayerStateDto;
struct LiveEventsPlayerStateDto;
struct LiveEventOverridesPlayerStateDto;
struct LiveEventPlayerStateDto;
struct LiveEventPreviewPlayerStateDto;
struct LiveEventProductsPlayerStateDto;
struct LiveEventQuestsPlayerStateDto;
struct LiveEventEncounterPlayerStateDto;
struct ScoreRewardsDto;
struct TeaserConfigDto;
struct TreasureCavesLiveEventStateDto;
struct TreasureHuntEncounterDto;
struct UnitExhaustedConfigDto;
struct UnitModifierConfigDto;

/// Replaces the local player record by the server's full player state, section by section in a fixed order, then
/// saves it once and raises GlobalEvents::onGameStateSynced. Developer builds first compare each section with the
/// local record and report every difference as a sync warning. Main thread only.
///
/// The sections are in several sources by subject: units and items, small records, quests and the inbox, locations
/// and game modes, live events.
class GameStateSynchronizer : public IGameStateSynchronizer, public Tracked {
public:
    /// The texts of the warnings, one a section.
    static constexpr std::string_view xpDiscrepancyWarning =
        "Server-Client XP discrepancy found. More info in the logs. Let someone know.";
    static constexpr std::string_view unitDiscrepancyWarning =
        "Server-Client unit discrepancy found. More info in the logs. Let someone know.";
    static constexpr std::string_view itemDiscrepancyWarning =
        "Server-Client item discrepancy found. More info in the logs. Let someone know.";
    static constexpr std::string_view lootStateDiscrepancyWarning = "Server-Client loot state discrepancy";
    static constexpr std::string_view treasureCavesDiscrepancyWarning =
        "Server-Client treasure caves discrepancy found. More info in the logs. Let someone know.";
    static constexpr std::string_view crusadeDiscrepancyWarning =
        "Server-Client crusade discrepancy found. More info in the logs. Let someone know.";
    static constexpr std::string_view treasureHuntDiscrepancyWarning =
        "Server-Client Treasure Hunt discrepancy found. More info in the logs. Let someone know.";
    static constexpr std::string_view scorePoolDiscrepancyWarning =
        "Server-Client score pool discrepancy found. More info in the logs. Let someone know.";
    static constexpr std::string_view liveEventDiscrepancyWarning =
        "Server-Client live event discrepancy found. More info in the logs. Let someone know.";
    static constexpr std::string_view buffDiscrepancyWarning =
        "Server-Client buff discrepancy found. More info in the logs. Let someone know.";

    /// Red, green, blue and alpha of the seasonal headers' corners.
    using Color = std::array<float, 4>;
    static constexpr Color defaultHeaderTopLeftColor = {0.1882F, 0.0F, 0.1450F, 1.0F};
    static constexpr Color defaultHeaderTopRightColor = {0.1886F, 0.0F, 0.1459F, 1.0F};
    static constexpr Color defaultHeaderBottomLeftColor = {0.5240F, 0.0F, 0.4253F, 1.0F};
    static constexpr Color defaultHeaderBottomRightColor = {0.5170F, 0.1302F, 0.2212F, 1.0F};

    using OnSyncWarning = StaticEvent<std::string_view>;
    /// Raised with the text of every sync warning.
    static inline OnSyncWarning onSyncWarning;

    /// Raised with every full state that arrives through the SDK, before it is applied.
    Event<const PlayerStateDto&> onFullSync;

    /// All of them must outlive this object; the universe may be null where no designed assets are loaded.
    GameStateSynchronizer(const BuildSettings& buildSettings, const Universe* universe, const GameConfig& gameConfig,
                          UserProgressionData& userProgressionData, GameConfigUpgradeManager& gameConfigUpgradeManager,
                          const MultiConfigDataDto& multiConfigData,
                          GameConfigDownloadManager& gameConfigDownloadManager);

    // What the SDK calls.

    /// Reads the text as a full state and applies it. False when the text cannot be read or the state cannot be
    /// applied, so that the caller waits before it asks again.
    bool SetProgression(const std::string& playerState) override;
    void ResetProgression() override;
    void OnAnyServerGameResponse() override;

    /// The SDK front is made after this object, around it.
    void SetClientApi(ClientAPI& api) { clientApi = &api; }
    void RegisterServerActivityInterestee(IAmInterestedInServerActivity* interestee) {
        serverActivityInterestee = interestee;
    }
    void Debug_SetSkipNextDiscrepancyCheck() { skipNextDiscrepancyCheck = true; }
    bool IsSkippingNextDiscrepancyCheck() const { return skipNextDiscrepancyCheck; }

    /// Raises onFullSync, then applies the state with the comparison that the build asks for.
    bool SetProgression(const PlayerStateDto& state);
    /// Applies a full state. Broken input throws, and leaves the record unsaved with what was applied so far.
    void SetProgression(const PlayerStateDto* state, bool skipDiscrepancyCheck);

    void ApplyEventBatchResponseData(const EventBatchResponseDto& response);
    void ApplyGameConfigStateFromServer(GameConfigProgressionData& gameConfigData, const GameConfigStateDto* state);
    /// Takes the variations, asks the SDK to follow a new multi-config version of the running game config, starts
    /// the download of a game config that the app lacks, and stores the upgrade path.
    static void ApplyGameConfigState(GameConfigProgressionData& gameConfigData, const GameConfigStateDto* state,
                                     GameConfigDownloadManager& gameConfigDownloadManager,
                                     GameConfigUpgradeManager& gameConfigUpgradeManager,
                                     const MultiConfigDataDto& multiConfigData, ClientAPI* clientApi);

    static void SetTimeOffset(const PlayerStateDto& state);
    void ApplyHeroDataFromServer(const HeroPlayerStateDto& hero, bool skipDiscrepancyCheck);
    void ApplyDebugDataFromServer(const DebugDataDto* debugData);

    static void OnGetSyncWarning(std::string_view message);

    /// A routine for BackgroundTaskStarterExtensions::StartRoutineAsync: reads the text on a worker thread, which
    /// touches nothing else, and hands the record to the callback on the main thread. A text that cannot be read is
    /// logged, and the callback is never called.
    template <class T>
    static Routine AsyncParse(std::string json, std::function<void(T)> callback) {
        co_await Wait::WorkerThread();
        std::optional<T> parsed;
        try {
            parsed = Json::DeserializeObject<T>(json, "");
        } catch (const std::exception&) {
            // The reader has logged why.
        }
        if (!parsed) {
            co_return;
        }
        co_await Wait::MainThread();
        callback(std::move(*parsed));
    }

    bool CheckForXpDiscrepancy(const HeroPlayerStateDto& hero, const HeroProgressionData& local) const;
    bool CanKeepLocalDelayedXp(const HeroPlayerStateDto& hero, const HeroProgressionData& local) const;
    void GetLocalXpAndLevel(const HeroProgressionData& local, int& level, int& xpOnLevel) const;

    // Units, items, equipment and hero spells.

    static void ApplyUnitsFromServer(const std::vector<UnitPlayerStateDto>* units, UnitProgressionData& local,
                                     const GameConfig& gameConfig, bool check);
    static void ApplyUnitDataFromServer(const UnitPlayerStateDto& unit, const GameConfig& gameConfig,
                                        UnitProgressionData& local);
    void ApplyItems(const std::vector<ItemAmountDto>* items, bool check, const EquipmentDto* equipment);
    bool CheckForItemDiscrepancy(const std::vector<ItemAmountDto>& serverItems,
                                 const OrderedMap<std::string, int>& localItems, const EquipmentDto* equipment) const;
    void ApplyItemDataFromServer(const OrderedMap<std::string, int>& items);
    void CapMaxOwnedItemAmount(const std::string& itemId, int& amount) const;
    void ApplyHeroEquipment(const EquipmentDto& equipment, const GameConfig& gameConfig);
    void ApplyEquipmentDataFromServer(const EquipmentDto& equipment, const GameConfig& gameConfig);
    void ApplySpells(const HeroSpellsStateDto& spells, HeroSpellsProgressionData& local);
    void ApplySpellDataFromServer(const std::string& spellId, const HeroSpellStateDto* spell);

    // Energy, cooldown pools, buffs, loot, loyalty, ads and referral.

    void ApplyEnergyDataFromServer(const EnergyPlayerStateDto& energy, int heroLevel, int energyStillToCome = 0);
    /// The energy that the levels still to be reached locally with the pending experience grant: the server, which
    /// has counted that experience, holds it already.
    int PendingLevelUpEnergy(const HeroProgressionData& local) const;
    void ApplyCooldownPoolsFromServer(const CooldownPoolsDto* cooldownPools);
    static void ApplyBuff(BuffsProgressionData& buffs, const BuffsStateDto* state, bool check);
    static void GetBuffs(std::vector<BuffProgressionData>& target, const BuffsStateDto* state);
    static std::vector<BuffProgressionData>& GetBuffs(std::vector<BuffProgressionData>& target,
                                                      const std::vector<BuffStateDto>& source);
    static std::optional<BuffsProgressionData> GetBuffs(const std::vector<BuffStateDto>* source);
    static std::optional<BuffProgressionData> GetBuff(const BuffStateDto* buff);
    void ApplyLootState(const LootStateDto* state, bool check);
    static bool CheckForLootStateDiscrepancy(const LootStateDto* state, const LootProgressionData& local);
    static OrderedMap<std::string, LootRollState>& GetLootState(const LootStateDto* state,
                                                                OrderedMap<std::string, LootRollState>& target);
    static void GetLootRollState(const OrderedMap<std::string, LootRollStateDto>* rolls,
                                 OrderedMap<std::string, LootRollState>& target);
    static LootRollState GetLootRollState(const LootRollStateDto& roll);
    static void ApplyLoyaltyFromServer(LoyaltyProgressionData& loyalty, const LoyaltyDto* state);
    void ApplyAds(const AdsStateDto& ads);
    void ApplyReferral(const ReferralStateDto* state, ReferralProgressionData& referral,
                       const OrderedMap<std::string, std::string>& clientProperties);
    static std::vector<ReferralPlayerInfo> GetReferralChildren(const std::vector<ReferralPlayerInfoDto>& players);

    // Quests, tutorial steps, inbox, reward schedules, experiments, score pools and leaderboards.

    void ApplyQuestDataFromServer(const QuestsPlayerStateDto& quests);
    static std::shared_ptr<QuestProgressionData> GetQuestProgressionData(const QuestPlayerStateDto* quest);
    static std::vector<QuestObjectiveProgress> GetQuestObjectivesProgress(
        const std::vector<QuestObjectivePlayerStateDto>& objectives);
    static QuestObjectiveProgress GetQuestObjectiveProgress(const QuestObjectivePlayerStateDto& objective);
    static std::shared_ptr<QuestInstanceConfig> GetQuestInstanceConfig(const QuestPlayerStateDto* quest,
                                                                       const GameConfig& gameConfig);
    static std::optional<LockInstanceConfig> GetLockInstanceConfig(const std::vector<std::string>& completedQuestIds);
    void ApplyFtueFromServer(const FtuePlayerStateDto* ftue);
    void ApplyCompletedSteps(const std::vector<std::string>& completedSteps);
    void ApplyInboxFromServer(const InboxPlayerStateDto* inbox, bool canKeepLocalXp);
    std::optional<std::vector<std::shared_ptr<RewardResult>>> GetInboxRewardResults(
        const std::vector<InboxItemDto>* items) const;
    void ApplyRewardSchedulesFromServer(const RewardSchedulesPlayerStateDto& schedules);
    static void ApplyRewardSchedule(RewardSchedulesProgressionData& schedules, const RewardScheduleDto& schedule);
    static std::optional<RewardSchedulePeriodProgressionData> GetRewardSchedulePeriod(const RewardPeriodDto* period);
    void ApplyExperimentDataFromServer(const ExperimentsDto& experiments);
    void ApplyScorePoolsFromServer(const ScorePoolsDto* scorePools, bool check);
    static OrderedMap<std::string, ScorePoolContributor> GetScorePoolContributors(
        const std::vector<ScorePoolContributorDto>& contributors);
    static std::vector<ScoreEntry> GetScoreEntries(const std::vector<ScoreEntryDto>& entries);
    void ApplyLeaderboards(const LeaderboardsPlayerStateDto& leaderboards);
    static LeaderboardProgressionData GetLeaderboardProgressionData(const LeaderboardPlayerStateDto& leaderboard,
                                                                    const GameConfig& gameConfig);

    // World locations, campaign and game modes.

    void ApplyLocationProgressDataFromServer(const std::vector<LocationPlayerStateDto>& locations,
                                             const CampaignStateDto* campaign);
    void ApplyWorldLocationDataFromServer(const LocationPlayerStateDto& location);
    void ApplyGameModesProgressDataFromServer(const GameModesDto* gameModes, bool check);
    void ApplyHighScoresState(const HighScoresDto* highScores);
    /// Compared first when `check`; then replaced and bound again.
    static void ApplyTreasureCavesState(const TreasureCavesStateDto* state, UserProgressionData& data, bool check);
    /// Caves that stay are the same objects, filled again.
    static void ApplyTreasureCavesStateData(const TreasureCavesStateDto* state, UserProgressionData& data);
    /// The cave of that id, or a new one.
    static std::shared_ptr<TreasureCaveProgressionData> GetTreasureCaveProgressionData(
        const std::vector<std::shared_ptr<TreasureCaveProgressionData>>& caves,
        const std::string& treasureCaveProgressId);
    static void ApplyTreasureCaveState(const TreasureCaveStateDto& state, TreasureCaveProgressionData& cave,
                                       UserProgressionData& data);
    /// Compared first when `check`; then replaced and bound again.
    void ApplyCrusadesState(const CrusadesStateDto* state, CrusadesProgressionData& crusades, bool check);
    /// Crusades that stay are the same objects, updated; those that the server dropped are marked invalid.
    void ApplyCrusadeStateData(const CrusadesStateDto* state, CrusadesProgressionData& crusades);
    /// The crusade of that id, or a new one.
    static std::shared_ptr<CrusadeProgressionData> GetCrusadeProgressionData(
        const std::vector<std::shared_ptr<CrusadeProgressionData>>& crusades, const std::string& crusadeProgressId);
    void ApplyCrusadeState(const CrusadeStateDto* state, CrusadeProgressionData& crusade);
    /// Compared first when `check`. A missing state gives an empty record, never none.
    static TreasureHuntsProgressionData GetTreasureHunts(const TreasureHuntStatesDto* state,
                                                         const TreasureHuntsProgressionData& local, bool check);
    /// A progress id that repeats is broken input and throws.
    static OrderedMap<std::string, TreasureHuntProgressionData> GetTreasureHunts(
        const std::vector<TreasureHuntStateDto>& hunts);
    static TreasureHuntProgressionData GetTreasureHunt(const TreasureHuntStateDto& hunt);

    // The player's own guild data.

    /// Also used when a guild answer carries the player's guild-boss data, then with the number of bombs sent before
    /// its request (`GuildBossPlayerProgressionData::GetBombsSent`); a full player state has none.
    static void ApplyHeroGuildState(UserProgressionData& data, const HeroGuildStateDto* state,
                                    std::optional<int64_t> bombsSentBefore = std::nullopt);
    static GuildChallengePlayerProgressionData GetGuildChallenge(const GuildChallengePlayerStateDto* state,
                                                                 const GameConfig& gameConfig);

    // Live events, their previews and encounters.

    /// What only the client knows of a live event, kept across the rebuild of the live events.
    struct UnsyncedLiveEventData {
        LineupProgressionData lineup;
        std::vector<int> bestRunOnEncounters;
        std::optional<OrderedSet<std::string>> seenQuests;
    };

    void ApplyLiveEvents(const LiveEventsPlayerStateDto* state, bool check);
    void ApplyLiveEvents(const LiveEventsPlayerStateDto& state);
    OrderedMap<std::string, UnsyncedLiveEventData> GetUnsyncedLiveEventData() const;
    /// Empties the map.
    void ApplyUnsyncedLiveEventData(OrderedMap<std::string, UnsyncedLiveEventData>& unsynced);
    static void ApplyLiveEventLookupTables(UserProgressionData& data,
                                           const OrderedMap<std::string, UnitModifierConfigDto>& modifiers,
                                           const OrderedMap<std::string, UnitExhaustedConfigDto>& exhausts);
    void ApplyLiveEventPreviews(const LiveEventsPlayerStateDto& state);
    static std::optional<std::vector<LiveEventPreviewProgressionData>> GetLiveEventPreviews(
        const std::vector<LiveEventPreviewPlayerStateDto>* previews);
    static std::optional<LiveEventPreviewProgressionData> GetLiveEventPreviewProgressionData(
        const LiveEventPreviewPlayerStateDto* preview);
    /// One flat list in which each event is followed by all of its descendants.
    static std::optional<std::vector<std::shared_ptr<LiveEventProgressionData>>> GetLiveEventsProgressionData(
        const std::vector<LiveEventPlayerStateDto>* events, UserProgressionData& data, const GameConfig& gameConfig,
        IClientAPI* clientApi);
    static std::shared_ptr<LiveEventProgressionData> GetLiveEventProgressionData(const LiveEventPlayerStateDto* event,
                                                                                 const GameConfig& gameConfig,
                                                                                 UserProgressionData& data,
                                                                                 IClientAPI* clientApi);
    static std::optional<LiveEventOverridesProgressionData> GetLiveEventOverrides(
        const LiveEventOverridesPlayerStateDto* overrides);
    static std::optional<TreasureCavesLiveEventState> GetTreasureCavesEvent(
        const TreasureCavesLiveEventStateDto* state);
    static std::optional<std::vector<std::shared_ptr<LiveEventEncounterProgressionData>>> GetLiveEventEncounters(
        const GameConfig& gameConfig, const std::vector<LiveEventEncounterPlayerStateDto>* encounters);
    static std::optional<TreasureHuntEncounterData> GetTreasureHuntEncounterData(const GameConfig& gameConfig,
                                                                                 const TreasureHuntEncounterDto* hunt);
    static std::optional<FestivalEventEncounterData> GetFestivalEncounterData(
        const OrderedMap<std::string, std::string>* parameters);

    /// The text under the key; none for a missing map or key.
    static std::optional<std::string> GetParam(const OrderedMap<std::string, std::string>* parameters,
                                               std::string_view key);
    /// The text as an int or a text, or the type's default when missing. A text that is no whole number where an int
    /// is asked for is broken input and throws.
    template <class T>
    static T GetParamAs(const OrderedMap<std::string, std::string>* parameters, std::string_view key);
    /// The same; tells whether the key was there.
    template <class T>
    static bool TryGetParamAs(const OrderedMap<std::string, std::string>* parameters, std::string_view key, T& value);

    // Live-event parameters, event products, event quests and score-reward lanes. Each gives none when the event
    // does not use the feature.

    static std::optional<MetaEvent2> GetMetaEvent2(LiveEventType type, const LiveEventParameters* parameters);
    static std::optional<FestivalEvent> GetFestival(const LiveEventPlayerStateDto& event);
    static std::optional<MultiOfferEvent> GetMultiOfferEvent(const LiveEventParameters* parameters);
    static std::optional<std::vector<std::string>> GetDisplayLocations(const LiveEventParameters* parameters);
    static std::optional<LiveEventMetaProgressionData> GetLiveEventMeta(const LiveEventParameters* parameters);
    static std::optional<std::vector<LiveEventPreviewProgressionData>> GetTeasers(const TeaserConfigDto* teaser);
    static std::optional<PopupConfig> GetEventPopupConfig(const LiveEventParameters* parameters);
    static std::optional<LocalEventNotificationConfig> GetLocalEventNotificationConfig(
        const LiveEventParameters* parameters);
    static std::optional<LiveEventPosterConfig> GetLiveEventPosterConfig(const std::string& liveEventId,
                                                                         const LiveEventParameters* parameters,
                                                                         const GameConfig& gameConfig);
    static std::optional<DownloadAssetBundleConfig> GetDownloadAssetBundleConfig(const LiveEventParameters* parameters);
    static std::optional<LiveEventProductsConfig> GetLiveEventProductsConfig(const LiveEventProgressionData& liveEvent);
    static std::optional<LiveEventProductsProgressionData> GetLiveEventProducts(
        const LiveEventProductsPlayerStateDto* products);
    /// Two states that make the same quest instance are broken input and throw.
    static std::optional<LiveEventQuestsProgressionData> GetLiveEventQuests(const LiveEventQuestsPlayerStateDto* quests,
                                                                            const GameConfig& gameConfig);
    static std::optional<std::vector<ScoreRewardsProgressionData>> GetScoreRewardLanes(
        const std::vector<ScoreRewardsDto>* lanes, const GameConfig& gameConfig);
    static ScoreRewardsProgressionData GetScoreRewards(const ScoreRewardsDto* lane, const GameConfig& gameConfig);

private:
    bool CheckDiscrepancies(bool skipDiscrepancyCheck) const;
    bool IsRunningInEditor() const { return false; }

    const BuildSettings& buildSettings;
    const Universe* universe;
    const GameConfig& gameConfig;
    UserProgressionData& userProgressionData;
    GameConfigUpgradeManager& gameConfigUpgradeManager;
    const MultiConfigDataDto& multiConfigData;
    GameConfigDownloadManager& gameConfigDownloadManager;
    ClientAPI* clientApi = nullptr;
    IAmInterestedInServerActivity* serverActivityInterestee = nullptr;
    bool skipNextDiscrepancyCheck = false;
};

}  // namespace grix
