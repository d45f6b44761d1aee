#include <stdexcept>

#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/ui/controls/Toggle.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The idols tab of a player some weeks in: every other idol of the content, the molds of the rest and of one owned
/// idol, and some of each material, over the shell as the Team button and the Idols tab open it.
const ScreenSampleRegistration collectionMenuIdolsOwned(
    {.name = "CollectionMenu.IdolsOwned", .show = [](ScreenSampleContext& context) -> IMenuView& {
         ItemProgressionData& items = context.progression.userProgressionData.items;
         int index = 0;
         for (const ItemConfig* idol : context.content.GetItemsOfType(ItemType::Idol)) {
             if (!idol->available || !idol->idol) {
                 continue;
             }
             const bool owned = index % 2 == 0;
             if (owned && items.GetAmountOf(idol) < 1) {
                 items.AddItem(idol, 1);
             }
             // The molds of the idols not owned, and of the first owned one.
             if ((!owned || index == 0) && idol->idol->mold != nullptr && items.GetAmountOf(idol->idol->mold) < 1) {
                 items.AddItem(idol->idol->mold, 1);
             }
             ++index;
         }
         for (const ItemType type : {ItemType::IdolCoreMaterial, ItemType::IdolMineralMaterial,
                                     ItemType::IdolRoleMaterial, ItemType::IdolSlotMaterial}) {
             int amount = 3;
             for (const ItemConfig* material : context.content.GetItemsOfType(type)) {
                 if (items.GetAmountOf(material) < amount) {
                     items.AddItem(material, amount - items.GetAmountOf(material));
                 }
                 amount += 2;
             }
         }
         if (index == 0) {
             throw std::runtime_error("the sample content has no idols");
         }
         WorldMenu& shell = *context.menus.WorldMenu();
         shell.Show(nullptr);
         context.menus.TopBar()->Show();
         shell.ShowTeam();
         CollectionMenu& menu = *context.menus.MainNavigationMenus()->GetTeamMenu();
         if (!menu.IsOpen() || !menu.idolsToggle) {
             throw std::runtime_error("the world menu's Team did not open the collection with its idols tab");
         }
         menu.idolsToggle->SetOn(true);
         return menu;
     }});

}  // namespace
}  // namespace grix
