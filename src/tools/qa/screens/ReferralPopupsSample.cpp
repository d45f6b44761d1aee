#include <stdexcept>
#include <string>

#include "features/referral/screens/ReferralCTAPopup.h"
#include "features/referral/screens/ReferralPopups.h"
#include "features/referral/screens/ReferralRewardPopup.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

constexpr float kAnswerSeconds = 10;

/// As the map offers it to a player who brought four of the back end's players in: the referral reward quests that
/// their clearing of the story completed, each with the claims that it holds, and the friends who earned them.
const ScreenSampleRegistration referralRewardPopup(
    {.name = "ReferralRewardPopup",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::ReferredFriends(context);
         ViewSemaphore lock;
         ReferralPopups popups;
         popups.Init(lock, context.menus.menuReference);
         ReferralRewardPopup& popup = *context.menus.GetReferralRewardPopup();
         if (!QaClient::StepUntil(
                 [&] {
                     popups.TryShowReferralQuestRewardPopups();
                     return popup.IsOpen();
                 },
                 kAnswerSeconds)) {
             throw std::runtime_error("no referral reward quest was completed by the friends' play");
         }
         return popup;
     },
     .settleSeconds = 2});

/// As the map offers it once a referral milestone is done: the gift that registering a friend's code brings.
const ScreenSampleRegistration referralCTAPopup({.name = "ReferralCTAPopup",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     ReferralCTAPopup& popup = *context.menus.GetReferralCTAPopup();
                                                     popup.Show();
                                                     return popup;
                                                 }});

// Registering asks the back end: the tour looks and goes back. The map offers the rewards until they are claimed,
// which costs nothing: the tour claims them.
const TourStepRegistration referralCTAPopupTour({.screen = "ReferralCTAPopup"});
const TourStepRegistration referralRewardPopupTour({.screen = "ReferralRewardPopup",
                                                    .mainAction = "Claim",
                                                    .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration referralCTAPopupOpenBenchmark({.screen = "ReferralCTAPopup"});
// Its friends and their play are the back end's.
const MenuOpenBenchmarkRegistration referralRewardPopupOpenBenchmark({.screen = "ReferralRewardPopup",
                                                                      .ownBackEnd = true});

}  // namespace
}  // namespace grix
