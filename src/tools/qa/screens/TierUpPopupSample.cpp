#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/store/Product.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The arena's tier-up after a won duel: the tier that the player is in now, as the arena names it, the score at which
/// the next tier follows and the completed tier's chest.
const ScreenSampleRegistration pvpTierUpPopup(
    {.name = "PvpTierUpPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         TierUpPopup& popup = *context.menus.GetPvpTierUpPopup();
         const std::shared_ptr<const Product> chest = context.content.GetProduct("product_chest_1", true);
         popup.Show({}, "Tier 2", ProductExtension::GetReward(*chest, context.progression.userProgressionData),
                    GameMode::Pvp, "", 1, "", 8, "PvpTierUpPopup", "PvpTierUpPopup");
         return popup;
     }});

// Shown without a claim to start, the open button only closes it.
const TourStepRegistration pvpTierUpPopupTour({.screen = "PvpTierUpPopup",
                                               .mainAction = "Open",
                                               .mainActionIsFree = true});

}  // namespace
}  // namespace grix
