#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/Tracked.h"
#include "progress/quests/GameConfigQuestInstances.h"

namespace grix {

class MenuSystems;
class ViewSemaphore;
struct AQuestObjectiveConfig;
struct QuestsDataView;
struct QuestsProgressionData;

GRIX_ENUM(QuestNotificationType, Progress, Completed);

/// One objective that a quest toast reports, with its progress when it was queued.
struct QuestNotificationObjective {
    const AQuestObjectiveConfig* objective = nullptr;
    int value = 0;
    int target = 0;
};

/// What one quest toast reports: the quest's progress or its completion.
struct QuestNotification {
    QuestNotificationType type = QuestNotificationType::Progress;
    QuestInstancePtr quest;
    bool isQuestCompleted = false;
    const AQuestObjectiveConfig* objective = nullptr;
    int objectiveValue = 0;
    int objectiveTarget = 0;
    /// A developer's toast, of progress that the quest need not hold.
    bool isDebug = false;
    /// Every objective the toast reports, the first one included.
    std::vector<QuestNotificationObjective> objectives;

    QuestNotification(QuestNotificationType notificationType, QuestInstancePtr notificationQuest,
                      const AQuestObjectiveConfig* firstObjective, int value, int target);
    void AddObjective(const AQuestObjectiveConfig* added, int value, int target);
};

/// Turns quest progress into toasts: each step of an objective queues one, merged with what is queued for the same
/// quest and dropped once the player has seen that progress on a quest screen, and they start one at a time when
/// the world is calm. One for the run, held by the popups controller.
class QuestNotifications : public Tracked {
public:
    using QuestNotificationType = grix::QuestNotificationType;
    using QuestNotificationObjective = grix::QuestNotificationObjective;
    using QuestNotification = grix::QuestNotification;

    static constexpr float kQueueDelay = 0.25f;
    static constexpr float kReleaseDelay = 0.2f;

    void Init(ViewSemaphore& viewSemaphore, MenuSystems& menuSystems, QuestsProgressionData& questsProgressionData,
              QuestsDataView& questsViewData);
    void OnQuestProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective);
    void OnQuestProgressSeen(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective, int progress);
    /// Starts the next toast when nothing holds the screen.
    void TryShowNotifications();
    void QueueNotification(const QuestInstancePtr& quest, bool isQuestCompleted, const AQuestObjectiveConfig& objective,
                           int value, int target, bool isDebug);
    void QueueTestNotification(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                               QuestNotificationType type);
    void RemoveNotificationsFromQueue(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                      int progress);
    void CancelActiveNotifications(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective, int progress);
    bool IsNotificationObsolete(const QuestNotification& notification, const QuestInstancePtr& quest,
                                const AQuestObjectiveConfig& objective, int progress) const;
    bool IsValidQuestAndObjectiveForNotifications(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                                  bool ignoreState) const;
    void OnNotificationCompleted(int id);
    /// Whether the quest still holds the progress that the toast would tell of.
    bool IsStillHeld(const QuestNotification& notification) const;

    const std::deque<QuestNotification>& Queue() const { return notificationQueue; }
    const std::map<int, QuestNotification>& ActiveNotifications() const { return activeNotifications; }

private:
    /// Whether the player has the quest screen, which opens with the top menu's quest button.
    bool IsQuestScreenOpen() const;
    /// The objective of a quest instance that a state brought in which stands for the given one, when it has one.
    static const AQuestObjectiveConfig* LiveObjective(const QuestInstanceConfig& live,
                                                      const AQuestObjectiveConfig& objective);
    /// A run of a quest: its state's id, when the run started, and how often the quest was claimed before it.
    struct QuestRun {
        std::string questStateId;
        std::optional<DateTime> startedOn;
        int timesClaimed = 0;
        bool operator==(const QuestRun&) const = default;
    };
    static QuestRun RunOf(const QuestInstanceConfig& quest);
    /// Whether the completion of this run of the quest has been shown already.
    bool IsCompletionTold(const QuestInstanceConfig& quest) const;

    ViewSemaphore* viewSemaphore = nullptr;
    MenuSystems* menuSystems = nullptr;
    QuestsProgressionData* questsProgressionData = nullptr;
    QuestsDataView* questViewData = nullptr;
    std::deque<QuestNotification> notificationQueue;
    std::map<int, QuestNotification> activeNotifications;
    /// The runs whose completion has been shown: a completion is told once, however often the count that made it is
    /// brought in again (by a player state, say) until the quest is claimed.
    std::vector<QuestRun> toldCompletions;
};

}  // namespace grix
