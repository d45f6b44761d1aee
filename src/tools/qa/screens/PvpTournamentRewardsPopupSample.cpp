#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "core/text/LocalizationUtil.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

std::shared_ptr<const Reward> ProductReward(ScreenSampleContext& context, const char* productId) {
    const std::shared_ptr<const Product> product = context.content.GetProduct(productId, true);
    return ProductExtension::GetReward(*product, context.progression.userProgressionData);
}

/// A live event's board: the first place a golden chest, the next two a silver one, places 4 to 10 an iron one and the
/// top quarter an oak one, the player now in 4 - 10.
const ScreenSampleRegistration rewardsOverview(
    {.name = "PvpTournamentRewardsPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::vector<LeaderboardRewardConfig> rewards{
             {.positionAbsolute = 0, .reward = ProductReward(context, "product_chest_progression3")},
             {.positionAbsolute = 2, .reward = ProductReward(context, "product_chest_epic")},
             {.positionAbsolute = 9, .reward = ProductReward(context, "product_chest_progression1")},
             {.positionPercentage = 25, .reward = ProductReward(context, "product_chest_1")},
         };
         const PvpTournamentRewardsPopupConfig config{
             .header = LocalizationUtil::GetString("term:tournament/tournament_header_leaderboard_reward"),
             .description = LocalizationUtil::GetString("term:tournament/tournament_leaderboard_reward_description"),
         };
         PvpTournamentRewardsPopup::Show(context.menus, config, rewards, 2, {});
         return *context.menus.GetPvpTournamentRewardsPopup();
     }});

// The overview only informs: its button closes it.
const TourStepRegistration rewardsOverviewTour({.screen = "PvpTournamentRewardsPopup"});

}  // namespace
}  // namespace grix
