#include <stdexcept>
#include <vector>

#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "features/items/logic/ItemProgression.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A battle's loot gave a creature of the player's of the rank-up tutorial enough stones to rank up, as the post-game
/// menu offers the prompt at the end of its walk.
const ScreenSampleRegistration navigationPrompt(
    {.name = "NavigationPrompt", .show = [](ScreenSampleContext& context) -> IMenuView& {
         NavigationPrompt& prompt = *context.menus.GetNavigationPrompt();
         const Universe& universe = *context.client.universe;
         UserProgressionData& player = context.progression.userProgressionData;
         for (const UnitType* asset : universe.GetRankUpTutorialUnits()) {
             const UnitTypeConfig* unit = asset != nullptr ? context.content.GetUnit(asset->data.id, false) : nullptr;
             if (unit == nullptr || unit->gem == nullptr || player.units.HasRankedUpUnit(unit)) {
                 continue;
             }
             if (!player.units.HasCollectedUnit(unit)) {
                 context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
             }
             const std::vector<ItemAmountConfig> loot = {ItemAmountConfig(unit->gem, 100)};
             if (prompt.TryShow(nullptr, loot, {})) {
                 return prompt;
             }
             // Stones for every slot of its ranks so far, and gold for the rank-up.
             context.progression.itemProgression->Cheat_AddItem(unit->gem, 100, true);
             context.progression.itemProgression->Cheat_AddItem(context.content.standardItems.goldItem, 10000, true);
             if (prompt.TryShow(nullptr, loot, {})) {
                 return prompt;
             }
         }
         throw std::runtime_error("no creature of the rank-up tutorial can rank up");
     }});

const MenuOpenBenchmarkRegistration navigationPromptOpenBenchmark({.screen = "NavigationPrompt"});

}  // namespace
}  // namespace grix
