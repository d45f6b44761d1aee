#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/Tracked.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "progress/quests/QuestProgressionData.h"
#include "sdk/events/PlayerEventSender.h"
#include "sdk/web/Error.h"
#include "sdk/web/RetryTracker.h"

namespace grix {

class GameConfig;
class GameServices;
class Settings;
class UserProgressionData;
struct AQuestObjectiveConfig;
struct LiveEventProgressionData;
struct LocationConfig;
struct QuestConfig;
struct QuestPlayerStateDto;
struct Reward;
struct RewardResult;

/// The completion of a quest claim and, when a screen or logic object waits for it, that receiver: the claim's answer
/// may come after the receiver is gone, and then reaches no one. Made from a receiver and a function, as `Bind` makes
/// a callback, it knows when that has happened; made from a function alone, it is always called.
template <class... Args>
class QuestClaimCompletion {
public:
    using Function = std::function<void(Args...)>;

    QuestClaimCompletion() = default;
    QuestClaimCompletion(std::nullptr_t) {}
    template <class Callable>
        requires(std::constructible_from<Function, Callable> &&
                 !std::same_as<std::remove_cvref_t<Callable>, QuestClaimCompletion> &&
                 !std::same_as<std::remove_cvref_t<Callable>, std::nullptr_t>)
    QuestClaimCompletion(Callable callable) : function(std::move(callable)) {}
    template <std::derived_from<Tracked> Receiver, class Callable>
    QuestClaimCompletion(Receiver* receiver, Callable callable)
        : function(std::move(callable)), receiver(receiver->Life()), hasReceiver(true) {}

    explicit operator bool() const { return static_cast<bool>(function); }
    /// False once the receiver that it was made for is gone.
    bool IsBound() const { return !hasReceiver || receiver.IsAlive(); }
    void operator()(Args... args) const { function(args...); }

private:
    Function function;
    LifeToken receiver;
    bool hasReceiver = false;
};

/// Starts, restarts and claims quests, on the device and on the server, and applies the server's quest states. The
/// states live in the quest records; this object keeps only what a request in flight needs. Its per-frame step runs
/// one automatic step every other frame of a six-frame rotation. Owned by UserProgression for the run.
class QuestsProgression : public Tracked {
public:
    using RewardResults = std::vector<std::shared_ptr<RewardResult>>;
    using Rewards = std::vector<std::shared_ptr<const Reward>>;
    /// The end of a single claim: its reward result and its error.
    using OnClaimQuestCompleted = QuestClaimCompletion<const std::shared_ptr<RewardResult>&, const MaybeError&>;
    /// The end of a group claim: its reward results and its error.
    using OnClaimQuestsCompleted = QuestClaimCompletion<const RewardResults&, const MaybeError&>;

    /// The frames of the rotation, in which each automatic step comes once.
    static constexpr int kRotation = 6;

    /// A quest that was claimed by itself, with what it gave: no screen asked for the claim, so none has shown it.
    struct ClaimedByItself {
        QuestInstancePtr quest;
        std::shared_ptr<RewardResult> rewardResult;
    };

    QuestsProgression(UserProgressionData& userProgressionData, GameServices& gameServices,
                      const GameConfig& gameConfig, const Settings& settings);

    /// A claim that the device completed itself, without waiting for the server, was refused by the server: its
    /// reward is in the device's record only until the server's record is fetched again.
    Event<const Error&> onLocalClaimRefused;

    void Update();
    /// The server's state has come at least once, or some quest state is stored.
    bool IsQuestsStateReady() const;

    bool StartQuests(const QuestInstanceList& quests, bool save);
    bool StartQuest(const QuestInstancePtr& quest, bool save);
    /// False, with "NOT_ALLOWED" through the callback, when the quest may not be claimed.
    bool ClaimQuest(const QuestInstancePtr& questInstance, bool addDelayedReward, OnClaimQuestCompleted callback,
                    bool cheat);
    /// In one server event; the caller makes sure that each may be claimed.
    void ClaimQuests(const QuestInstanceList& quests, bool mergeOfflineRewards, bool addRewardResultsToInbox,
                     OnClaimQuestsCompleted callback, bool cheat);
    void ClaimAllUnclaimedQuestsForLiveEvent(LiveEventProgressionData& liveEvent, bool addRewardResultsToInbox,
                                             OnClaimQuestsCompleted callback);
    void ApplyQuestState(const QuestPlayerStateDto& questDto);
    /// One entry per id; null for an id without an instance.
    Rewards GetQuestRewards(const std::vector<std::string>& questInstanceIds) const;

    bool TryClaimOrStartAnActiveQuestAtLocation(const LocationConfig* location, EmptyEventCallback callback);
    bool TryClaimQuest(const QuestInstancePtr& quest, const LocationConfig* location, EmptyEventCallback callback);
    bool TryStartAtLocationQuest(const QuestInstancePtr& quest, const LocationConfig* location,
                                 EmptyEventCallback callback);
    void Reset() {
        isStartingQuests = false;
        notStartedByServer.clear();
    }
    /// The quests claimed by themselves whose rewards no screen has told of yet, oldest first.
    const std::vector<ClaimedByItself>& ClaimsByThemselves() const { return untoldClaims; }
    /// The oldest of them, which its teller has now shown; none when none waits.
    std::optional<ClaimedByItself> TakeClaimByItself();

    void Debug_ResetQuestStatus(const QuestConfig& quest);
    bool Debug_TryClaimTutorialDailyQuest();
    void Cheat_StartQuest(const QuestConfig& quest);
    void Cheat_SetQuestObjectiveProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                         int progress);
    void Cheat_IncreaseQuestObjectiveProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective);
    void Cheat_DecreaseQuestObjectiveProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective);
    void Cheat_ResetQuestObjectiveProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective);
    void Cheat_CompleteQuestObjective(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective);
    void Cheat_CompleteQuest(const QuestInstancePtr& quest);

private:
    void AutoStartQuests(bool onlyStartCampaignQuests);
    void AutoRestartQuests();
    void AutoClaimQuests();
    void HandleClaimQuestResponse(const QuestInstancePtr& quest, const MaybeError& error);
    void HandleClaimQuestRewardResponse(const QuestInstancePtr& quest, const std::shared_ptr<const Reward>& reward,
                                        const std::shared_ptr<RewardResult>& rewardResult,
                                        const OnClaimQuestCompleted& callback);
    void HandleClaimQuestRewardResponses(const QuestInstanceList& quests, const Rewards& rewards,
                                         const RewardResults& rewardResults, bool addRewardResultsToInbox,
                                         const OnClaimQuestsCompleted& callback);
    static void ClaimQuestCallback(const OnClaimQuestCompleted& callback,
                                   const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error);
    static void ClaimQuestCallbacks(const OnClaimQuestsCompleted& callback, const RewardResults& rewardResults,
                                    const MaybeError& error);
    void TrackQuestCompleted(const QuestInstanceConfig& quest);
    void TellIfRefused(const MaybeError& error);
    void RemoveClaimingOnline(const QuestInstanceConfig& quest);
    int CappedObjectiveProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective) const;

    UserProgressionData& userProgressionData;
    GameServices& gameServices;
    const Settings& settings;
    const GameConfig& gameConfig;
    /// A quest record as a start request left it, to tell whether the answer is still news.
    struct StartedQuest {
        std::string stateId;
        std::shared_ptr<QuestProgressionData> record;
        QuestProgressionData asStarted;
    };
    bool IsChangedSinceStart(const std::vector<StartedQuest>& started, const std::string& stateId) const;
    /// Notes a quest whose start the server answered with a state that is not started (claimed, as a rule): that
    /// answer holds until the end of the quest's slot, or for the run without a schedule.
    void NoteNotStartedByServer(const std::string& stateId, const std::string& status);
    bool IsNotStartedByServer(const QuestInstanceConfig& quest) const;

    bool isStartingQuests = false;
    /// The state ids of quests that the server did not start when asked, each with the server time until which the
    /// automatic start leaves it alone.
    std::map<std::string, DateTime> notStartedByServer;
    RetryTracker startQuestRetryTracker;
    QuestInstanceList questsToStart;
    std::vector<ClaimedByItself> untoldClaims;
};

}  // namespace grix
