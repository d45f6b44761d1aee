#include <stdexcept>

#include "features/schedules/logic/RewardScheduleProgression.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/schedules/RewardSchedulesProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The week of login rewards with today's to claim, as the map's popups open it once a day.
const ScreenSampleRegistration dailyLoginBonusPopup(
    {.name = "DailyLoginBonusPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         RewardSchedulesProgressionData& schedules = context.progression.userProgressionData.rewardSchedules;
         const auto hasPeriod = [&schedules] {
             const RewardScheduleProgressionData* schedule =
                 schedules.GetDailyLoginBonusRewardScheduleProgressionData();
             return schedule != nullptr && schedule->period.has_value();
         };
         if (!hasPeriod()) {
             context.progression.rewardScheduleProgression->RequestRewardSchedule(
                 DailyRewardMenu::GetRewardScheduleId());
             if (!QaClient::StepUntil(hasPeriod, 10)) {
                 throw std::runtime_error("the back end gave no daily login schedule");
             }
         }
         context.menus.GetWorldMenu()->Show(nullptr);
         context.menus.GetTopBar()->Show();
         DailyLoginBonusPopup& popup = *context.menus.GetDailyLoginBonusPopup();
         popup.Show();
         if (!popup.IsOpen()) {
             throw std::runtime_error("the daily login bonus popup did not open");
         }
         return popup;
     }});

// Claiming the day's reward costs nothing.
const TourStepRegistration dailyLoginBonusPopupTour({.screen = "DailyLoginBonusPopup",
                                                     .mainAction = "Claim",
                                                     .mainActionIsFree = true});

}  // namespace
}  // namespace grix
