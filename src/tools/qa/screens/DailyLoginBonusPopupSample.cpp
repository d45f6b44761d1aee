#include <stdexcept>
#include <string>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/settings/Locks.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "features/schedules/logic/RewardScheduleProgression.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/store/screens/SubscriptionElement.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/state/RewardSchedulesPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The player's week of login rewards, asked of the back end when the client has none yet.
void EnsureLoginWeek(ScreenSampleContext& context) {
    RewardSchedulesProgressionData& schedules = context.progression.userProgressionData.rewardSchedules;
    const auto hasPeriod = [&schedules] {
        const RewardScheduleProgressionData* schedule = schedules.GetDailyLoginBonusRewardScheduleProgressionData();
        return schedule != nullptr && schedule->period.has_value();
    };
    if (!hasPeriod()) {
        context.progression.rewardScheduleProgression->RequestRewardSchedule(DailyRewardMenu::GetRewardScheduleId());
        if (!QaClient::StepUntil(hasPeriod, 10)) {
            throw std::runtime_error("the back end gave no daily login schedule");
        }
    }
}

/// The week of login rewards opened over the shell as the map's popups open it.
DailyLoginBonusPopup& ShowLoginWeek(ScreenSampleContext& context) {
    EnsureLoginWeek(context);
    context.menus.WorldMenu()->Show(nullptr);
    context.menus.TopBar()->Show();
    DailyLoginBonusPopup& popup = *context.menus.GetDailyLoginBonusPopup();
    popup.Show();
    if (!popup.IsOpen()) {
        throw std::runtime_error("the daily login bonus popup did not open");
    }
    return popup;
}

/// The week of login rewards with today's to claim, as the map's popups open it once a day, for a player past the
/// level that unlocks them (raised when the sample player is below it).
const ScreenSampleRegistration dailyLoginBonusPopup(
    {.name = "DailyLoginBonusPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::RaiseHeroLevel(context, context.content.locks->dailyLoginBonus.minHeroLevel);
         return ShowLoginWeek(context);
     }});

/// The week right after today's reward was claimed: the thanks and the time to the next day's reward under it.
const ScreenSampleRegistration dailyLoginBonusPopupClaimed(
    {.name = "DailyLoginBonusPopup.Claimed", .show = [](ScreenSampleContext& context) -> IMenuView& {
         // The back end opens the claim at that level too.
         SampleData::RaiseHeroLevel(context, context.content.locks->dailyLoginBonus.minHeroLevel);
         DailyLoginBonusPopup& popup = ShowLoginWeek(context);
         RewardScheduleProgression& schedule = *context.progression.rewardScheduleProgression;
         // Each sample starts from a player whose day is still to claim; the claim state tells only of the last claim
         // sent, which an earlier sample's may have been.
         const RewardSchedulesProgressionData& schedules = context.progression.userProgressionData.rewardSchedules;
         if (schedules.CanClaimDailyLoginBonus()) {
             popup.Menu().Claim();
             if (!QaClient::StepUntil(
                     [&schedule, &schedules] {
                         return schedule.GetClaimState() == RewardScheduleProgression::ClaimState::Success &&
                                !schedules.CanClaimDailyLoginBonus();
                     },
                     10)) {
                 throw std::runtime_error("the day's login reward was not claimed: state " +
                                          std::to_string(static_cast<int>(schedule.GetClaimState())));
             }
         }
         // The loot that the claim opened is left, so that the week shows again with the day taken.
         QaClient::StepSeconds(1);
         if (!popup.IsOpen()) {
             popup.Show();
         }
         popup.Menu().UpdateStateIfOpen();
         QaClient::StepSeconds(0.5f);
         return popup;
     }});

/// The week with a subscription of daily gems that the player bought five days ago, as the back end's state gives it,
/// scrolled to the subscription: its rewards of the day and its days left above the offers of subscriptions.
const ScreenSampleRegistration dailyLoginBonusPopupSubscription(
    {.name = "DailyLoginBonusPopup.Subscription",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::RaiseHeroLevel(context, context.content.locks->dailyLoginBonus.minHeroLevel);
         EnsureLoginWeek(context);
         RewardSchedulesProgressionData& schedules = context.progression.userProgressionData.rewardSchedules;
         const std::string id(DailyRewardMenu::diamondSubscriptionId);
         if (!schedules.HasActiveSubscriptionWithMoreToClaim(id)) {
             SubscriptionDto subscription;
             subscription.subscriptionId = id;
             subscription.numRewards = 30;
             subscription.reward.emplace();
             subscription.reward->items["currency_diamonds"] = LootItemDto{.min = 30};
             subscription.reward->items["currency_chest_token_main"] = LootItemDto{.min = 1};
             subscription.startTime =
                 std::to_string((TimeManager::ServerTimeUtc() - TimeSpan::FromDays(5)).ToUnixMilliseconds());
             schedules.AddSubscription(subscription);
         }
         DailyLoginBonusPopup& popup = ShowLoginWeek(context);
         if (popup.Menu().ActiveSubscriptionElements().empty()) {
             throw std::runtime_error("the daily login bonus popup shows no subscription");
         }
         // The subscription, below the week where the phone's view ends, scrolled to as the player scrolls down to it.
         QaClient::StepSeconds(1);
         FocusOnBehavior& view = Required(
             Required(popup.GetNode().FindDescendant("Content"), "the popup's view").GetComponent<FocusOnBehavior>(),
             "the view's focus");
         view.ScrollTo(&popup.Menu().ActiveSubscriptionElements().front()->GetNode());
         return popup;
     },
     .settleSeconds = 3});

/// The same week in the quest overview's tab of the daily login bonus.
const ScreenSampleRegistration questOverviewMenuDailyLogin(
    {.name = "QuestOverviewMenu.DailyLogin", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::RaiseHeroLevel(context, context.content.locks->dailyLoginBonus.minHeroLevel);
         EnsureLoginWeek(context);
         WorldMenu& shell = *context.menus.WorldMenu();
         shell.Show(nullptr);
         context.menus.TopBar()->Show();
         shell.ShowQuestOverviewMenu();
         QuestOverviewMenu* quests = context.menus.GetQuestOverviewMenu(false);
         if (quests == nullptr || !quests->IsOpen()) {
             throw std::runtime_error("the world menu did not open the quest overview");
         }
         for (int tab = 0; tab < quests->storeLayoutTabbedView->TabCount(); ++tab) {
             if (dynamic_cast<DailyLoginBonusTab*>(quests->storeLayoutTabbedView->GetTab(tab)) != nullptr) {
                 quests->ShowTab(tab);
                 return *quests;
             }
         }
         throw std::runtime_error("the quest overview has no daily login bonus tab");
     }});

// Claiming the day's reward costs nothing.
const TourStepRegistration dailyLoginBonusPopupTour({.screen = "DailyLoginBonusPopup",
                                                     .mainAction = "Claim",
                                                     .mainActionIsFree = true});

}  // namespace
}  // namespace grix
