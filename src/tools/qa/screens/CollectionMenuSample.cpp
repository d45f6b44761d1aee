#include <stdexcept>
#include <vector>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/ui/controls/Toggle.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

constexpr int kRank = 3;

/// Two of every three creatures of the content, some of them ranked up, as a player some weeks in has them.
void OwnMostUnits(ScreenSampleContext& context) {
    UnitProgression& units = *context.progression.unitProgression;
    std::vector<const UnitTypeConfig*> ranked;
    int index = 0;
    for (const UnitTypeConfig* unit : context.content.playerUnits) {
        if (unit == nullptr || !unit->available || index++ % 3 == 2) {
            continue;
        }
        if (context.progression.userProgressionData.units.GetUnitProgress(unit->id) == nullptr) {
            units.Cheat_SummonUnit(unit, true, true);
        }
        const UnitProgress* owned = context.progression.userProgressionData.units.GetUnitProgress(unit->id);
        if (index % 2 == 0 && owned != nullptr && owned->rank < kRank) {
            ranked.push_back(unit);
        }
    }
    // Shown again, the collection finds the player as it left them: a record that changed would be shown afresh.
    if (!ranked.empty()) {
        units.Cheat_SetUnitRank(ranked, kRank, true);
    }
    // The ability dust that a few weeks of battles leave, shown in the collection's header.
    ItemProgression& inventory = *context.progression.itemProgression;
    const ItemProgressionData& items = context.progression.userProgressionData.items;
    const auto& standard = context.content.standardItems;
    int amount = 60;
    for (const ItemConfig* dust : {standard.abilityDustCommon, standard.abilityDustRare, standard.abilityDustEpic,
                                   standard.abilityDustLegendary, standard.abilityDustMythical}) {
        if (dust != nullptr && items.GetAmountOf(dust) < amount) {
            inventory.Cheat_AddItem(dust, amount - items.GetAmountOf(dust), true);
        }
        amount /= 2;
    }
}

/// The collection as the bottom bar's Team opens it, over the shell with its top and bottom bars.
CollectionMenu& ShowFromShell(ScreenSampleContext& context) {
    OwnMostUnits(context);
    WorldMenu& shell = *context.menus.WorldMenu();
    shell.Show(nullptr);
    context.menus.TopBar()->Show();
    shell.ShowTeam();
    CollectionMenu& menu = *context.menus.MainNavigationMenus()->GetTeamMenu();
    if (!menu.IsOpen()) {
        throw std::runtime_error("the world menu's Team did not open the collection");
    }
    // The filter and the sorting outlast a close: each sample starts from the long list by power.
    menu.OnFilterOptionSelected(static_cast<int>(CollectionMenu::Filter::None));
    while (menu.GetSorting() != CollectionMenu::Sorting::Power) {
        menu.OnSortButtonPressed();
    }
    return menu;
}

/// Every creature in its colour column, strongest first, those not yet owned below them.
const ScreenSampleRegistration collectionMenu({.name = "CollectionMenu",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   return ShowFromShell(context);
                                               }});

/// The race filter, on the page of the warriors, with the page dots of all seven races.
const ScreenSampleRegistration collectionMenuByRace({.name = "CollectionMenu.ByRace",
                                                     .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                         CollectionMenu& menu = ShowFromShell(context);
                                                         menu.OnFilterOptionSelected(
                                                             static_cast<int>(CollectionMenu::Filter::Race));
                                                         return menu;
                                                     }});

/// The filter list open over the creatures, as the Filter button opens it.
const ScreenSampleRegistration collectionMenuFilters({.name = "CollectionMenu.Filters",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          CollectionMenu& menu = ShowFromShell(context);
                                                          menu.OnFilterButtonPressed();
                                                          return menu;
                                                      }});

/// The colour filter, sorted by rarity: the red creatures in rows.
const ScreenSampleRegistration collectionMenuByColor({.name = "CollectionMenu.ByColor",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          CollectionMenu& menu = ShowFromShell(context);
                                                          menu.OnFilterOptionSelected(
                                                              static_cast<int>(CollectionMenu::Filter::Color));
                                                          menu.OnSortButtonPressed();
                                                          menu.OnSortButtonPressed();
                                                          return menu;
                                                      }});

/// The idols tab: the idols screen in the collection, with the tabs above it.
const ScreenSampleRegistration collectionMenuIdols({.name = "CollectionMenu.Idols",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        CollectionMenu& menu = ShowFromShell(context);
                                                        if (menu.idolsToggle) {
                                                            menu.idolsToggle->SetOn(true);
                                                        }
                                                        return menu;
                                                    }});

// Sorting changes nothing of the player's: the tour opens the inventory and the first unit's profile, shows the
// idols tab and an idol's popup there, sorts, then goes back.
const TourStepRegistration collectionMenuTour({.screen = "CollectionMenu",
                                               .opens = {"InventoryButton", "AbilityInventoryButton", "UnitCard"},
                                               .mainAction = "SortButton",
                                               .mainActionIsFree = true,
                                               .tabs = {{.tab = "IdolsTab",
                                                         .opens = {"Idol", "Craftable", "Mold", "item_icon"}},
                                                        {.tab = "CreaturesTab", .opens = {}}}});

const MenuOpenBenchmarkRegistration collectionMenuOpenBenchmark({.screen = "CollectionMenu"});

}  // namespace
}  // namespace grix
