/*
 * Moves quests from start to claim, keeping the device's records and the server in step. Outside
 * battles, Update takes turns at starting, restarting and claiming; screens can also start and
 * claim directly. A start is recorded on the device first and then sent, and the answer is merged
 * unless the record has changed meanwhile. A claim is recorded at once or on the answer, depending
 * on the quest's config, and must be recorded before its reward is handled, because that step
 * restarts repeatable quests.
 */
#include "features/quests/logic/QuestsProgression.h"

#include <algorithm>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Time.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/QuestResponses.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/rewards/RewardResultParser.h"
#include "sdk/web/Error.h"
#include "services/GameServices.h"
#include "services/RetryTrackerUtils.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"

namespace grix {
namespace {

// The live event in which Cheat_StartQuest has the server create its quest.
constexpr const char* kVanillaEventConfig = "event_config_vanilla_event";

/// Whether the reward of the quest's next claim can come only from the server.
bool RewardRequiresOnline(const QuestInstanceConfig& quest, int heroLevel) {
    return quest.config != nullptr &&
           quest.config->RewardRequiresOnline(heroLevel, QuestsProgressionData::GetTimesClaimed(&quest));
}

// Stricter than an online reward: a quest that needs an online claim isn't recorded as claimed
// until the server agrees, while an online reward alone holds back the payout and lets the claim
// count at once.
bool ClaimRequiresOnline(const QuestInstanceConfig& quest) {
    return quest.config != nullptr && quest.config->RequiresOnlineClaim();
}

}  // namespace

QuestsProgression::QuestsProgression(UserProgressionData& userProgressionData, GameServices& gameServices,
                                     const GameConfig& gameConfig, const Settings& settings)
    : userProgressionData(userProgressionData),
      gameServices(gameServices),
      settings(settings),
      gameConfig(gameConfig) {}

// Quests already held on the device are enough, so a player who has not yet received a server
// state in this run can still go on with them.
bool QuestsProgression::IsQuestsStateReady() const {
    return userProgressionData.DidGetPlayerStateOnce() || userProgressionData.quests.HasQuests();
}

// The frame count picks the step, so one call runs at most one of the three and their cost is
// spread over frames. kRotation has to be above 4 for the claiming step to be reached.
void QuestsProgression::Update() {
    const bool ready = IsQuestsStateReady();
    if (GlobalGameData::isInGame) {
        return;
    }
    switch (engine::Time::FrameCount() % kRotation) {
        case 0:
            // Before the state is ready, campaign quests are the only ones started; restarting and
            // claiming wait for it.
            AutoStartQuests(!ready);
            break;
        case 2:
            if (ready) {
                AutoRestartQuests();
            }
            break;
        case 4:
            if (ready) {
                AutoClaimQuests();
            }
            break;
        default:
            break;
    }
}

// Gathers the quests that can start and sends them as one request. While the retry tracker asks to
// wait, nothing is gathered. With five startable quests, a first try sends five, but after a
// failure it sends one.
void QuestsProgression::AutoStartQuests(bool onlyStartCampaignQuests) {
    if (startQuestRetryTracker.WaitForRetry()) {
        return;
    }
    // While an earlier start is unanswered, the other quests wait and campaign quests still go
    // out. A quest without a config counts as not being a campaign quest.
    const bool campaignOnly = isStartingQuests || onlyStartCampaignQuests;
    QuestsProgressionData& quests = userProgressionData.quests;
    questsToStart.clear();
    for (const QuestInstancePtr& quest : quests.GetAllQuestsNoAllocations()) {
        if (!quests.CanStartQuest(quest)) {
            continue;
        }
        if (campaignOnly && (quest->config == nullptr || !quest->config->IsCampaignQuest())) {
            continue;
        }
        // Without this check, a quest the server declined would be sent again on each starting
        // turn.
        if (IsNotStartedByServer(*quest)) {
            continue;
        }
        questsToStart.push_back(quest);
        // After a failure, quests go out one at a time until a request succeeds.
        if (startQuestRetryTracker.GetRetryCount() > 0) {
            break;
        }
    }
    // StartQuests gets a list of its own, because questsToStart is a working buffer that
    // AutoRestartQuests clears and fills too.
    const QuestInstanceList starting = questsToStart;
    StartQuests(starting, true);
}

bool QuestsProgression::StartQuest(const QuestInstancePtr& quest, bool save) {
    return StartQuests({quest}, save);
}

// Returns false for an empty list alone. True says that the request went out, not that the server
// took the start, which is known later in the callback. Entries that are null or have no state id
// are passed over.
bool QuestsProgression::StartQuests(const QuestInstanceList& quests, bool save) {
    if (quests.empty()) {
        return false;
    }
    std::vector<std::string> stateIds;
    // Each started record as the start left it. The answer tells the server's state when it took the start; a
    // record that has changed on the device since then (claimed, or counted on) is newer than that answer.
    auto started = std::make_shared<std::vector<StartedQuest>>();
    for (const QuestInstancePtr& quest : quests) {
        if (quest == nullptr || quest->questStateId.empty()) {
            continue;
        }
        // The device's record starts before the server is asked, so the quest can count progress
        // without waiting for the answer.
        std::shared_ptr<QuestProgressionData> progress = userProgressionData.quests.StartQuest(quest, false);
        stateIds.push_back(quest->questStateId);
        // The entry keeps both the shared record and a copy of its values. Later counting changes
        // the record but not the copy, and comparing the two reveals it. A quest that got no
        // record isn't tracked, so the server's state is taken for it.
        if (progress != nullptr) {
            started->push_back(
                StartedQuest{.stateId = quest->questStateId, .record = progress, .asStarted = *progress});
        }
    }
    // Set before sending, so that an answer arriving during the call itself would still be the
    // last to write the flag.
    isStartingQuests = true;

    // The ids joined together name the request for the retry tracker: "q1" and "q2" give "q1q2".
    std::string context;
    for (const std::string& id : stateIds) {
        context += id;
    }
    gameServices.gameEventService.StartQuests(
        stateIds, Bind(this, [this, context, started](std::optional<StartQuestsResponseDto> answer, MaybeError error) {
            // The tracker and the flag are handled before the missing answer is checked. If a
            // failure left the flag set, AutoStartQuests would go on treating a request as pending
            // and pass over quests outside the campaign.
            RetryTrackerUtils::HandleResponse(startQuestRetryTracker, error, context);
            isStartingQuests = false;
            // A failed request leaves the local start in place.
            if (!answer) {
                return;
            }
            for (const QuestPlayerStateDto& quest : answer->quests) {
                if (IsChangedSinceStart(*started, quest.questId)) {
                    GrixLogger::LogDebug("[Quest] Keep the local state of {}, which changed after its start",
                                         quest.questId);
                    continue;
                }
                ApplyQuestState(quest);
                // The server keeps its own state of a quest that it does not start, most often a claim of the slot:
                // the device now holds that state, and asking again would only bring the same answer.
                if (quest.questStatus != "ACTIVE" &&
                    std::ranges::find(*started, quest.questId, &StartedQuest::stateId) != started->end()) {
                    NoteNotStartedByServer(quest.questId, quest.questStatus);
                }
            }
        }));
    // The local start is saved without waiting for the server. What the answer changes later isn't
    // covered by this save.
    if (save) {
        userProgressionData.SaveNow();
    }
    return true;
}

namespace {

/// The same counts, claim and times claimed. An objective without an entry counts nothing, as reading a record may add
/// empty entries.
bool IsSameProgress(const QuestProgressionData& a, const QuestProgressionData& b) {
    if (a.started != b.started || a.claimed != b.claimed || a.timesClaimed != b.timesClaimed ||
        a.claimedOn != b.claimedOn) {
        return false;
    }
    // Static, so that the references below have a lasting empty list to bind to when a record has
    // no objectives.
    static const std::vector<QuestObjectiveProgress> none;
    const std::vector<QuestObjectiveProgress>& first = a.objectivesProgress ? *a.objectivesProgress : none;
    const std::vector<QuestObjectiveProgress>& second = b.objectivesProgress ? *b.objectivesProgress : none;
    const QuestObjectiveProgress empty;
    // Runs to the longer list and fills the shorter one with empty entries. Counts of 3 against 3
    // and an empty entry are the same, while 3 against 3 and 1 differ at the second entry.
    for (size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
        const QuestObjectiveProgress& x = i < first.size() ? first[i] : empty;
        const QuestObjectiveProgress& y = i < second.size() ? second[i] : empty;
        if (x.progress != y.progress || x.progressById != y.progressById) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Holds a quest back until the end of the time slot its scheduler gives for the current server
// time. Without an instance, config or scheduler there is no such end, so the hold has no
// practical limit. A later note for the same id replaces the date.
void QuestsProgression::NoteNotStartedByServer(const std::string& stateId, const std::string& status) {
    const QuestInstanceList instances = userProgressionData.quests.GetQuestInstancesByStateId(stateId);
    const SchedulerConfig* scheduler = !instances.empty() && instances.front()->config != nullptr
                                           ? instances.front()->config->scheduler.get()
                                           : nullptr;
    const DateTime until =
        scheduler != nullptr ? scheduler->GetTimeSlot(TimeManager::ServerTimeUtc()).end : DateTime::MaxValue();
    GrixLogger::LogWarning("[Quest] The server answered the start of {} with the state {}; not started again before {}",
                           stateId, status, until.ToString());
    notStartedByServer.insert_or_assign(stateId, until);
}

// The end itself still counts as held: with an end of 12:00:00 the quest is refused at 12:00:00
// and free right after. Entries that have run out stay in the map and simply stop matching.
bool QuestsProgression::IsNotStartedByServer(const QuestInstanceConfig& quest) const {
    const auto found = notStartedByServer.find(quest.questStateId);
    return found != notStartedByServer.end() && TimeManager::ServerTimeUtc() <= found->second;
}

// Tells whether the device's record is newer than the server's answer. It is when the record was
// replaced by another object, is gone, or holds other values than at the start. If an objective
// went from 0 to 1 while the request was under way, the answer's 0 must not overwrite it.
bool QuestsProgression::IsChangedSinceStart(const std::vector<StartedQuest>& started,
                                            const std::string& stateId) const {
    const auto found = std::ranges::find(started, stateId, &StartedQuest::stateId);
    // A quest this request didn't record has no local change to protect, so the answer is applied.
    if (found == started.end()) {
        return false;
    }
    // Instances found under one state id are taken to share their progress, so the first one is
    // compared.
    const QuestInstanceList instances = userProgressionData.quests.GetQuestInstancesByStateId(stateId);
    const std::shared_ptr<QuestProgressionData> now = instances.empty() ? nullptr : instances.front()->progress;
    return now != found->record || now == nullptr || !IsSameProgress(*now, found->asStarted);
}

// Runs on its turn in Update and also straight after the claim of a repeatable quest, so such a
// quest needn't wait for that turn. It picks from the finished quests, which is why a claim has to
// be recorded before this is called.
void QuestsProgression::AutoRestartQuests() {
    QuestsProgressionData& quests = userProgressionData.quests;
    questsToStart.clear();
    for (const QuestInstancePtr& quest : quests.GetFinishedQuestsNoAllocations()) {
        if (quest != nullptr && quests.CanRestartQuest(*quest)) {
            questsToStart.push_back(quest);
        }
    }
    quests.RestartQuests(questsToStart, true);
}

// Claims referral milestones that the player need not collect by hand. It stops at the first claim
// that goes through and leaves further ones to later turns.
void QuestsProgression::AutoClaimQuests() {
    // Kept as a separate list, since a claim inside the loop can change which quests are active.
    const QuestInstanceList active =
        userProgressionData.quests.GetActiveQuestsNoAllocations(QuestType::ReferralMilestone);
    for (const QuestInstancePtr& quest : active) {
        // Its reward is counted in at once, as any claim's; what it gave is kept for a screen to tell of, since no
        // screen asked for this claim.
        const OnClaimQuestCompleted told(
            this, [this, quest](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
                // A result that waits in the inbox reaches this callback as null and isn't kept,
                // because the screen that claims it there will show it.
                if (!error && result != nullptr && !result->IsEmpty()) {
                    untoldClaims.push_back({quest, result});
                }
            });
        if (quest != nullptr && userProgressionData.quests.CanAutoClaim(*quest) &&
            ClaimQuest(quest, false, told, false)) {
            return;
        }
    }
}

// Hands out the oldest claim first and removes it, so it is told once. A screen can call this
// repeatedly until it gets nothing.
std::optional<QuestsProgression::ClaimedByItself> QuestsProgression::TakeClaimByItself() {
    if (untoldClaims.empty()) {
        return std::nullopt;
    }
    ClaimedByItself oldest = std::move(untoldClaims.front());
    untoldClaims.erase(untoldClaims.begin());
    return oldest;
}

// Returns whether the claim was let through on the device, not whether the server agreed. The
// callback runs before the return when the claim is not allowed or when neither claim nor reward
// needs the server; otherwise it runs on the answer. If the server later refuses a claim already
// paid on the device, onLocalClaimRefused hears of it instead of the callback.
bool QuestsProgression::ClaimQuest(const QuestInstancePtr& questInstance, bool addDelayedReward,
                                   OnClaimQuestCompleted callback, bool cheat) {
    QuestsProgressionData& quests = userProgressionData.quests;
    // The refreshed instance replaces the one passed in for the rest of the method, so a caller
    // holding an older instance still claims the current one.
    const QuestInstancePtr quest = quests.ValidateAndRefreshQuestInstance(questInstance, "ClaimQuest");
    if (!quests.CanClaimQuest(quest)) {
        ClaimQuestCallback(callback, nullptr, MaybeError(Error("NOT_ALLOWED", "Can't claim quest")));
        return false;
    }

    // These answers and the reward are taken before the claim is recorded. Whether the reward
    // needs the server depends on the times claimed, so asking afterwards could describe the next
    // claim instead of this one.
    const int heroLevel = userProgressionData.hero.level;
    const bool onlineReward = RewardRequiresOnline(*quest, heroLevel);
    const bool onlineClaim = ClaimRequiresOnline(*quest);
    // Marks the claim as under way. The mark is removed on the answer for an online claim, whether
    // it succeeded or not, and right after sending for the others.
    quests.claimingOnlineQuest.push_back(quest->questId);
    const std::shared_ptr<const Reward> reward = quests.GetReward(*quest, 0);
    TrackQuestCompleted(*quest);
    GrixLogger::AddBreadcrumb("[Quest] Claim quest: " + quest->questStateId);

    gameServices.gameEventService.ClaimQuest(
        quest->questStateId, cheat, onlineClaim,
        Bind(this, [this, quest, reward, onlineReward, onlineClaim, addDelayedReward, callback](
                       std::optional<ClaimQuestResponseDto> answer, MaybeError error) {
            // An online claim is recorded here, before its reward is handled below. On an error,
            // HandleClaimQuestResponse records nothing.
            if (onlineClaim) {
                RemoveClaimingOnline(*quest);
                HandleClaimQuestResponse(quest, error);
            }
            // Claim and reward were both settled on the device when the request was sent, so going
            // on would pay the reward a second time.
            if (!onlineReward && !onlineClaim) {
                TellIfRefused(error);
                return;
            }
            if (error) {
                ClaimQuestCallback(callback, nullptr, error);
                return;
            }
            // The hero level is read again, as it may have risen since the request was sent. An
            // answer without a reward result is passed on as none, together with the configured
            // reward.
            const std::shared_ptr<RewardResult> result = userProgressionData.loot.ParseRewardResult(
                answer ? answer->rewardResult : std::nullopt, reward, userProgressionData.hero.level,
                "claimQuest: " + quest->questStateId, addDelayedReward);
            HandleClaimQuestRewardResponse(quest, reward, result, callback);
        }));
    // Nothing is recorded or paid yet for an online claim; the callback above does both when the
    // answer comes.
    if (onlineClaim) {
        return true;
    }

    // The claim counts from here without the server. If the reward also needs no server, it is
    // paid below within this same call; if it does, the answer brings it.
    RemoveClaimingOnline(*quest);
    HandleClaimQuestResponse(quest, std::nullopt);
    if (!onlineReward) {
        const std::shared_ptr<RewardResult> result = RewardResultParser::GetRewardResultFromOfflineReward(
            userProgressionData.items, reward.get(), addDelayedReward, TimeManager::ServerTimeUtc());
        HandleClaimQuestRewardResponse(quest, reward, result, callback);
    }
    return true;
}

// For claims already recorded and paid on the device. The claim is not undone here; the listener
// is told of the error. No error means there is nothing to tell.
void QuestsProgression::TellIfRefused(const MaybeError& error) {
    // An answer that could not be read is still an accepted claim.
    if (error && error->ErrorCode() != ErrorCodes::unreadable_error) {
        onLocalClaimRefused(*error);
    }
}

// A single claim's receiver that is gone by its end is told in the log: its reward reached the inbox or the items
// unseen by whoever asked for it.
void QuestsProgression::ClaimQuestCallback(const OnClaimQuestCompleted& callback,
                                           const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error) {
    // Having no callback is a normal case, as when Debug_TryClaimTutorialDailyQuest claims, and
    // isn't logged.
    if (!callback) {
        return;
    }
    if (!callback.IsBound()) {
        GrixLogger::LogWarning("claimQuestCompletedCallback is not a valid callback");
        return;
    }
    callback(rewardResult, error);
}

// Unlike the single claim's version, this passes over a receiver that is gone without logging it.
void QuestsProgression::ClaimQuestCallbacks(const OnClaimQuestsCompleted& callback, const RewardResults& rewardResults,
                                            const MaybeError& error) {
    if (callback && callback.IsBound()) {
        callback(rewardResults, error);
    }
}

// Removes one entry, so a second claim under the same quest id keeps its own mark: "a", "b", "a"
// becomes "b", "a".
void QuestsProgression::RemoveClaimingOnline(const QuestInstanceConfig& quest) {
    std::vector<std::string>& claiming = userProgressionData.quests.claimingOnlineQuest;
    const auto found = std::ranges::find(claiming, quest.questId);
    if (found != claiming.end()) {
        claiming.erase(found);
    }
}

// Records the claim unless the server reported an error. Paths that don't wait for the server pass
// no error in order to record at once.
void QuestsProgression::HandleClaimQuestResponse(const QuestInstancePtr& quest, const MaybeError& error) {
    if (error) {
        return;
    }
    userProgressionData.quests.ClaimQuest(quest);
    GlobalEvents::RequestRedDotUpdate();
}

// Books a claim's reward, then saves, restarts, and tells the caller last, so that the callback
// sees the finished state. The claim itself must already be recorded.
void QuestsProgression::HandleClaimQuestRewardResponse(const QuestInstancePtr& quest,
                                                       const std::shared_ptr<const Reward>& reward,
                                                       const std::shared_ptr<RewardResult>& rewardResult,
                                                       const OnClaimQuestCompleted& callback) {
    InboxProgressionData& inbox = userProgressionData.inbox;
    // The delayed XP comes from the configured reward, not from the result, so it is added even
    // when the result is missing or empty.
    if (reward != nullptr) {
        inbox.AddDelayedXp(reward);
    }
    if (rewardResult != nullptr && !rewardResult->IsEmpty()) {
        inbox.AddRewardResult(rewardResult, "Handle claim quest: " + quest->questId);
    }
    // The quest holds its live event weakly: for a quest outside an event, or one whose event is
    // gone, no score is added.
    const std::shared_ptr<LiveEventProgressionData> liveEvent = quest->parentLiveEvent.lock();
    if (reward != nullptr && !reward->points.empty() && liveEvent != nullptr) {
        liveEvent->ContributeScoreReward(reward->points);
    }
    // Saved before the restart and the callback, so the reward is stored before other code acts on
    // it.
    userProgressionData.SaveNow();
    if (quest->config != nullptr && quest->config->IsRepeatable()) {
        AutoRestartQuests();
    }
    // A result that waits in the inbox is handed out by the screen that claims it.
    const bool waitsInInbox = rewardResult != nullptr && rewardResult->NeedsToBeClaimed();
    ClaimQuestCallback(callback, waitsInInbox ? nullptr : rewardResult, std::nullopt);
    GlobalEvents::RequestRedDotUpdate();
}

// Claims a batch with one request. The entries must not be null and must already be claimable,
// because nothing is checked here. The needs of single quests apply to the whole batch: if one of
// three needs an online claim, none of the three is recorded before the answer.
// mergeOfflineRewards matters only when the device pays the rewards itself.
void QuestsProgression::ClaimQuests(const QuestInstanceList& quests, bool mergeOfflineRewards,
                                    bool addRewardResultsToInbox, OnClaimQuestsCompleted callback, bool cheat) {
    QuestsProgressionData& data = userProgressionData.quests;
    const int heroLevel = userProgressionData.hero.level;
    bool onlineReward = false;
    bool onlineClaim = false;
    Rewards rewards;
    std::vector<std::string> stateIds;
    for (const QuestInstancePtr& quest : quests) {
        onlineReward = onlineReward || RewardRequiresOnline(*quest, heroLevel);
        onlineClaim = onlineClaim || ClaimRequiresOnline(*quest);
        data.claimingOnlineQuest.push_back(quest->questId);
        // A quest without a reward still adds its null, so that a reward and its quest keep the
        // same index.
        rewards.push_back(data.GetReward(*quest, 0));
        stateIds.push_back(quest->questStateId);
        TrackQuestCompleted(*quest);
        GrixLogger::AddBreadcrumb("[Quest] Claim quests: " + quest->questStateId);
    }

    gameServices.gameEventService.ClaimQuests(
        stateIds, cheat, onlineClaim,
        Bind(this, [this, quests, rewards, onlineReward, onlineClaim, addRewardResultsToInbox, callback](
                       std::optional<ClaimQuestsResponseDto> answer, MaybeError error) {
            // The quests succeed or fail together here, as there is one error for the whole batch.
            if (onlineClaim) {
                for (const QuestInstancePtr& quest : quests) {
                    RemoveClaimingOnline(*quest);
                    HandleClaimQuestResponse(quest, error);
                }
            }
            // The device has already paid this batch, so the answer matters only if it is a
            // refusal.
            if (!onlineReward && !onlineClaim) {
                TellIfRefused(error);
                return;
            }
            if (error) {
                ClaimQuestCallbacks(callback, RewardResults(), error);
                return;
            }
            const std::vector<RewardResultDto> dtos = answer ? answer->rewardResults : std::vector<RewardResultDto>();
            const RewardResults results = RewardResultParser::ParseRewardResults(
                &userProgressionData.loot, userProgressionData.items, gameConfig, dtos, rewards,
                userProgressionData.hero.level, "claimQuests", true);
            HandleClaimQuestRewardResponses(quests, rewards, results, addRewardResultsToInbox, callback);
        }));
    if (onlineClaim) {
        return;
    }

    // The whole batch is recorded before any reward is handled, so that the restart which follows
    // finds its repeatable quests already claimed.
    for (const QuestInstancePtr& quest : quests) {
        RemoveClaimingOnline(*quest);
        HandleClaimQuestResponse(quest, std::nullopt);
    }
    // One reward that needs the server holds back the others too; they are handled together in the
    // callback.
    if (onlineReward) {
        return;
    }
    const RewardResults results = RewardResultParser::GetRewardResultFromOfflineRewards(
        userProgressionData.items, rewards, mergeOfflineRewards, true, TimeManager::ServerTimeUtc());
    HandleClaimQuestRewardResponses(quests, rewards, results, addRewardResultsToInbox, callback);
}

// The rewards line up with the quests by index, but the results need not, as merging can join
// several into one. That is why the results are walked in a loop of their own.
void QuestsProgression::HandleClaimQuestRewardResponses(const QuestInstanceList& quests, const Rewards& rewards,
                                                        const RewardResults& rewardResults,
                                                        bool addRewardResultsToInbox,
                                                        const OnClaimQuestsCompleted& callback) {
    InboxProgressionData& inbox = userProgressionData.inbox;
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        if (reward != nullptr) {
            inbox.AddDelayedXp(reward);
        }
    }
    // When this is off, the results reach the player only through the callback, so the caller has
    // to deal with them.
    if (addRewardResultsToInbox) {
        for (const std::shared_ptr<RewardResult>& result : rewardResults) {
            if (result != nullptr && !result->IsEmpty()) {
                inbox.AddRewardResult(result, "Handle claim quests");
            }
        }
    }
    bool anyRepeatable = false;
    for (size_t index = 0; index < quests.size(); ++index) {
        const std::shared_ptr<const Reward>& reward = index < rewards.size() ? rewards[index] : nullptr;
        const std::shared_ptr<LiveEventProgressionData> liveEvent = quests[index]->parentLiveEvent.lock();
        if (reward != nullptr && liveEvent != nullptr) {
            liveEvent->ContributeScoreReward(reward->points);
        }
        // Remembered rather than acted on, so that the batch causes one save and one restart after
        // the loop.
        anyRepeatable = anyRepeatable || (quests[index]->config != nullptr && quests[index]->config->IsRepeatable());
    }
    userProgressionData.SaveNow();
    if (anyRepeatable) {
        AutoRestartQuests();
    }
    // Unlike a single claim, the results are passed on unfiltered, including those that wait in
    // the inbox.
    ClaimQuestCallbacks(callback, rewardResults, std::nullopt);
    GlobalEvents::RequestRedDotUpdate();
}

// Collects the event's completed quests first and claims them afterwards, so the event's quest map
// isn't changed while it is being walked. The filter also provides what ClaimQuests relies on:
// entries that are not null and can be claimed.
void QuestsProgression::ClaimAllUnclaimedQuestsForLiveEvent(LiveEventProgressionData& liveEvent,
                                                            bool addRewardResultsToInbox,
                                                            OnClaimQuestsCompleted callback) {
    QuestsProgressionData& data = userProgressionData.quests;
    QuestInstanceList collected;
    if (liveEvent.quests) {
        // Taken once, so that the quests are judged at the same moment even if a time slot ends
        // during the loop.
        const DateTime now = TimeManager::ServerTimeUtc();
        for (const auto& [id, instance] : liveEvent.quests->quests) {
            const QuestInstancePtr quest = data.ValidateAndRefreshQuestInstance(instance, "ClaimAllUnclaimedQuests");
            if (quest != nullptr && data.GetState(*quest, now) == QuestState::Completed &&
                data.CanClaimOnlineQuest(*quest)) {
                collected.push_back(quest);
            }
        }
    }
    // Having nothing to claim is a success: the callback gets an empty list and no error.
    if (collected.empty()) {
        ClaimQuestCallbacks(callback, RewardResults(), std::nullopt);
        return;
    }
    ClaimQuests(collected, true, addRewardResultsToInbox, std::move(callback), false);
}

// Replaces the device's record with the server's state without comparing them. Whoever calls it
// has to protect newer local progress first, as StartQuests does with IsChangedSinceStart.
void QuestsProgression::ApplyQuestState(const QuestPlayerStateDto& questDto) {
    std::shared_ptr<QuestProgressionData> progress = GameStateSynchronizer::GetQuestProgressionData(&questDto);
    const QuestInstanceList instances = userProgressionData.quests.GetQuestInstancesByStateId(questDto.questId);
    if (instances.empty()) {
        GrixLogger::LogWarning("No instances found for quest state id: {}", questDto.questId);
        return;
    }
    // A live event keeps the progress of its own quests, so the state must go to that set instead
    // of the general one. The first instance decides which of them it is.
    const std::shared_ptr<LiveEventProgressionData> liveEvent = instances.front()->parentLiveEvent.lock();
    if (liveEvent != nullptr && liveEvent->quests) {
        liveEvent->quests->SetProgress(questDto.questId, std::move(progress));
        return;
    }
    userProgressionData.quests.SetProgress(questDto.questId, std::move(progress));
}

// The result has one entry per id, in the same order, with null for an unknown id: "a" and an
// unknown "b" give the reward of "a" and null.
QuestsProgression::Rewards QuestsProgression::GetQuestRewards(const std::vector<std::string>& questInstanceIds) const {
    Rewards rewards;
    for (const std::string& id : questInstanceIds) {
        const QuestInstancePtr quest = userProgressionData.quests.GetQuestInstance(id);
        rewards.push_back(quest != nullptr ? userProgressionData.quests.GetReward(*quest, 0) : nullptr);
    }
    return rewards;
}

// Reports nothing but the quest for completing the daily quests; others return at once. The claim
// methods call it before sending, so it doesn't wait for the server's answer.
void QuestsProgression::TrackQuestCompleted(const QuestInstanceConfig& quest) {
    if (!userProgressionData.quests.standardQuests.IsCompleteAllDailyQuest(quest)) {
        return;
    }
    gameServices.userAcquisitionAlgorithmsTrackingService->TrackDailyQuestsCompleted();
}

// Stops at the first quest that can be claimed or started, so one visit handles one quest.
// Claiming is tried first; a quest that is not started yet fails there and falls through to the
// start. Developer locations are refused unless the settings enable them.
bool QuestsProgression::TryClaimOrStartAnActiveQuestAtLocation(const LocationConfig* location,
                                                               EmptyEventCallback callback) {
    if (location == nullptr || (location->dev && !settings.IsDevLocationsEnabled())) {
        return false;
    }
    for (const QuestInstancePtr& quest : userProgressionData.quests.GetActiveQuests()) {
        if (quest->config == nullptr || quest->config->GetClaimLocation() != location) {
            continue;
        }
        if (TryClaimQuest(quest, location, callback) || TryStartAtLocationQuest(quest, location, callback)) {
            return true;
        }
    }
    return false;
}

// The started quest must have its objectives completed. It is then claimed at its claim location,
// or from anywhere if it has neither a claim nor a start location.
bool QuestsProgression::TryClaimQuest(const QuestInstancePtr& quest, const LocationConfig* location,
                                      EmptyEventCallback callback) {
    QuestsProgressionData& data = userProgressionData.quests;
    if (quest == nullptr || quest->config == nullptr || !data.IsQuestStartedAndObjectivesCompleted(*quest)) {
        return false;
    }
    const QuestConfig& config = *quest->config;
    const bool noLocation = config.claimLocation == nullptr && config.startLocation == nullptr;
    if (!noLocation && config.GetClaimLocation() != location) {
        return false;
    }
    // Stays empty when the caller gave no callback, since the wrapper would otherwise call an
    // empty function. The reward result is dropped, as this caller's callback takes an error
    // alone.
    OnClaimQuestCompleted onClaimed;
    if (callback) {
        onClaimed = [callback](const std::shared_ptr<RewardResult>&, const MaybeError& error) { callback(error); };
    }
    return ClaimQuest(quest, false, std::move(onClaimed), true);
}

// StartQuest stands last in the condition because it changes state: it runs only once the other
// checks have passed.
bool QuestsProgression::TryStartAtLocationQuest(const QuestInstancePtr& quest, const LocationConfig* location,
                                                EmptyEventCallback callback) {
    if (quest == nullptr || quest->config == nullptr ||
        !LockProgression::IsLocationUnlocked(userProgressionData, location) ||
        quest->config->startLocation != location ||
        userProgressionData.quests.GetState(*quest) != QuestState::NotStarted || !StartQuest(quest, true)) {
        return false;
    }
    // Success is reported as soon as the quest has started on the device; a later failure of the
    // server request doesn't reach this callback.
    CallIfSet(callback, std::nullopt);
    return true;
}

// Resets by starting the quest's record anew on the device and then asking the server to reset its
// own. Without an instance on the device, the server isn't asked either.
void QuestsProgression::Debug_ResetQuestStatus(const QuestConfig& quest) {
    const QuestInstancePtr instance = userProgressionData.quests.GetQuestInstance(&quest, quest.id);
    if (instance == nullptr) {
        return;
    }
    userProgressionData.quests.StartQuest(instance, true);
    gameServices.gameEventService.Cheat_ResetQuestStatus(quest.id);
}

// With null as the location, this works for a quest that is not tied to a place, which
// TryClaimQuest lets through.
bool QuestsProgression::Debug_TryClaimTutorialDailyQuest() {
    return TryClaimQuest(userProgressionData.quests.standardQuests.dailyQuestTutorialQuest, nullptr, nullptr);
}

void QuestsProgression::Cheat_StartQuest(const QuestConfig& quest) {
    if (!userProgressionData.quests.CanCheatStartQuest(quest)) {
        return;
    }
    // Copied because the answer comes later: the callback then depends neither on the config nor
    // on this object. The device's quests aren't changed here, and the outcome is just logged.
    const std::string questId = quest.id;
    gameServices.gameEventService.Cheat_InstantiateQuest(
        kVanillaEventConfig, questId, [questId](std::optional<CheatStartLiveEventResponseDto>, MaybeError error) {
            if (error) {
                GrixLogger::LogWarning("{}", error->GetErrorMessage());
                return;
            }
            GrixLogger::LogDebug("Quest instantiated in live event: {} {}", questId, kVanillaEventConfig);
        });
}

int QuestsProgression::CappedObjectiveProgress(const QuestInstancePtr& quest,
                                               const AQuestObjectiveConfig& objective) const {
    return userProgressionData.quests.GetQuestObjectiveProgressValue(*quest, objective, true);
}

// Accepts values from 0 up to and including the target. The server is asked first, and the
// device's record changes only on its answer. Setting the value it already has sends nothing.
void QuestsProgression::Cheat_SetQuestObjectiveProgress(const QuestInstancePtr& quest,
                                                        const AQuestObjectiveConfig& objective, int progress) {
    if (progress > userProgressionData.quests.GetQuestObjectiveProgressTarget(*quest, objective)) {
        GrixLogger::LogWarning("Cheat_SetQuestObjectiveProgress can't set progress > target");
        return;
    }
    if (progress < 0) {
        GrixLogger::LogWarning("Cheat_SetQuestObjectiveProgress can't set progress < 0");
        return;
    }
    if (progress == CappedObjectiveProgress(quest, objective)) {
        return;
    }
    // The objective is captured by reference and must therefore live until the answer arrives,
    // while the quest pointer is captured by value.
    gameServices.gameEventService.Cheat_SetQuestObjectiveState(
        quest->questStateId, objective.objectiveIndex, progress,
        Bind(this, [this, quest, &objective](std::optional<CheatSetQuestObjectiveStateResponseDto> answer,
                                             MaybeError error) {
            if (error) {
                GrixLogger::LogWarning("Cheat_SetQuestObjectiveProgress didn't work: {}", error->GetErrorMessage());
                return;
            }
            // The value written is the one the server returns, not the one asked for. A quest
            // without a record has nothing to update, but its listeners are still notified below.
            if (answer && answer->objective && quest->progress != nullptr) {
                quest->progress->SetObjectiveProgress(
                    objective.objectiveIndex, GameStateSynchronizer::GetQuestObjectiveProgress(*answer->objective));
            }
            userProgressionData.quests.questsProgressUpdater.NotifyQuestProgress(quest, objective);
        }));
}

// At 4 of 5 this asks for 5; at 5 of 5 it asks for 6, which the target check turns down with a
// warning.
void QuestsProgression::Cheat_IncreaseQuestObjectiveProgress(const QuestInstancePtr& quest,
                                                             const AQuestObjectiveConfig& objective) {
    Cheat_SetQuestObjectiveProgress(quest, objective, CappedObjectiveProgress(quest, objective) + 1);
}

// At 0 this asks for -1, which is turned down in the same way.
void QuestsProgression::Cheat_DecreaseQuestObjectiveProgress(const QuestInstancePtr& quest,
                                                             const AQuestObjectiveConfig& objective) {
    Cheat_SetQuestObjectiveProgress(quest, objective, CappedObjectiveProgress(quest, objective) - 1);
}

void QuestsProgression::Cheat_ResetQuestObjectiveProgress(const QuestInstancePtr& quest,
                                                          const AQuestObjectiveConfig& objective) {
    Cheat_SetQuestObjectiveProgress(quest, objective, 0);
}

// The target itself passes the range check, which refuses only values above it.
void QuestsProgression::Cheat_CompleteQuestObjective(const QuestInstancePtr& quest,
                                                     const AQuestObjectiveConfig& objective) {
    Cheat_SetQuestObjectiveProgress(quest, objective,
                                    userProgressionData.quests.GetQuestObjectiveProgressTarget(*quest, objective));
}

// Brings the objectives to their targets but doesn't claim the quest. Each objective is a request
// of its own, so they complete one by one as answers arrive; with three objectives and one already
// at its target, two requests go out.
void QuestsProgression::Cheat_CompleteQuest(const QuestInstancePtr& quest) {
    if (quest == nullptr || quest->config == nullptr || (quest->progress != nullptr && quest->progress->claimed)) {
        return;
    }
    for (const std::shared_ptr<const AQuestObjectiveConfig>& objective : quest->config->objectives) {
        Cheat_CompleteQuestObjective(quest, *objective);
    }
}

}  // namespace grix
