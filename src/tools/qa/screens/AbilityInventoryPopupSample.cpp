#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/screens/AbilityInventoryPopup.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A player who holds a few components of the lower rarities and some dust, as the collection's ability-inventory
/// button opens it.
const ScreenSampleRegistration abilityInventoryPopup(
    {.name = "AbilityInventoryPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         ItemProgression& items = *context.progression.itemProgression;
         const GameConfig& content = context.content;
         for (const char* id : {"item_ability_component_c1", "item_ability_component_c2", "item_ability_component_r3",
                                "item_ability_component_e1"}) {
             if (const ItemConfig* item = content.GetItem(id)) {
                 items.Cheat_AddItem(item, 3, true);
             }
         }
         if (const ItemConfig* dust = content.standardItems.abilityDustRare) {
             items.Cheat_AddItem(dust, 40, true);
         }
         AbilityInventoryPopup& popup = *context.menus.GetAbilityInventoryPopup();
         popup.Show();
         return popup;
     }});

// It only shows: the tour looks and closes it.
const TourStepRegistration abilityInventoryPopupTour({.screen = "AbilityInventoryPopup",
                                                      .mainAction = "Close",
                                                      .mainActionIsFree = true});

}  // namespace
}  // namespace grix
