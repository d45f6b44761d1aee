#include <stdexcept>

#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The store's oak chest, as its details show what it may give.
const ScreenSampleRegistration lootNodePopup(
    {.name = "LootNodePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::shared_ptr<const Reward> product = context.content.GetProduct("product_chest_main")->GetReward(1);
         if (product == nullptr || !product->chestReward || !product->chestReward->lootNodeReward) {
             throw std::runtime_error("the sample content's oak chest gives no loot node");
         }
         LootNodePopup& popup = *context.menus.GetLootNodePopup();
         popup.Show(*product, "Oak chest", 1, false, false);
         return popup;
     }});

// Its rows open deeper levels only: the tour looks and goes back.
const TourStepRegistration lootNodePopupTour({.screen = "LootNodePopup"});

const MenuOpenBenchmarkRegistration lootNodePopupOpenBenchmark({.screen = "LootNodePopup"});

}  // namespace
}  // namespace grix
