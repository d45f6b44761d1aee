#include <stdexcept>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "features/units/screens/ItemTabGroup.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {
namespace {

/// The card of the first reward that is no currency, as a tap on a reward opens it.
const ScreenSampleRegistration itemCard({.name = "ItemCard", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             ItemCard& card = *context.menus.GetItemCardPopupSimple();
                                             card.ShowWithTabSection(
                                                 SampleData::Rewards(context).back().item->ToItemVisuals(), nullptr);
                                             return card;
                                         }});

/// A piece of gear that the store sells, on its trade tab: the buy recipe with its price.
const ScreenSampleRegistration itemCardTrade(
    {.name = "ItemCard.Trade", .show = [](ScreenSampleContext& context) -> IMenuView& {
         ItemCard& card = *context.menus.GetItemCardPopupSimple();
         const ItemConfig* gear = context.content.GetItem("item_gear_skald_head");
         if (gear == nullptr || gear->buyRecipe == nullptr) {
             throw std::runtime_error("the sample content has no gear that the store sells");
         }
         card.ShowWithTabSection(gear->ToItemVisuals(), nullptr);
         if (card.itemTabGroup) {
             card.itemTabGroup->SwitchToTab("TradeTab");
         }
         return card;
     }});

const MenuOpenBenchmarkRegistration itemCardOpenBenchmark({.screen = "ItemCard"});

}  // namespace
}  // namespace grix
