#include <stdexcept>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/screens/ItemTabGroup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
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

/// The skald's helm, which the store sells and buys back, on its trade tab: the buy recipe with its price over the
/// sell recipe with what it pays.
IMenuView& ShowTheHelmsTrade(ScreenSampleContext& context) {
    ItemCard& card = *context.menus.GetItemCardPopupSimple();
    const ItemConfig* gear = context.content.GetItem("item_gear_skald_head");
    if (gear == nullptr || gear->buyRecipe == nullptr || gear->sellRecipe == nullptr) {
        throw std::runtime_error("the sample content has no gear that the store sells and buys back");
    }
    card.ShowWithTabSection(gear->ToItemVisuals(), nullptr);
    if (card.itemTabGroup) {
        card.itemTabGroup->SwitchToTab("TradeTab");
    }
    return card;
}

/// A player without the helm: its sale waits for one.
const ScreenSampleRegistration itemCardTrade({.name = "ItemCard.Trade", .show = ShowTheHelmsTrade});

/// A player who holds the helm, which can be sold.
const ScreenSampleRegistration itemCardSell(
    {.name = "ItemCard.Sell", .show = [](ScreenSampleContext& context) -> IMenuView& {
         if (const ItemConfig* gear = context.content.GetItem("item_gear_skald_head");
             gear != nullptr && context.progression.userProgressionData.items.GetAmountOf(gear) == 0) {
             context.progression.itemProgression->Cheat_AddItem(gear, 1, true);
         }
         return ShowTheHelmsTrade(context);
     }});

const MenuOpenBenchmarkRegistration itemCardOpenBenchmark({.screen = "ItemCard"});

}  // namespace
}  // namespace grix
