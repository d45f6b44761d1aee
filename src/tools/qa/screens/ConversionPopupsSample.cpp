#include <vector>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "content/units/UnitTypeConfig.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/ConversionPopup.h"
#include "features/units/screens/ConversionPopups.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A player who still holds mythical keys, which the content converts, as the world map opens it after the loot.
const ScreenSampleRegistration autoConversionPopup(
    {.name = "AutoConversionPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const GameConfig& content = context.content;
         if (const ItemConfig* key = content.GetItem("currency_mythical_key")) {
             const int held = context.progression.userProgressionData.items.GetAmountOf(key);
             if (held < 3) {
                 context.progression.itemProgression->Cheat_AddItem(key, 3 - held, true);
             }
         }
         std::vector<const Recipe*> recipes;
         for (const char* id : {"mythical_key_conversion_keys", "mythical_key_conversion_hc"}) {
             if (const Recipe* recipe = content.GetRecipe(id)) {
                 recipes.push_back(recipe);
             }
         }
         AutoConversionPopup& popup = *context.menus.GetAutoConversionPopup();
         popup.Show(recipes);
         return popup;
     }});

/// Two stones of maxed-out creatures turned into keys.
const ScreenSampleRegistration autoTransmutePopup(
    {.name = "AutoTransmutePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         OrderedMap<std::string, ItemProgressionData::ConvertResult> transmuted;
         int rows = 0;
         for (const auto& [id, item] : context.content.items) {
             if (item->itemType == ItemType::CreatureStone && rows < 2) {
                 transmuted[id] = {.numConverted = 40 + 20 * rows, .numUnconverted = 3, .numKeys = 2 + rows};
                 ++rows;
             }
         }
         AutoTransmutePopup& popup = *context.menus.GetAutoTransmutePopup();
         popup.Show(transmuted);
         return popup;
     }});

/// A player who holds conversion tokens and the upgraded dragon tamer, as the game-modes screen shows it once after a
/// synchronisation.
const ScreenSampleRegistration conversionPopup(
    {.name = "ConversionPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         ItemProgression& items = *context.progression.itemProgression;
         const GameConfig& content = context.content;
         for (const ItemConfig* currency :
              {content.standardItems.conversionCurrency, content.standardItems.conversionIdolCurrency}) {
             if (currency != nullptr && context.progression.userProgressionData.items.GetAmountOf(currency) < 5) {
                 items.Cheat_AddItem(currency, 5, true);
             }
         }
         if (const UnitTypeConfig* tamer = content.GetUnit("unit_dragon_tamer", false)) {
             if (!context.progression.userProgressionData.units.HasCollectedUnit(tamer)) {
                 context.progression.unitProgression->Cheat_SummonUnit(tamer, true, true);
             }
         }
         // It reads the player when it is made, on this first request.
         ConversionPopup& popup = *context.menus.GetConversionPopup();
         popup.Show();
         return popup;
     }});

// The conversion popup opens by itself after loot and only OK leaves it, so the tour, which leaves by the back key,
// does not visit it.
const TourStepRegistration conversionPopupTour({.screen = "ConversionPopup", .mainAction = "Store"});
const TourStepRegistration autoTransmutePopupTour({.screen = "AutoTransmutePopup",
                                                   .mainAction = "Close",
                                                   .mainActionIsFree = true});

}  // namespace
}  // namespace grix
