#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/EquipmentWardrobeMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

HeroProfileMenu& OpenHeroProfile(ScreenSampleContext& context) {
    SampleData::HeroGear(context);
    SampleData::HeroSpells(context);
    HeroProfileMenu* menu = context.menus.GetHeroProfileMenu();
    if (menu == nullptr) {
        throw std::runtime_error("the hero profile did not load");
    }
    // Under the top bar, whose hero button opens it, as the player sees it.
    context.menus.TopBar()->Show();
    if (!menu->IsOpen()) {
        menu->Show();
    }
    return *menu;
}

/// The hero of a player some weeks in, as the top bar's hero button opens it: the first set worn, a few pieces of a
/// second set owned, the spells unlocked and the look saved.
const ScreenSampleRegistration heroProfileMenu({.name = "HeroProfileMenu",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    return OpenHeroProfile(context);
                                                },
                                                .settleSeconds = 0.5f});

/// The helmets the player owns, as a tap on the hero's head slot opens them: the one worn first, with its colours.
const ScreenSampleRegistration equipmentItemsMenu(
    {.name = "EquipmentItemsMenu",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         HeroProfileMenu& profile = OpenHeroProfile(context);
         const std::string head = profile.SelectedEquipment().GetEquipmentInSlot(EquipmentSlot::Head);
         profile.OnEquipmentSlotPressed(context.content.GetItem(head), EquipmentSlot::Head, {});
         EquipmentItemsMenu* items = MenuOf(context.menus.equipmentItemsMenu, false);
         if (items == nullptr || !items->IsOpen()) {
             throw std::runtime_error("the head slot opened no item picker");
         }
         return *items;
     },
     .settleSeconds = 0.5f});

/// The wardrobe's designed sets, as the hero profile's Wardrobe opens it.
const ScreenSampleRegistration equipmentWardrobeMenu({.name = "EquipmentWardrobeMenu",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          OpenHeroProfile(context).OnWardrobeButton();
                                                          EquipmentWardrobeMenu* wardrobe =
                                                              MenuOf(context.menus.equipmentWardrobeMenu, false);
                                                          if (wardrobe == nullptr || !wardrobe->IsOpen()) {
                                                              throw std::runtime_error("the wardrobe did not open");
                                                          }
                                                          return *wardrobe;
                                                      },
                                                      .settleSeconds = 0.5f});

/// Saving a look with a new helmet: the outfit it was edited from is picked, and the change costs gold.
const ScreenSampleRegistration equipmentSaveWardrobeSlotPopup(
    {.name = "EquipmentSaveWardrobeSlotPopup",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         HeroProfileMenu& profile = OpenHeroProfile(context);
         const std::string worn = profile.SelectedEquipment().GetEquipmentInSlot(EquipmentSlot::Head);
         profile.ShowSelectionWidget(EquipmentSlot::Head, worn, 0);
         EquipmentItemsMenu* items = MenuOf(context.menus.equipmentItemsMenu, false);
         if (items != nullptr) {
             // The cards in view are made once the strip has been laid out.
             QaClient::StepUntil(
                 [items, worn] {
                     return std::ranges::any_of(items->SmallElements(),
                                                [&](const auto& entry) { return entry.first != worn; });
                 },
                 2);
             for (const auto& [id, element] : items->SmallElements()) {
                 if (id != worn) {
                     element->OnPressed();
                     break;
                 }
             }
             items->OnApplyPressed();
         }
         profile.OnSaveButton();
         EquipmentSaveWardrobeSlotPopup* popup = MenuOf(context.menus.equipmentSaveWardrobeSlotPopup, false);
         if (popup == nullptr || !popup->IsOpen()) {
             throw std::runtime_error("the save popup did not open");
         }
         return *popup;
     },
     .settleSeconds = 0.5f});

// Saving spends gold: the tour opens the slot, the spells, the wardrobe, the inventory, the save popup and the
// health's breakdown and goes back.
const TourStepRegistration heroProfileMenuTour({.screen = "HeroProfileMenu",
                                                .opens = {"Head", "SpellsButton", "WardrobeButton", "InventoryButton",
                                                          "SaveButton", "HpStat/Details"},
                                                .mainAction = "SaveButton"});
const TourStepRegistration equipmentItemsMenuTour({.screen = "EquipmentItemsMenu",
                                                   .mainAction = "Done",
                                                   .mainActionIsFree = true});
const TourStepRegistration equipmentWardrobeMenuTour({.screen = "EquipmentWardrobeMenu", .mainAction = "Equip"});
const TourStepRegistration equipmentSaveWardrobeSlotPopupTour({.screen = "EquipmentSaveWardrobeSlotPopup",
                                                               .mainAction = "Save"});

const MenuOpenBenchmarkRegistration heroProfileMenuOpenBenchmark({.screen = "HeroProfileMenu"});

}  // namespace
}  // namespace grix
