#include <stdexcept>
#include <string>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "features/units/screens/FindItemMenu.h"
#include "features/units/screens/FindItemSection.h"
#include "features/units/screens/ItemTabGroup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {
namespace {

/// The item of the sample content that the popup lists the most places for, and the content it was chosen from.
struct MostFoundItem {
    const GameConfig* content = nullptr;
    std::string itemId;
};

/// Shows the popup for the item of the sample content that it lists the most places for, as a unit's profile opens
/// it for the unit's stones. The choice shows the popup for each item in turn, so it is made once for the content:
/// every sample starts from the same player, whose places do not change between its shows.
void ShowMostFoundItem(ScreenSampleContext& context, FindItemMenu& menu) {
    static MostFoundItem chosen;
    if (chosen.content == &context.content && context.content.GetItem(chosen.itemId, false) != nullptr) {
        menu.Show(chosen.itemId, {}, nullptr, {});
        if (menu.findItemSection->numberOfLocations > 0) {
            return;
        }
    }
    const ItemConfig* best = nullptr;
    int bestCount = 0;
    for (const ItemConfig* item :
         context.content.GetItemsOfTypes({ItemType::CreatureStone, ItemType::AbilityLevelUpComponent,
                                          ItemType::Materials, ItemType::SpellReagent})) {
        menu.Show(item->id, {}, nullptr, {});
        if (menu.findItemSection->numberOfLocations > bestCount) {
            best = item;
            bestCount = menu.findItemSection->numberOfLocations;
        }
    }
    if (best == nullptr) {
        throw std::runtime_error("the sample content gives none of its items anywhere");
    }
    chosen = {.content = &context.content, .itemId = best->id};
    menu.Show(best->id, {}, nullptr, {});
}

const ScreenSampleRegistration findItemMenu({.name = "FindItemMenu",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 FindItemMenu& menu = *context.menus.GetFindItemMenu();
                                                 ShowMostFoundItem(context, menu);
                                                 return menu;
                                             }});

/// The same item's card on its find tab, as a tap on the item in a reward or the inventory opens it.
const ScreenSampleRegistration itemCardFind(
    {.name = "ItemCard.Find", .show = [](ScreenSampleContext& context) -> IMenuView& {
         FindItemMenu& menu = *context.menus.GetFindItemMenu();
         ShowMostFoundItem(context, menu);
         const std::string itemId = menu.ShownItemId();
         menu.Close();
         ItemCard& card = *context.menus.GetItemCardPopupSimple();
         card.ShowWithTabSection(context.content.GetItem(itemId)->ToItemVisuals(), nullptr);
         if (card.itemTabGroup && card.itemTabGroup->findItemSection) {
             card.itemTabGroup->SwitchToTab(card.itemTabGroup->findItemSection->GetNode().Name());
         }
         return card;
     }});

// A place leads away to another screen: the tour looks and goes back.
const TourStepRegistration findItemMenuTour({.screen = "FindItemMenu",
                                             .mainAction = "CloseButton",
                                             .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration findItemMenuOpenBenchmark({.screen = "FindItemMenu"});

}  // namespace
}  // namespace grix
