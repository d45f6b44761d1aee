#pragma once

#include <string>

#include "base/Tracked.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class GameConfig;
class GameEventService;
class UserProgression;
class UserProgressionData;
class ViewSemaphore;
struct AQuestObjectiveConfig;

/// Brings the referral programme to the player without its screen: the one-time call to enter a friend's code once
/// a referral milestone is done, the word that invited friends have joined, and the rewards that their play has
/// earned. The world menu's popup controller owns it and gives it its chances.
class ReferralPopups : public Tracked {
public:
    /// From this many friends not yet announced, one notification gives their number.
    static constexpr int kCombineNewReferralChildNotificationsThreshold = 5;
    static constexpr float kNotificationSeconds = 5;
    static constexpr float kReleaseDelay = 0.25f;

    void Init(ViewSemaphore& viewSemaphore, const MenuReference& menuReference);

    void OnQuestProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective);
    void TryShowReferralCTA();
    void TryShowNewReferralChildNotification();
    void ShowNewReferralChildNotification(const std::string& text, int num);
    void TryShowReferralQuestRewardPopups();

private:
    ViewSemaphore* viewSemaphore = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    GameEventService* gameEventService = nullptr;
    const GameConfig* gameConfig = nullptr;
    const int combineNewReferralChildNotificationsThreshold = kCombineNewReferralChildNotificationsThreshold;
    /// Refilled at each check.
    QuestInstanceList completedQuests;
};

}  // namespace grix
