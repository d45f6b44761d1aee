#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/EquipmentWardrobeMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"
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

/// The first gear lesson as a player meets it once a piece of a new set is won: the shell's director shows it over the
/// hero profile, its hand on the new piece's slot, and, once the slot is tapped, over the picker, on the piece.
void StartTheFirstGearLesson(ScreenSampleContext& context) {
    context.progression.userProgressionData.ftue.TempRemoveFtueStep(FtueStep::HeroGear_FirstItemTutorialShown);
    if (WorldFtueTutorialManager* director = context.menus.WorldMenu()->GetWorldFtueTutorialManager()) {
        director->DestroyCurrentTutorial();
    }
    if (EquipmentItemsMenu* picker = MenuOf(context.menus.equipmentItemsMenu, false); picker != nullptr) {
        picker->CloseWithoutSaving();
    }
    SampleData::ShowTheShellOnPlay(context);
    OpenHeroProfile(context);
}

/// Real seconds: the client runs at the machine's pace.
constexpr float kLessonSeconds = 20;

/// Until the shell's director, which the shell may build anew on its first frames, shows the step.
void WaitForTheLessonStep(ScreenSampleContext& context, WorldFtueTutorialManager::TutorialState state) {
    const auto director = [&context] { return context.menus.WorldMenu()->GetWorldFtueTutorialManager(); };
    if (!QaClient::StepUntil([&] { return director() != nullptr && director()->GetTutorialState() == state; },
                             kLessonSeconds)) {
        throw std::runtime_error(
            fmt::format("the first gear lesson did not reach {}; the director shows {}", EnumName(state),
                        director() != nullptr ? EnumName(director()->GetTutorialState()) : "nothing"));
    }
}

using LessonState = WorldFtueTutorialManager::TutorialState;

const ScreenSampleRegistration heroProfileFirstGearLesson(
    {.name = "HeroProfileMenu.FirstGearLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         StartTheFirstGearLesson(context);
         WaitForTheLessonStep(context, LessonState::ShowingHeroGearFirstItemTutorial_ToEquipMenu);
         return *context.menus.GetHeroProfileMenu();
     },
     .settleSeconds = 1.5f});

const ScreenSampleRegistration equipmentItemsMenuFirstGearLesson(
    {.name = "EquipmentItemsMenu.FirstGearLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         StartTheFirstGearLesson(context);
         WaitForTheLessonStep(context, LessonState::ShowingHeroGearFirstItemTutorial_ToEquipMenu);
         const ItemConfig* piece = nullptr;
         if (!context.progression.ftueProgression->ShowHeroGearFirstItemTutorial(piece) || piece == nullptr) {
             throw std::runtime_error("the player holds no new piece of gear");
         }
         context.menus.GetHeroProfileMenu()->OnEquipmentSlotPressed(nullptr, piece->equipment->slot, {});
         WaitForTheLessonStep(context, LessonState::ShowingHeroGearFirstItemTutorial_SelectItem);
         return *MenuOf(context.menus.equipmentItemsMenu, false);
     },
     .settleSeconds = 1.5f});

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
