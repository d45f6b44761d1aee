// When quests may start, be claimed or restart, the start, claim and restart themselves, ladders and seen flags.

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "core/logging/GrixLogger.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"

namespace grix {

// Availability

bool QuestsProgressionData::IsQuestAvailable(const QuestInstanceConfig& quest, bool ignoreProductLock) const {
    return IsQuestAvailable(quest, TimeManager::ServerTimeUtc(), ignoreProductLock);
}

// The conditions run left to right and stop at the first that fails; a quest without a config
// fails before them all. The flag ignoreProductLock matters only to the last one, the locks, so it
// cannot open a quest that is out of its time, its slot or its event.
bool QuestsProgressionData::IsQuestAvailable(const QuestInstanceConfig& quest, DateTime serverTime,
                                             bool ignoreProductLock) const {
    if (quest.config == nullptr) {
        return false;
    }
    const QuestConfig& config = *quest.config;
    return HasQuestMetStartLocationCriteria(config.startLocation) &&
           IsInScheduleAndNotAlreadyCompletedInThisSchedulerSlot(config, quest) &&
           quest.IsAvailableAtTime(serverTime) &&
           (!config.requiresGameStateToStart || Root().DidGetPlayerStateForCurrentGameConfig()) &&
           IsQuestParentLiveEventStarted(&config, &quest) && IsQuestUnlocked(quest, ignoreProductLock);
}

// A null location means that the config sets no place to start from, so the quest passes.
bool QuestsProgressionData::HasQuestMetStartLocationCriteria(const LocationConfig* startLocation) const {
    return startLocation == nullptr || LockProgression::IsLocationUnlocked(Root(), startLocation);
}

// The parent is held as a shared pointer for the whole call, because the config overload gets only
// a raw pointer to it. The instance's own lock comes on top of the config's two, and neither the
// event nor ignoreProductLock is passed on to it.
bool QuestsProgressionData::IsQuestUnlocked(const QuestInstanceConfig& quest, bool ignoreProductLock) const {
    if (quest.config == nullptr) {
        return false;
    }
    const std::shared_ptr<LiveEventProgressionData> parent = quest.parentLiveEvent.lock();
    return IsQuestUnlocked(*quest.config, parent.get(), ignoreProductLock) &&
           LockProgression::IsUnlocked(Root(), quest.availabilityLock);
}

// Both locks must be open. The event scope may be null, as it is for a quest that has no parent
// event.
bool QuestsProgressionData::IsQuestUnlocked(const QuestConfig& config, const LiveEventProgressionData* liveEventScope,
                                            bool ignoreProductLock) const {
    return LockProgression::IsUnlocked(Root(), config.unlockCriteria, liveEventScope, ignoreProductLock) &&
           LockProgression::IsUnlocked(Root(), config.availabilityLock, liveEventScope, ignoreProductLock);
}

bool QuestsProgressionData::IsQuestParentLiveEventStarted(const QuestConfig* config, const QuestInstanceConfig* quest) {
    if (config == nullptr || quest == nullptr) {
        return false;
    }
    const std::shared_ptr<LiveEventProgressionData> parent = quest->parentLiveEvent.lock();
    // A quest outside any event has nothing to wait for, so it counts as started. A parent that no
    // longer exists gives the same answer, because its weak pointer then locks to null.
    if (parent == nullptr) {
        return true;
    }
    return parent->IsStarted();
}

bool QuestsProgressionData::IsQuestAvailableTime(const QuestInstancePtr& quest, DateTime serverTime) {
    return quest != nullptr && quest->IsAvailableAtTime(serverTime);
}

// Schedules

namespace {

const SchedulerConfig* SchedulerOf(const QuestInstanceConfig& quest) {
    return quest.config != nullptr ? quest.config->scheduler.get() : nullptr;
}

// Without a scheduler a quest is in schedule at any time. Otherwise the slot looked up for the
// time is still tested against that time, so getting a slot back is not taken as being inside it.
bool IsInScheduleAt(const QuestInstanceConfig& quest, DateTime serverTime) {
    const SchedulerConfig* scheduler = SchedulerOf(quest);
    return scheduler == nullptr || scheduler->GetTimeSlot(serverTime).InSlot(serverTime);
}

}  // namespace

bool QuestsProgressionData::IsInSchedule(const QuestInstanceConfig& quest) {
    return IsInScheduleAt(quest, TimeManager::ServerTimeUtc());
}

bool QuestsProgressionData::IsInScheduleTomorrow(const QuestInstanceConfig& quest) {
    // This looks exactly 24 hours ahead on the server's clock, not at the next midnight.
    return IsInScheduleAt(quest, TimeManager::ServerTimeUtc() + TimeSpan::FromDays(1));
}

bool QuestsProgressionData::IsClaimedInThisSchedulerSlot(const QuestInstanceConfig& quest) {
    const SchedulerConfig* scheduler = SchedulerOf(quest);
    if (quest.progress == nullptr || !quest.progress->claimedOn || scheduler == nullptr) {
        return false;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // ClaimQuest stamps claimedOn with the client's clock, while slots are in server time, hence
    // the conversion. With a client ten minutes fast, a claim made at 23:55 server time is stored
    // as 00:05 of the next day; compared as it stands, it would use up the next day's slot.
    return scheduler->GetTimeSlot(now).InSlot(TimeManager::ConvertToServerTime(*quest.progress->claimedOn));
}

// A scheduled quest can be done once per slot: a claim in an earlier slot no longer blocks it, a
// claim in the current one does. A config without a scheduler passes at once, so there an earlier
// claim has no say in the answer.
bool QuestsProgressionData::IsInScheduleAndNotAlreadyCompletedInThisSchedulerSlot(const QuestConfig& config,
                                                                                  const QuestInstanceConfig& quest) {
    if (config.scheduler == nullptr) {
        return true;
    }
    if (!IsInSchedule(quest)) {
        return false;
    }
    if (quest.progress != nullptr && quest.progress->claimedOn) {
        return !IsClaimedInThisSchedulerSlot(quest);
    }
    return true;
}

bool QuestsProgressionData::IsClaimedSinceDailyChestQuestStarted(const QuestInstanceConfig& quest) const {
    const QuestInstancePtr& chest = standardQuests.completeAllDailyQuestsQuest;
    // Without a claim date here, or without a started chest quest that has a start date, there is
    // nothing to compare and the answer is false. A claim at the very moment of the start does not
    // count either, as the comparison is strict.
    if (quest.progress == nullptr || !quest.progress->claimedOn || chest == nullptr || chest->progress == nullptr ||
        !chest->progress->started || !chest->progress->startedOn) {
        return false;
    }
    // Compared as stored, the claim on the client's clock and the start on the server's.
    return *quest.progress->claimedOn > *chest->progress->startedOn;
}

// Permissions

bool QuestsProgressionData::CanStartQuest(const QuestInstancePtr& quest) const {
    if (quest == nullptr || quest->config == nullptr) {
        return false;
    }
    const QuestProgressionData* progress = quest->progress.get();
    // A quest with no progress, or with progress neither started nor claimed, may start. When the
    // record is claimed but not started, only a daily quest gets through; others must go by
    // CanRestartQuest. A started record is refused whatever else it says.
    if (progress == nullptr || (!progress->started && (!progress->claimed || quest->config->IsDailyQuest()))) {
        return IsQuestAvailable(*quest, TimeManager::ServerTimeUtc(), false);
    }
    return false;
}

// The state must be Claimed, so a repeatable quest that is still running cannot be started over.
// Availability is asked again as well, which makes a scheduled quest that was claimed in this slot
// wait for the next one.
bool QuestsProgressionData::CanRestartQuest(const QuestInstanceConfig& quest) const {
    return quest.config != nullptr && quest.config->repeatable && GetState(quest) == QuestState::Claimed &&
           IsQuestAvailable(quest, TimeManager::ServerTimeUtc(), false);
}

// The answer covers the state id, the claimed flag and a running online claim. It says nothing
// about the objectives; CanAutoClaim is the check that looks at those.
bool QuestsProgressionData::CanClaimQuest(const QuestInstancePtr& quest) const {
    if (quest == nullptr || quest->questStateId.empty()) {
        return false;
    }
    return quest->progress != nullptr && !quest->progress->claimed && CanClaimOnlineQuest(*quest);
}

// While an online claim for the quest is in the list, a second one is refused. Quests that are not
// claimed online are never held back here.
bool QuestsProgressionData::CanClaimOnlineQuest(const QuestInstanceConfig& quest) const {
    if (quest.config != nullptr && quest.config->claimOnline) {
        return !IsClaimingOnlineQuest(&quest);
    }
    return true;
}

bool QuestsProgressionData::IsClaimingOnlineQuest(const QuestInstanceConfig* quest) const {
    const std::string questId = quest != nullptr ? quest->questId : std::string();
    // The list holds instance ids, not config ids, so a running claim for one ladder step does not
    // block another step, whose id ends in a different number.
    return std::ranges::find(claimingOnlineQuest, questId) != claimingOnlineQuest.end();
}

bool QuestsProgressionData::CanAutoClaim(const QuestInstanceConfig& quest) const {
    // A quest without objectives is ruled out here, so it is never claimed by itself, whatever the
    // completion check would say of it.
    return quest.config != nullptr && quest.config->IsAutoClaimable() && !quest.config->objectives.empty() &&
           IsQuestStartedAndObjectivesCompleted(quest);
}

bool QuestsProgressionData::CanCheatStartQuest(const QuestConfig& config) const {
    // Only the unlock criteria count for a cheat start; the availability lock, the schedule, the
    // start location and the parent event are not asked.
    return config.IsServerInstantiated() && LockProgression::IsUnlocked(Root(), config.unlockCriteria);
}

bool QuestsProgressionData::CanCheatQuestProgress(const QuestInstanceConfig& quest) {
    if (quest.config == nullptr) {
        return true;
    }
    // One objective that is read from the player's state is enough to refuse the whole quest. With
    // no objectives the test holds, so the quest is allowed.
    return std::ranges::none_of(quest.config->objectives, [](const std::shared_ptr<const AQuestObjectiveConfig>& o) {
        return IsObjectivePlayerStateBased(o.get());
    });
}

bool QuestsProgressionData::CanCheatObjectiveProgress(const AQuestObjectiveConfig* objective) {
    return !IsObjectivePlayerStateBased(objective);
}

// Start, claim and restart

DateTime QuestsProgressionData::GetQuestStartTime(const QuestInstanceConfig& quest) {
    const DateTime now = TimeManager::ServerTimeUtc();
    const std::shared_ptr<LiveEventProgressionData> parent = quest.parentLiveEvent.lock();
    // A quest is never dated before its event. If the event starts at 12:00:05 and it is now
    // 12:00:00, the quest gets 12:00:05; if the event started at 11:00, it gets 12:00:00.
    if (parent != nullptr && parent->startedOn && *parent->startedOn > now) {
        return *parent->startedOn;
    }
    return now;
}

// No permission is checked here: callers ask CanStartQuest or CanRestartQuest first, and the quest
// must not be null. The pointer is taken by value, so the instance stays alive even if a listener
// drops it from its list. A requested save comes before the listeners run.
std::shared_ptr<QuestProgressionData> QuestsProgressionData::StartQuest(QuestInstancePtr quest, bool save) {
    GetOrCreateQuestProgress(*quest).Start(GetQuestStartTime(*quest));
    // Taken before the listeners run, so the caller gets the record that was started even if one
    // of them gives the instance another.
    std::shared_ptr<QuestProgressionData> progress = quest->progress;
    if (save) {
        Root().SaveNow(true);
    }
    onQuestStarted(quest);
    return progress;
}

// The order matters. The claim comes first, because PruneSeenQuests goes by the claimed state. The
// next ladder step comes after the pruning, because it shares this progress record and calls
// Resume on it. Listeners come last and find all of that done. The quest must not be null, and the
// method makes no save call of its own.
void QuestsProgressionData::ClaimQuest(QuestInstancePtr quest) {
    GetOrCreateQuestProgress(*quest).Claim(TimeManager::CurrentClientTimeUtc());
    if (const std::shared_ptr<LiveEventProgressionData> parent = quest->parentLiveEvent.lock();
        parent != nullptr && parent->quests) {
        parent->quests->numClaimedQuests += 1;
    }
    RemoveQuestChildLiveEvents(*quest);
    PruneSeenQuests();
    InstantiateNextQuestInLadder(*quest);
    onQuestClaimed(quest);
}

void QuestsProgressionData::RemoveQuestChildLiveEvents(const QuestInstanceConfig& quest) {
    if (quest.progress == nullptr || !quest.progress->objectivesProgress) {
        return;
    }
    // Copied, since removing an event may change the progress that lists it.
    const std::vector<QuestObjectiveProgress> entries = *quest.progress->objectivesProgress;
    LiveEventsProgressionData& liveEvents = Root().liveEvents;
    for (const QuestObjectiveProgress& entry : entries) {
        if (!entry.liveEventIds) {
            continue;
        }
        for (const std::string& liveEventId : *entry.liveEventIds) {
            // Ids whose event is already gone give null and are skipped. The shared pointer keeps
            // the event alive while RemoveLiveEvent works on the raw one.
            if (const std::shared_ptr<LiveEventProgressionData> child = liveEvents.GetLiveEvent(liveEventId, false)) {
                liveEvents.RemoveLiveEvent(child.get(), true);
            }
        }
    }
}

bool QuestsProgressionData::RestartQuest(const QuestInstancePtr& quest, bool save) {
    if (quest == nullptr || !Root().quests.CanRestartQuest(*quest)) {
        return false;
    }
    GrixLogger::LogDevDebug("[Quest] Restart quest: {}", quest->questId);
    StartQuest(quest, save);
    return true;
}

// The list is taken by value, so listeners that change the caller's list during a restart do not
// disturb the loop.
void QuestsProgressionData::RestartQuests(QuestInstanceList quests, bool save) {
    bool restarted = false;
    for (const QuestInstancePtr& quest : quests) {
        // RestartQuest stands on the left of the `||` so that it runs for each quest. The other
        // way round, the first success would short-circuit the rest and leave them unrestarted.
        restarted = RestartQuest(quest, true) || restarted;
    }
    if (save && restarted) {
        Root().SaveNow(true);
    }
}

std::string QuestsProgressionData::GetLadderQuestInstanceId(const std::string& questStateId,
                                                            const QuestConfig& questConfig) {
    // The index counts from 0 and the id from 1, padded to at least two digits: state id "ladder"
    // with index 0 gives "ladder_01", and with index 9 "ladder_10".
    return fmt::format("{}_{:02}", questStateId, questConfig.sequenceIndex + 1);
}

// The steps of such a ladder share one state. The new instance takes over the state id, group,
// dates, lock, parent and the very same progress object; only the quest id and the config differ.
// After the last step there is no next one, and the record stays as the claim left it.
void QuestsProgressionData::InstantiateNextQuestInLadder(const QuestInstanceConfig& quest) {
    if (quest.config == nullptr || !quest.config->IsLadderQuestWithSharedState()) {
        return;
    }
    const std::shared_ptr<const QuestConfig> next = quest.config->GetNextInSequence();
    if (next == nullptr) {
        return;
    }
    auto instance = std::make_shared<QuestInstanceConfig>();
    instance->questId = GetLadderQuestInstanceId(quest.questStateId, *next);
    instance->questConfigId = next->id;
    instance->questStateId = quest.questStateId;
    instance->questGroupInstanceId = quest.questGroupInstanceId;
    instance->startsOn = quest.startsOn;
    instance->endsOn = quest.endsOn;
    instance->availabilityLock = quest.availabilityLock;
    instance->config = next;
    instance->progress = quest.progress;
    instance->parentLiveEvent = quest.parentLiveEvent;
    if (const std::shared_ptr<LiveEventProgressionData> parent = quest.parentLiveEvent.lock()) {
        OrderedMap<std::string, std::shared_ptr<QuestInstanceConfig>> newQuests;
        newQuests.insert_or_assign(instance->questId, instance);
        parent->AddNewQuestInstances(Content(), newQuests);
        // Binding looks the state up in the event; the steps share the claimed one's whichever record holds it.
        instance->SetProgress(quest.progress);
    }
    // The shared record has just been claimed for the previous step, so it has to be resumed for
    // the new one. This comes last, once the new instance is bound to it.
    if (quest.progress != nullptr) {
        quest.progress->Resume();
    }
}

std::shared_ptr<const Reward> QuestsProgressionData::GetReward(const QuestInstanceConfig& quest,
                                                               int timesClaimedOffset) const {
    if (quest.config == nullptr) {
        return nullptr;
    }
    // The offset is relative to the claims so far. After two claims, 0 asks for the reward at
    // count 2 and -1 for the one at count 1.
    return quest.config->GetReward(Root().hero.level, timesClaimedOffset + GetTimesClaimed(&quest));
}

// Seen flags

bool QuestsProgressionData::IsQuestSeen(const QuestInstanceConfig& quest) const {
    // A claimed quest is seen by definition. PruneSeenQuests relies on this: it can drop claimed
    // ids from the set without those quests turning up as unseen again.
    if (quest.progress != nullptr && quest.progress->claimed) {
        return true;
    }
    // Quests of an event keep their flags with the event, so the set here is not asked for them.
    // An event without a quest record reports them as unseen.
    if (const std::shared_ptr<LiveEventProgressionData> parent = quest.parentLiveEvent.lock()) {
        return parent->quests && parent->quests->IsQuestSeen(quest);
    }
    return seenQuests.contains(quest.questId);
}

void QuestsProgressionData::SetQuestSeen(const QuestInstancePtr& quest) {
    // A quest already seen returns here, so listeners hear of it only on the change.
    if (quest == nullptr || IsQuestSeen(*quest)) {
        return;
    }
    // From here on the refreshed instance is used, not the one passed in, which may be out of
    // date. Null means that there is no valid instance to mark.
    const QuestInstancePtr current = ValidateAndRefreshQuestInstance(quest, "SetQuestSeen");
    if (current == nullptr) {
        return;
    }
    if (const std::shared_ptr<LiveEventProgressionData> parent = current->parentLiveEvent.lock()) {
        if (parent->quests) {
            parent->quests->SetQuestSeen(*current);
        }
    } else {
        seenQuests.insert(current->questId);
    }
    onQuestSeen();
}

void QuestsProgressionData::SetProgressSeen(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective) {
    if (quest == nullptr) {
        return;
    }
    SetProgressSeen(quest, objective, GetQuestObjectiveProgressValue(*quest, objective, true));
}

void QuestsProgressionData::SetProgressSeen(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                            int currentProgress) {
    const QuestInstancePtr current = ValidateAndRefreshQuestInstance(quest, "SetProgressSeen");
    if (current == nullptr) {
        return;
    }
    // The value is stored only with a parent event; for other quests the call just notifies the
    // listeners.
    if (const std::shared_ptr<LiveEventProgressionData> parent = current->parentLiveEvent.lock();
        parent != nullptr && parent->quests) {
        parent->quests->SetProgressSeen(*current, objective, currentProgress);
    }
    onQuestProgressSeen(current, objective, currentProgress);
}

void QuestsProgressionData::ResetSeenQuests(LiveEventProgressionData* liveEvent) {
    if (liveEvent != nullptr && liveEvent->quests) {
        liveEvent->quests->ResetSeenQuests();
    }
    seenQuests.clear();
}

// The ids to keep go into a new set that replaces the old one at the end, since erasing from the
// set while looping over it could invalidate the iteration. What stays are ids that still have an
// instance and are not claimed.
void QuestsProgressionData::PruneSeenQuests() {
    OrderedSet<std::string> kept;
    for (const std::string& questId : seenQuests) {
        const QuestInstancePtr quest = GetQuestInstance(questId);
        if (quest == nullptr) {
            GrixLogger::LogWarning("Removing seen quest because no instance found: {}", questId);
        } else if (GetState(*quest) == QuestState::Claimed) {
            GrixLogger::LogDevDebug("Removing seen quest because it has been claimed: {}", questId);
        } else {
            kept.insert(questId);
        }
    }
    seenQuests = std::move(kept);
}

}  // namespace grix
