#include <stdexcept>

#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// An event's daily chest, as the festival hands it out.
const ScreenSampleRegistration claimRewardPopup(
    {.name = "ClaimRewardPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         ClaimRewardPopup& popup = *context.menus.GetClaimDailyRewardPopup();
         const std::shared_ptr<const Product> chest = context.content.GetProduct("product_chest_1", true);
         popup.Show(
             "", "term:events/event_claim_daily_reward_header", "term:events/event_daily_reward_description",
             ProductExtension::GetReward(*chest, context.progression.userProgressionData), [] {}, {},
             "ClaimRewardPopup");
         return popup;
     }});

/// A milestone's gold, with the score reached and the next one.
const ScreenSampleRegistration claimRewardPopupMilestone(
    {.name = "ClaimRewardPopup.Milestone", .show = [](ScreenSampleContext& context) -> IMenuView& {
         ClaimRewardPopup& popup = *context.menus.GetClaimDailyRewardPopup();
         const std::shared_ptr<const Product> gold = context.content.GetProduct("product_gold_1", true);
         // The milestone's popup has a header of its own and no description.
         popup.Show(
             "", "term:events/event_claim_milestone_reward_header", "",
             ProductExtension::GetReward(*gold, context.progression.userProgressionData), [] {}, {},
             "ClaimRewardPopup");
         popup.ShowMilestoneSection(120, 200, false);
         return popup;
     }});

/// The rainbow rift's first tier, which its first quest's point reached, over the rift's art, as the map offers it.
const ScreenSampleRegistration claimRewardPopupRainbowTier(
    {.name = "ClaimRewardPopup.RainbowTier", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::ReachTheEvents(context);
         const std::shared_ptr<LiveEventProgressionData> rift = SampleData::RunningRainbowEvent(context);
         const ScoreRewardsProgressionData* lane = rift != nullptr ? rift->GetScoreRewards(0) : nullptr;
         if (lane == nullptr || lane->tiers.size() < 2) {
             throw std::runtime_error("the rainbow rift has no lane of tiers");
         }
         ClaimRewardPopup& popup = *context.menus.GetClaimDailyRewardPopup();
         popup.Show(
             rift->popupConfig ? rift->popupConfig->simpleVisualization.promotionalAssetId : std::string(),
             "term:events/event_claim_score_tier_reward_header",
             "term:events/event_claim_score_tier_reward_description", lane->tiers[0].reward, [] {}, {},
             "ClaimRewardPopup");
         popup.ShowMilestoneSection(lane->tiers[0].totalScore, lane->tiers[1].totalScore, false);
         return popup;
     }});

// Claiming costs nothing and hands over what the player has earned; the popup comes back until it is claimed.
const TourStepRegistration claimRewardPopupTour({.screen = "ClaimRewardPopup",
                                                 .mainAction = "ClaimButton",
                                                 .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration claimRewardPopupOpenBenchmark({.screen = "ClaimRewardPopup"});

}  // namespace
}  // namespace grix
