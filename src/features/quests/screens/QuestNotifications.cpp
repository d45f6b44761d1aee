/*
 * Turns quest progress into toasts in two stages joined by a queue. An event waits a short delay,
 * is checked against the live quest, pushes out older toasts of the same objective and joins the
 * queue. TryShowNotifications starts at most one toast per call from the front and files it as
 * active under its id until its closing callback removes it. Init has to run first, since it
 * stores the pointers that the rest use and subscribes to both events. Completions are remembered
 * per run when shown, so a later count of the same run queues none.
 */
#include "features/quests/screens/QuestNotifications.h"

#include <algorithm>

#include "base/Bind.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "core/logging/GrixLogger.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/quests/screens/QuestNotificationElement.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "sdk/ClientAPI.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

/// A hideable toast of a quest's progress on the view; when it closes, `completedCallback` gets its id before it goes
/// back to the pool. Answers the toast's id.
int ShowQuestNotification(NotificationView& view, const QuestNotification& notification,
                          std::function<void(int)> completedCallback) {
    // Drawn before the element exists, so that the closing callback can hold the id by value.
    const int id = view.NextNotificationId();
    QuestNotificationElement* element = view.AddNotification<QuestNotificationElement>(true);
    if (element != nullptr && view.GetMenuReference() != nullptr) {
        element->Init(*view.GetMenuReference(), id, notification,
                      Bind(&view, [&view, element, id, completed = std::move(completedCallback)] {
                          if (completed) {
                              completed(id);
                          }
                          view.RemoveNotification(*element);
                      }));
    }
    return id;
}

}  // namespace

// The first objective is stored twice: in the single fields, which IsNotificationObsolete and
// IsStillHeld compare, and as the first entry of the list, from which the toast builds its lines.
QuestNotification::QuestNotification(QuestNotificationType notificationType, QuestInstancePtr notificationQuest,
                                     const AQuestObjectiveConfig* firstObjective, int value, int target)
    : type(notificationType),
      quest(std::move(notificationQuest)),
      objective(firstObjective),
      objectiveValue(value),
      objectiveTarget(target) {
    objectives.push_back({firstObjective, value, target});
}

// Only the list grows; the type, the quest and the single fields remain those the toast was
// created with. The objective is not owned, so the quest's content has to outlive the entry.
void QuestNotification::AddObjective(const AQuestObjectiveConfig* added, int value, int target) {
    objectives.push_back({added, value, target});
}

// Only addresses are kept, so all four objects have to outlive their use here. The first event
// leads to a new toast, while the second only takes queued ones away.
void QuestNotifications::Init(ViewSemaphore& semaphore, MenuSystems& registry, QuestsProgressionData& quests,
                              QuestsDataView& view) {
    viewSemaphore = &semaphore;
    menuSystems = &registry;
    questsProgressionData = &quests;
    questViewData = &view;
    quests.questsProgressUpdater.onQuestProgress.Subscribe(
        this, [this](const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective) {
            OnQuestProgress(quest, objective);
        });
    quests.onQuestProgressSeen.Subscribe(
        this, [this](const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective, int progress) {
            OnQuestProgressSeen(quest, objective, progress);
        });
}

void QuestNotifications::OnQuestProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective) {
    if (quest == nullptr) {
        return;
    }
    // A step of a ladder counts on past its own target for the steps after it. That is no progress of this quest, whose
    // toast ("Completed!" among them) was told when the count reached the target: it would only repeat it.
    if (questsProgressionData->questsProgressUpdater.IsCountingPastTarget(*quest, objective)) {
        return;
    }
    // Captured now and used after the delay if the instance is still the same. Steps to 3 and then
    // 4 of 5 within the delay each run their own callback: the first queues 3/5, and the second
    // removes it and queues 4/5.
    const bool completed = questsProgressionData->IsQuestStartedAndObjectivesCompleted(*quest);
    const int value = questsProgressionData->GetQuestObjectiveProgressValue(*quest, objective, true);
    const int target = questsProgressionData->GetQuestObjectiveProgressTarget(*quest, objective);
    const AQuestObjectiveConfig* progressed = &objective;
    // The objective belongs to the quest's content, which the instance keeps alive.
    auto queue = Bind(this, [this, quest, progressed, completed, value, target] {
        QuestInstancePtr told = quest;
        const AQuestObjectiveConfig* objective = progressed;
        bool done = completed;
        int reached = value;
        int goal = target;
        // A player state may have replaced the instance meanwhile, as when the back end refuses the battle that
        // made the progress: the live instance is told, with what it holds, and progress that it does not hold is
        // not told at all.
        if (QuestInstancePtr live = questsProgressionData->RefreshQuestInstance(quest); live != quest) {
            objective = live != nullptr ? LiveObjective(*live, *progressed) : nullptr;
            if (objective == nullptr) {
                return;
            }
            reached = questsProgressionData->GetQuestObjectiveProgressValue(*live, *objective, true);
            // With 4 captured and 3 held now, the step was taken back and nothing is told. With 5
            // held, the toast goes on and says 5.
            if (reached < value) {
                return;
            }
            done = questsProgressionData->IsQuestStartedAndObjectivesCompleted(*live);
            goal = questsProgressionData->GetQuestObjectiveProgressTarget(*live, *objective);
            told = std::move(live);
        }
        // Clearing has to come before queueing: an equal value counts as obsolete, so the other
        // way round the new toast would be removed at once.
        RemoveNotificationsFromQueue(told, *objective, reached);
        CancelActiveNotifications(told, *objective, reached);
        QueueNotification(told, done, *objective, reached, goal, false);
    });
    // With no Globals there is nothing to run the delay, so the step is handled directly.
    if (Globals* globals = Globals::GetDontCreate()) {
        globals->InvokeDelayedDelegate(std::move(queue), kQueueDelay);
    } else {
        queue();
    }
}

// Matches by content and not by address, because a replaced instance can bring its own objective
// objects. The pointer answered belongs to the live quest's config and lasts no longer than that.
// Null means that the quest has no config or no such objective.
const AQuestObjectiveConfig* QuestNotifications::LiveObjective(const QuestInstanceConfig& live,
                                                               const AQuestObjectiveConfig& objective) {
    if (live.config == nullptr) {
        return nullptr;
    }
    for (const std::shared_ptr<const AQuestObjectiveConfig>& candidate : live.config->objectives) {
        if (candidate != nullptr && QuestsProgressionData::AreObjectivesEqual(*candidate, objective)) {
            return candidate.get();
        }
    }
    return nullptr;
}

void QuestNotifications::OnQuestProgressSeen(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                             int progress) {
    // Only waiting toasts are dropped; one that is already on screen is left to run out.
    RemoveNotificationsFromQueue(quest, objective, progress);
}

// A toast is obsolete when the same quest and objective have reached at least its value: one
// queued at 3 goes at progress 3 or 4, but stays at 2. Only the objective it was created with is
// compared, not those merged in later. A missing quest or objective never matches.
bool QuestNotifications::IsNotificationObsolete(const QuestNotification& notification, const QuestInstancePtr& quest,
                                                const AQuestObjectiveConfig& objective, int progress) const {
    return notification.quest != nullptr && quest != nullptr && notification.quest->questId == quest->questId &&
           notification.objective != nullptr &&
           QuestsProgressionData::AreObjectivesEqual(*notification.objective, objective) &&
           progress >= notification.objectiveValue;
}

void QuestNotifications::RemoveNotificationsFromQueue(const QuestInstancePtr& quest,
                                                      const AQuestObjectiveConfig& objective, int progress) {
    // The survivors are moved to a new queue in their old order, so the oldest toast still comes
    // first.
    std::deque<QuestNotification> kept;
    for (QuestNotification& notification : notificationQueue) {
        if (IsNotificationObsolete(notification, quest, objective, progress)) {
            GrixLogger::LogDebug("[Quest] Remove notification from queue: {} progress {} {}",
                                 notification.quest->questConfigId, notification.objectiveValue,
                                 notification.objectiveTarget);
        } else {
            kept.push_back(std::move(notification));
        }
    }
    notificationQueue = std::move(kept);
}

void QuestNotifications::CancelActiveNotifications(const QuestInstancePtr& quest,
                                                   const AQuestObjectiveConfig& objective, int progress) {
    // Ids are gathered first and cancelled afterwards. A toast that closes during the cancel
    // erases its entry through OnNotificationCompleted, which would upset a loop still walking the
    // map. This method erases nothing itself.
    std::vector<int> obsolete;
    for (const auto& [id, notification] : activeNotifications) {
        if (IsNotificationObsolete(notification, quest, objective, progress)) {
            obsolete.push_back(id);
        }
    }
    NotificationView* view = menuSystems != nullptr ? MenuOf(menuSystems->notificationView, false) : nullptr;
    for (int id : obsolete) {
        if (view != nullptr) {
            view->CancelNotification(id);
        }
    }
}

bool QuestNotifications::IsQuestScreenOpen() const {
    const MenuReference& services = menuSystems->menuReference;
    const Unlocks* unlocks = services.universe != nullptr ? services.universe->GetUnlocks() : nullptr;
    // Without unlock data or a game config there is no lock to test, and the screen counts as
    // open.
    return unlocks == nullptr || services.gameConfig == nullptr ||
           LockProgression::HasUnlockedSimpleLock(questViewData->Root(), *services.gameConfig,
                                                  unlocks->unlockTutorialMenu);
}

bool QuestNotifications::IsValidQuestAndObjectiveForNotifications(const QuestInstancePtr& quest,
                                                                  const AQuestObjectiveConfig& objective,
                                                                  bool ignoreState) const {
    // These kinds are refused for test toasts too: ignoreState skips only the checks on the quest
    // screen and on visibility further down. The null tests come first, as the rest read the
    // config.
    if (quest == nullptr || quest->config == nullptr || quest->config->IsCampaignQuest() ||
        quest->config->IsReferralQuest() || objective.IsLiveEventEncounterObjective()) {
        return false;
    }
    // Below the battle pass's hero level its quests count on, but the player can neither see nor claim them yet.
    if (quest->config->IsBattlePassQuest() && !questViewData->Root().liveEvents.IsBattlePassUnlocked()) {
        return false;
    }
    if (ignoreState) {
        return true;
    }
    // Before the quest screen opens its quests count on, but the player can neither see nor claim them: a toast of
    // one, as "Completed!", would speak of nothing the player can find.
    if (!IsQuestScreenOpen()) {
        return false;
    }
    return questViewData->IsQuestVisible(*quest, false) &&
           QuestsDataView::IsNotificationVisible(questViewData->GetQuestDisplayState(*quest));
}

void QuestNotifications::QueueNotification(const QuestInstancePtr& questInstance, bool isQuestCompleted,
                                           const AQuestObjectiveConfig& objective, int value, int target,
                                           bool isDebug) {
    // A test toast keeps the instance it was given. Otherwise the refresh may swap the quest or
    // answer null, which the check below turns away before the quest is read.
    QuestInstancePtr quest =
        isDebug ? questInstance
                : questsProgressionData->ValidateAndRefreshQuestInstance(questInstance, "QueueNotification");
    if (!IsValidQuestAndObjectiveForNotifications(quest, objective, isDebug)) {
        return;
    }
    // Stops a completion that was already shown in this run. One that is still waiting is not
    // known here, and a repeat of it joins the queued toast below.
    if (isQuestCompleted && !isDebug && IsCompletionTold(*quest)) {
        GrixLogger::LogDebug("[Quest] Completion of {} already told", quest->questConfigId);
        return;
    }
    const QuestNotificationType type =
        isQuestCompleted ? QuestNotificationType::Completed : QuestNotificationType::Progress;
    GrixLogger::LogDebug("[Quest] Queue notification {}: {} {}/{}", EnumName(type), quest->questConfigId, value,
                         target);
    bool merged = false;
    for (QuestNotification& queued : notificationQueue) {
        // Joined by quest and type: progress of 2/5 and 1/3 on two objectives of a quest becomes
        // one toast with two lines, while a completion stays apart from progress.
        if (queued.quest != nullptr && queued.quest->questId == quest->questId && queued.type == type) {
            queued.AddObjective(&objective, value, target);
            merged = true;
        }
    }
    if (!merged) {
        notificationQueue.emplace_back(type, quest, &objective, value, target);
        notificationQueue.back().isDebug = isDebug;
    }
}

void QuestNotifications::QueueTestNotification(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                               QuestNotificationType type) {
    const bool completed = type == QuestNotificationType::Completed;
    const int target = objective.targetValue;
    // Progress is shown at half the target, rounded down: a target of 5 gives 2/5 and a target of
    // 1 gives 0/1. A completion gives 5/5.
    QueueNotification(quest, completed, objective, completed ? target : target / 2, target, true);
}

// Meant to be called again and again: each gate that is closed returns and leaves the queue for a
// later call. Passing them all starts a single toast, and the rest wait for further calls.
void QuestNotifications::TryShowNotifications() {
    if (notificationQueue.empty() || menuSystems == nullptr) {
        return;
    }
    NotificationView* view = MenuOf(menuSystems->notificationView, false);
    if (view == nullptr || view->IsHidden() || view->IsUnhiding()) {
        return;
    }
    if (menuSystems->IsShowingTutorial()) {
        return;
    }
    if (const UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu(false);
        profile != nullptr && profile->IsOpen()) {
        return;
    }
    // The toasts stand one under another over the top of the screen, where the pre-game screen has the encounter
    // the player chooses for: those queued during the battle before wait until it has gone.
    if (const PreGameMenu* preGame = menuSystems->GetPreGameMenu(false); preGame != nullptr && preGame->IsOpen()) {
        return;
    }
    if (Loader::IsInGame() || Loader::IsLoading()) {
        return;
    }
    // Progress is told once the back end has answered what made it, and only what the quest still holds then: its
    // answer may take the progress back, as for a battle's report that it refuses.
    if (const Globals* globals = Globals::GetDontCreate();
        globals != nullptr && globals->clientApi != nullptr && globals->clientApi->GetGameEventQueueSize() > 0) {
        return;
    }
    // Only the front is tested. Toasts behind it are checked when their turn comes, against what
    // the quest holds by then.
    while (!notificationQueue.empty() && !IsStillHeld(notificationQueue.front())) {
        notificationQueue.pop_front();
    }
    // The lock is the last test, because once taken it has to be released below; a return further
    // up holds nothing. If it is refused, the toast keeps its place at the front.
    if (notificationQueue.empty() || !viewSemaphore->Lock()) {
        return;
    }
    QuestNotification notification = std::move(notificationQueue.front());
    notificationQueue.pop_front();
    // Noted when shown and not when queued, so a completion dropped from the queue can still be
    // told later. The last test keeps a run from being listed twice.
    if (notification.type == QuestNotificationType::Completed && !notification.isDebug &&
        notification.quest != nullptr && !IsCompletionTold(*notification.quest)) {
        toldCompletions.push_back(RunOf(*notification.quest));
    }
    const int id =
        ShowQuestNotification(*view, notification, Bind(this, [this](int closed) { OnNotificationCompleted(closed); }));
    // The element copied the notification in its Init, so the original can be moved into the map
    // now.
    activeNotifications.insert_or_assign(id, std::move(notification));
    // Given back after a short delay and not when the toast closes, so several toasts can be
    // active together, started one after another.
    viewSemaphore->Release(kReleaseDelay);
}

bool QuestNotifications::IsStillHeld(const QuestNotification& notification) const {
    // There is nothing to compare for these, so they count as held and are shown.
    if (notification.isDebug || notification.quest == nullptr || notification.objective == nullptr) {
        return true;
    }
    // A toast of a quest that the record does not list (a developer's) is read from its own instance.
    const QuestInstancePtr live = questsProgressionData->RefreshQuestInstance(notification.quest);
    const QuestInstanceConfig& holder = live != nullptr ? *live : *notification.quest;
    const AQuestObjectiveConfig* objective = LiveObjective(holder, *notification.objective);
    if (objective == nullptr) {
        return false;
    }
    // A toast queued at 4 passes while the quest holds 4 or more and is dropped when it holds 3.
    return questsProgressionData->GetQuestObjectiveProgressValue(holder, *objective, true) >=
           notification.objectiveValue;
}

// Builds the key under which a completion is remembered. The quest's id stands in when it has no
// state id, and without progress the start stays empty and the claims stay 0. A claim raises
// timesClaimed, so the next round of a repeated quest gives a different key and is told again.
QuestNotifications::QuestRun QuestNotifications::RunOf(const QuestInstanceConfig& quest) {
    QuestRun run{.questStateId = quest.questStateId.empty() ? quest.questId : quest.questStateId};
    if (quest.progress != nullptr) {
        run.startedOn = quest.progress->startedOn;
        run.timesClaimed = quest.progress->timesClaimed;
    }
    return run;
}

bool QuestNotifications::IsCompletionTold(const QuestInstanceConfig& quest) const {
    // All three fields of the run have to match, through the defaulted comparison.
    return std::ranges::find(toldCompletions, RunOf(quest)) != toldCompletions.end();
}

void QuestNotifications::OnNotificationCompleted(int id) {
    // Reached from the toast's closing callback. Erasing an id that is not in the map does
    // nothing.
    activeNotifications.erase(id);
}

}  // namespace grix
