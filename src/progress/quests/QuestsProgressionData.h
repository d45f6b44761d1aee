#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "content/GameMode.h"
#include "core/time/TimeManager.h"
#include "progress/ProgressRecord.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "progress/quests/OtherPlayerQuestProgress.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressUpdater.h"

namespace grix {

struct Encounter;

/// The player's quests: their saved progress, the instances that the client makes from the content, and the rules of
/// when a quest starts, completes and can be claimed. The lookups and listings also cover the instances that the server
/// made, which belong to the live events.
///
/// A quest is passed by reference where it must exist and is only read, else as its pointer. The commands check
/// nothing: ask the matching Can… first.
struct QuestsProgressionData : ProgressRecord {
    static constexpr QuestState activeStates = QuestState::InProgress | QuestState::Completed;
    static constexpr QuestState finishedStates = QuestState::Claimed | QuestState::Failed;

    /// Objectives that count the referred players, each with its quest, and each once.
    using ParentObjectives = std::vector<std::pair<const QuestConfig*, const AQuestObjectiveConfig*>>;

    struct DailyQuestChestProgress {
        int completed = 0;
        int max = 0;
    };

    /// The ids of the quests whose claim waits for the server. The quest logic keeps it.
    std::vector<std::string> claimingOnlineQuest;
    QuestsProgressUpdater questsProgressUpdater;
    GameConfigQuestInstances gameConfigQuestInstances;
    StandardQuestInstances standardQuests;

    Event<> onQuestSeen;
    Event<const QuestInstancePtr&, const AQuestObjectiveConfig&, int> onQuestProgressSeen;
    Event<const QuestInstancePtr&> onQuestClaimed;
    Event<const QuestInstancePtr&> onQuestStarted;

    void Describe(Archive& archive);
    void OnLoad();
    void InitModel();
    /// With false, as before a sync, the seen flags and the waiting claims stay.
    void Reset(bool resetUnsynced);

    bool HasQuests() const { return !states.empty(); }
    /// Replaces the state, and links the client's instances to it.
    void SetProgress(const std::string& questStateId, std::shared_ptr<QuestProgressionData> questProgress);
    QuestProgressionData& GetOrCreateQuestProgress(QuestInstanceConfig& quest);

    // Lookups. A miss gives null.

    const std::vector<std::shared_ptr<const QuestConfig>>& GetAllQuestConfigs() const;
    std::shared_ptr<const QuestConfig> GetQuestConfig(const std::string& questConfigId) const;
    /// The id is needed only for a quest that the server instantiates.
    QuestInstancePtr GetQuestInstance(const QuestConfig* config, const std::string& questInstanceId) const;
    QuestInstancePtr GetQuestInstance(const std::string& questInstanceId) const;
    QuestInstanceList GetQuestInstancesByStateId(const std::string& questStateId) const;
    /// The instance that has taken this one's place, after a sync or a load of the content.
    QuestInstancePtr RefreshQuestInstance(const QuestInstancePtr& quest) const;
    /// The same, with an error logged when it was out of date.
    QuestInstancePtr ValidateAndRefreshQuestInstance(const QuestInstancePtr& quest, std::string_view logHint) const;

    // Listings: the client's instances, then those of each live event. The forms that take a list append to it.

    void UpdateQuests(QuestInstanceList& result, std::optional<QuestType> questType,
                      std::optional<QuestState> questState, const std::string& displayLocation,
                      DateTime serverTime = TimeManager::ServerTimeUtc()) const;
    QuestInstanceList GetAllQuests(std::optional<QuestType> questType = {},
                                   std::optional<QuestState> questState = {}) const;
    void GetAllQuests(QuestInstanceList& result, std::optional<QuestType> questType,
                      std::optional<QuestState> questState) const;
    void GetAllQuestsForDisplayLocation(QuestInstanceList& result, const std::string& displayLocation) const;
    QuestInstanceList GetActiveQuests(DateTime serverTime = TimeManager::ServerTimeUtc()) const;
    QuestInstanceList GetActiveQuestsByConfig(const QuestConfig& config) const;
    QuestInstanceList GetDailyQuestsInProgress(DateTime serverTime) const;

    // Each of these refills one list for all its callers. Copy it before a loop that raises events.
    const QuestInstanceList& GetAllQuestsNoAllocations() const;
    const QuestInstanceList& GetActiveQuestsNoAllocations(std::optional<QuestType> questType = {}) const;
    const QuestInstanceList& GetFinishedQuestsNoAllocations(std::optional<QuestType> questType = {}) const;

    // State

    QuestState GetState(const QuestInstanceConfig& quest, DateTime serverTime = TimeManager::ServerTimeUtc()) const;
    /// Without an instance, the quest never runs out of time.
    QuestState GetState(const QuestInstanceConfig* quest, QuestProgressionData* progress, const QuestConfig& config,
                        DateTime serverTime = TimeManager::ServerTimeUtc()) const;
    static bool IsMatchingState(QuestState state, std::optional<QuestState> allowedStates);
    bool IsQuestActive(const QuestInstanceConfig& quest, DateTime serverTime = TimeManager::ServerTimeUtc()) const;
    bool IsQuestStartedAndObjectivesCompleted(const QuestInstanceConfig& quest) const;
    bool IsQuestObjectivesCompleted(QuestProgressionData* progress, const QuestConfig& config) const;

    /// The sums over the objectives.
    int GetProgressValue(const QuestInstanceConfig& quest, bool capToTarget) const;
    int GetProgressTarget(const QuestInstanceConfig& quest) const;
    static int GetTimesClaimed(const QuestInstanceConfig* quest);
    int GetTimesClaimable(const QuestConfig& config, const QuestInstanceConfig& quest) const;
    /// An offset of 0 gives the reward of the next claim. Null below the first tier.
    std::shared_ptr<const Reward> GetReward(const QuestInstanceConfig& quest, int timesClaimedOffset) const;

    // Objectives. `progress` may be null.

    int GetQuestObjectiveProgressValue(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective,
                                       bool capToTarget) const;
    int GetQuestObjectiveProgressValue(QuestProgressionData* progress, const QuestConfig& config,
                                       const AQuestObjectiveConfig& objective, bool capToTarget) const;
    /// A repeatable quest asks for more with each claim.
    int GetQuestObjectiveProgressTarget(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective) const;
    int GetQuestObjectiveProgressTarget(const QuestProgressionData* progress, const QuestConfig& config,
                                        const AQuestObjectiveConfig& objective) const;
    /// 0 for a target of 0.
    int GetTimesQuestObjectiveCompleted(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective) const;
    int GetTimesQuestObjectiveCompleted(QuestProgressionData* progress, const QuestConfig& config,
                                        const AQuestObjectiveConfig& objective) const;
    bool IsQuestObjectiveCompleted(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective) const;
    bool IsQuestObjectiveCompleted(QuestProgressionData* progress, const QuestConfig& config,
                                   const AQuestObjectiveConfig& objective) const;
    int GetItemObjectiveProgressValue(QuestProgressionData* progress, const AQuestObjectiveConfig& objective) const;

    static bool AcceptsItem(const AQuestObjectiveConfig& objective, const ItemConfig& item);
    static bool AcceptsProduct(const PurchaseProductsQuestObjectiveConfig& objective, const Product& product);
    /// An objective that names one creature accepts all its variants.
    bool AcceptsUnit(const CollectionQuestObjectiveConfig& objective, const UnitTypeConfig& unit) const;
    static bool IsObjectivePlayerStateBased(const AQuestObjectiveConfig* objective);

    /// What the objective asks for, apart from its kind and its target. Nothing for a damage objective without filters.
    static std::optional<std::string> GetObjectiveSignature(const AQuestObjectiveConfig* objective);
    static bool AreObjectivesEqual(const AQuestObjectiveConfig& objective1, const AQuestObjectiveConfig& objective2);

    // The daily chest, which is the quest that asks for all the other daily quests

    bool IsDailyQuestActive(const QuestInstanceConfig& quest) const;
    bool CountQuestForCompleteAllDailyQuestsQuest(const QuestInstanceConfig& quest) const;
    int GetNumAvailableDailyQuests() const;
    int GetNumCompletedDailyQuests() const;
    DailyQuestChestProgress GetDailyQuestChestProgress() const;

    // Availability

    bool IsQuestAvailable(const QuestInstanceConfig& quest, bool ignoreProductLock) const;
    /// The schedule is judged by the present, whatever the time given.
    bool IsQuestAvailable(const QuestInstanceConfig& quest, DateTime serverTime, bool ignoreProductLock) const;
    bool HasQuestMetStartLocationCriteria(const LocationConfig* startLocation) const;
    bool IsQuestUnlocked(const QuestInstanceConfig& quest, bool ignoreProductLock) const;
    bool IsQuestUnlocked(const QuestConfig& config, const LiveEventProgressionData* liveEventScope,
                         bool ignoreProductLock) const;
    static bool IsQuestParentLiveEventStarted(const QuestConfig* config, const QuestInstanceConfig* quest);
    static bool IsQuestAvailableTime(const QuestInstancePtr& quest, DateTime serverTime = TimeManager::ServerTimeUtc());

    static bool IsInSchedule(const QuestInstanceConfig& quest);
    static bool IsInScheduleTomorrow(const QuestInstanceConfig& quest);
    static bool IsClaimedInThisSchedulerSlot(const QuestInstanceConfig& quest);
    static bool IsInScheduleAndNotAlreadyCompletedInThisSchedulerSlot(const QuestConfig& config,
                                                                      const QuestInstanceConfig& quest);
    bool IsClaimedSinceDailyChestQuestStarted(const QuestInstanceConfig& quest) const;

    // Starting and claiming

    bool CanStartQuest(const QuestInstancePtr& quest) const;
    bool CanRestartQuest(const QuestInstanceConfig& quest) const;
    /// Says nothing of the objectives: ask for the state Completed as well.
    bool CanClaimQuest(const QuestInstancePtr& quest) const;
    bool CanClaimOnlineQuest(const QuestInstanceConfig& quest) const;
    bool IsClaimingOnlineQuest(const QuestInstanceConfig* quest) const;
    bool CanAutoClaim(const QuestInstanceConfig& quest) const;
    bool CanCheatStartQuest(const QuestConfig& config) const;
    static bool CanCheatQuestProgress(const QuestInstanceConfig& quest);
    static bool CanCheatObjectiveProgress(const AQuestObjectiveConfig* objective);

    /// Now, or the start of its live event if that is later.
    static DateTime GetQuestStartTime(const QuestInstanceConfig& quest);
    std::shared_ptr<QuestProgressionData> StartQuest(QuestInstancePtr quest, bool save);
    /// The caller hands out the reward and saves.
    void ClaimQuest(QuestInstancePtr quest);
    /// Does nothing and returns false unless CanRestartQuest.
    bool RestartQuest(const QuestInstancePtr& quest, bool save);
    void RestartQuests(QuestInstanceList quests, bool save);
    /// For a ladder whose steps share their state: adds the next step to the live event and resumes the state.
    void InstantiateNextQuestInLadder(const QuestInstanceConfig& quest);
    /// Removes the live events that the server made for the quest's objectives.
    void RemoveQuestChildLiveEvents(const QuestInstanceConfig& quest);
    static std::string GetLadderQuestInstanceId(const std::string& questStateId, const QuestConfig& questConfig);

    // Seen flags. A live event keeps those of its own quests.

    bool IsQuestSeen(const QuestInstanceConfig& quest) const;
    bool IsQuestNew(const QuestInstanceConfig& quest) const { return !IsQuestSeen(quest); }
    void SetQuestSeen(const QuestInstancePtr& quest);
    /// The ids of this record's quests seen, which the device keeps of its own: no state of the back end brings them.
    const OrderedSet<std::string>& SeenQuests() const { return seenQuests; }
    void SetSeenQuests(OrderedSet<std::string> seen) { seenQuests = std::move(seen); }
    void SetProgressSeen(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective);
    void SetProgressSeen(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective, int currentProgress);
    /// Clears this record's flags, and those of the live event if there is one.
    void ResetSeenQuests(LiveEventProgressionData* liveEvent);
    void PruneSeenQuests();

    // Referred players. A parent quest is one of this player's that counts their completions.

    const OtherPlayerQuestProgress* GetOtherPlayerQuestProgress(const QuestConfig& questConfig) const;
    OtherPlayerQuestProgress& GetOrCreateOtherPlayerQuestProgress(const QuestConfig& questConfig);
    void AddOtherPlayerQuestProgress(const std::string& questConfigId, OtherPlayerQuestProgress questProgress);
    /// Applies an update that the server pushed, saves, and announces the objectives that it touched.
    void HandleOtherPlayerQuestStateUpdate(const std::string& childId, const std::vector<std::string>& completedQuests,
                                           const std::vector<std::string>& ignoredQuests);
    void AddIgnoredQuestsForOtherPlayer(const std::string& childId, const std::vector<std::string>& ignoredQuests,
                                        bool save, ParentObjectives& updatedParentQuests);
    void AddCompletedQuestsForOtherPlayer(const std::string& childId, const std::vector<std::string>& completedQuests,
                                          bool save, ParentObjectives& updatedParentQuests);
    void FindQuestsCompletedByOtherPlayerQuest(const QuestConfig& childQuest, ParentObjectives& result) const;
    void FindQuestsContributingToOtherPlayerQuest(const QuestConfig& parentQuest,
                                                  std::vector<std::shared_ptr<const QuestConfig>>& result) const;
    /// True for an ignored player too.
    bool HasOtherPlayerCompleted(const std::string& userId, const QuestConfig& questConfig) const;
    bool IsOtherPlayerIgnored(const std::string& userId, const QuestConfig& questConfig) const;
    /// Each claim of the parent pays for one more player, in the order in which they completed.
    bool HasClaimedOtherPlayerQuestForPlayer(const std::string& userId, const QuestConfig& parentQuest) const;
    void FindUnclaimedContributingPlayers(const QuestConfig& parentQuest, OrderedSet<std::string>& result) const;

    // The go button

    /// The only objective, or else the first unfinished one with a link. Null when there is none.
    const AQuestObjectiveConfig* GetDefaultObjectiveForGoTo(const QuestInstancePtr& quest) const;
    static bool HasGoToLink(const AQuestObjectiveConfig* objective);
    bool HasGoToLink(const QuestInstancePtr& quest) const;
    bool CanGoToQuest(const QuestInstancePtr& quest, bool cheat) const;
    bool CanGoToQuestObjective(const QuestInstancePtr& quest, const AQuestObjectiveConfig* objective, bool cheat) const;
    bool IsEncounterObjectiveMissingEncounter(const QuestInstancePtr& quest,
                                              const AQuestObjectiveConfig* objective) const;
    /// Sets `gameMode` to the mode that the objective's link leads to, if any.
    bool IsQuestObjectiveDeepLinkGameModeUnlocked(const AQuestObjectiveConfig& objective,
                                                  std::optional<GameMode>& gameMode) const;
    bool AreQuestDeepLinkGameModesUnlocked(const QuestInstanceConfig& quest) const;
    /// The encounter that the objective leads to, with the quest's texts. Null when there is none; `required` logs
    /// a live event that is gone.
    std::shared_ptr<Encounter> GetQuestEncounter(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                                 bool cheat, bool required) const;
    /// Whether the player lacks the units to enter the objective's encounter.
    bool IsQuestObjectiveLockedByLineupRestrictions(const QuestInstanceConfig& quest,
                                                    const AQuestObjectiveConfig& objective) const;
    bool IsQuestLockedByLineupRestrictions(const QuestInstanceConfig& quest) const;

    // The world map

    static bool IsCampaignQuestCompleted(const QuestInstanceConfig& quest);
    static bool CanStartAtLocation(const QuestInstanceConfig& quest, const LocationConfig* location);
    bool IsNewQuestAtLocation(const QuestInstanceConfig& quest, const LocationConfig* location) const;
    bool CanClaimAtLocation(const QuestInstanceConfig& quest, const LocationConfig* location) const;

private:
    int GetUncappedObjectiveValue(QuestProgressionData& progress, const AQuestObjectiveConfig& objective) const;
    void AddOtherPlayerToQuests(std::vector<std::string> OtherPlayerQuestProgress::* players,
                                const std::string& childId, const std::vector<std::string>& questConfigIds, bool save,
                                ParentObjectives& updatedParentQuests);

    /// By quest state id.
    OrderedMap<std::string, std::shared_ptr<QuestProgressionData>> states;
    /// By the id of the quest that the referred players complete.
    OrderedMap<std::string, OtherPlayerQuestProgress> otherPlayerQuests;
    OrderedSet<std::string> seenQuests;

    mutable QuestInstanceList allQuestsScratch;
    mutable QuestInstanceList activeQuestsScratch;
    mutable QuestInstanceList finishedQuestsScratch;
    mutable std::vector<std::shared_ptr<const QuestConfig>> allQuestConfigsScratch;
};

}  // namespace grix
