/*
 * Decides when the referral prompt, the notices about new children and the quest reward popup
 * appear. Quest progress completes the step that the prompt waits for, and the TryShow methods
 * check the current state on each call and return quietly when nothing is due. Init has to run
 * first, as it stores the pointers they test. New children count as announced only after their
 * notice has got the view lock, so a notice that was held back can be tried again.
 */
#include "features/referral/screens/ReferralPopups.h"

#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/text/RichText.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/referral/logic/ReferralProgression.h"
#include "features/referral/screens/ReferralCTAPopup.h"
#include "features/referral/screens/ReferralRewardPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

// The data and event service pointers are derived from the progression and are null exactly when
// it is. That is why later methods test only the progression before they use the data.
void ReferralPopups::Init(ViewSemaphore& semaphore, const MenuReference& menuReference) {
    viewSemaphore = &semaphore;
    userProgression = menuReference.userProgression;
    userProgressionData = userProgression != nullptr ? &userProgression->userProgressionData : nullptr;
    menuSystems = menuReference.menuSystems;
    gameEventService = userProgression != nullptr ? &userProgression->gameServices.gameEventService : nullptr;
    gameConfig = menuReference.gameConfig;
    if (userProgressionData != nullptr) {
        userProgressionData->quests.questsProgressUpdater.onQuestProgress.Subscribe(this,
                                                                                    &ReferralPopups::OnQuestProgress);
    }
}

// Runs for progress on any quest, so it filters for a referral milestone that is started and has
// all its objectives completed. It only records the step; the popup itself waits for
// TryShowReferralCTA.
void ReferralPopups::OnQuestProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& /*objective*/) {
    if (quest == nullptr || quest->config == nullptr || userProgression == nullptr) {
        return;
    }
    if (quest->config->type == QuestType::ReferralMilestone &&
        userProgressionData->quests.IsQuestStartedAndObjectivesCompleted(*quest)) {
        userProgression->ftueProgression->SetStepCompleted(FtueStep::ReferralCTATriggered, true);
    }
}

void ReferralPopups::TryShowReferralCTA() {
    if (userProgression == nullptr || gameConfig == nullptr || menuSystems == nullptr ||
        !ReferralCTAPopup::ShouldShow(*userProgression, *gameConfig)) {
        return;
    }
    // Without a popup nothing is marked as shown, so a later call can still offer it.
    if (ReferralCTAPopup* popup = menuSystems->GetReferralCTAPopup()) {
        popup->Show();
    }
}

void ReferralPopups::TryShowNewReferralChildNotification() {
    if (userProgression == nullptr) {
        return;
    }
    const ReferralProgressionData& referral = userProgressionData->referral;
    const int unannounced = referral.GetNumUnnotifiedChildren();
    if (unannounced < 0) {
        return;
    }
    // From the threshold on, one summary stands for all waiting children; below it they are
    // announced one per call. With a threshold of 3, for example, 3 waiting children share a
    // notice, while 2 take two calls.
    if (unannounced >= combineNewReferralChildNotificationsThreshold) {
        ShowNewReferralChildNotification(LocalizationUtil::GetString2("term:notification/new_referred_players_many")
                                             .Replace("num", unannounced)
                                             .ToString(),
                                         unannounced);
        return;
    }
    const ReferralPlayerInfo* child = referral.GetNextUnnotifiedChild();
    if (child == nullptr) {
        return;
    }
    const std::string name = userProgressionData->playerProfiles.GetDisplayName(child->userId);
    if (name.empty()) {
        // The next check announces the friend once the name has arrived.
        userProgression->playerProfiles->RequestAndRefreshPlayerProfiles();
        return;
    }
    // The name is text chosen by a player, so it is escaped to keep any markup in it from being
    // read as formatting. The 1 counts just this child as announced.
    ShowNewReferralChildNotification(LocalizationUtil::GetString2("term:notification/new_referred_player")
                                         .Replace("name", engine::RichText::Escape(name))
                                         .ToString(),
                                     1);
}

void ReferralPopups::ShowNewReferralChildNotification(const std::string& text, int num) {
    // Lock comes last in the condition, so it is taken only when the other pointers are present
    // and an early return never leaves it held. If it is refused, the count of announced children
    // stays as it was.
    if (viewSemaphore == nullptr || menuSystems == nullptr || !viewSemaphore->Lock()) {
        return;
    }
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowNotification(text, kNotificationSeconds);
    }
    // Moves the count by as many children as the text covered: a summary of 4 adds 4, a named
    // notice adds 1.
    userProgression->referralProgression->SetChildNotified(num);
    // Pairs with the Lock above; a return added between the two would keep the semaphore locked.
    viewSemaphore->Release(kReleaseDelay);
}

// Needs a connection and a player state received for the current game config before it looks at
// any quest.
void ReferralPopups::TryShowReferralQuestRewardPopups() {
    if (userProgression == nullptr || menuSystems == nullptr || gameEventService == nullptr ||
        !gameEventService->IsOnline() || !userProgressionData->DidGetPlayerStateForCurrentGameConfig()) {
        return;
    }
    QuestsProgressionData& quests = userProgressionData->quests;
    // The list is a member reused by each call, so results of the previous check are cleared
    // first.
    completedQuests.clear();
    quests.GetAllQuests(completedQuests, QuestType::ReferralReward, QuestState::Completed);
    if (completedQuests.empty()) {
        return;
    }
    ReferralRewardPopup::ClaimableQuests claimable;
    // One set collects the players of all the quests, so a friend who contributed to several is
    // passed to the popup once: A and B from one quest and B and C from another give three names.
    OrderedSet<std::string> players;
    for (const QuestInstancePtr& quest : completedQuests) {
        if (quest == nullptr || quest->config == nullptr) {
            continue;
        }
        // Keeps how many times each quest can be claimed beside it, since a quest may be claimable
        // more than once.
        claimable.emplace_back(quest, quests.GetTimesClaimable(*quest->config, *quest));
        quests.FindUnclaimedContributingPlayers(*quest->config, players);
    }
    if (ReferralRewardPopup* popup = menuSystems->GetReferralRewardPopup()) {
        popup->Show(std::move(claimable), std::vector<std::string>(players.begin(), players.end()));
    }
}

}  // namespace grix
