#include <string>
#include <utility>
#include <vector>

#include "features/referral/screens/ReferralCTAPopup.h"
#include "features/referral/screens/ReferralRewardPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As the map offers it once a referral milestone is done: the gift that registering a friend's code brings.
const ScreenSampleRegistration referralCTAPopup({.name = "ReferralCTAPopup",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     ReferralCTAPopup& popup = *context.menus.GetReferralCTAPopup();
                                                     popup.Show();
                                                     return popup;
                                                 }});

/// Four of the back end's players who earned the player two quests' rewards, one of them twice: three rows and the
/// word of one more.
const ScreenSampleRegistration referralRewardPopup(
    {.name = "ReferralRewardPopup",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         QuestsProgressionData& quests = context.progression.userProgressionData.quests;
         ReferralRewardPopup::ClaimableQuests claimable;
         for (const QuestInstancePtr& quest : quests.GetAllQuests()) {
             if (quest != nullptr && quests.GetReward(*quest, 0) != nullptr) {
                 claimable.emplace_back(quest, claimable.empty() ? 2 : 1);
             }
             if (claimable.size() == 2) {
                 break;
             }
         }
         ReferralRewardPopup& popup = *context.menus.GetReferralRewardPopup();
         popup.Show(std::move(claimable), {"bot000003", "bot000011", "bot000019", "bot000024"});
         return popup;
     },
     .settleSeconds = 2});

// Registering and claiming ask the back end: the tour looks and goes back.
const TourStepRegistration referralCTAPopupTour({.screen = "ReferralCTAPopup"});
const TourStepRegistration referralRewardPopupTour({.screen = "ReferralRewardPopup", .mainAction = "Claim"});

}  // namespace
}  // namespace grix
