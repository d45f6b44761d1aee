/*
 * Connects the hero screens to the engine and to the menu registry. One function registers the
 * component types that templates may name, together with the hero avatar types; the other creates
 * the hero menus and stores a pointer to each in the registry, through which other screens reach
 * them. Each menu comes with a callback that hands it its dependencies, mostly the registry's
 * shared menu reference.
 */
#include "features/hero/screens/HeroScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/EquipmentSlotsView.h"
#include "features/hero/screens/EquipmentWardrobeMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/hero/screens/HeroSpellAttunementXpBar.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "features/hero/screens/HeroSpellbookItem.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/hero/screens/TabbedItemListView.h"
#include "presentation/hero/avatar/HeroAvatarTypes.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/HeroXpCircle.h"

namespace grix {

void RegisterHeroScreens() {
    // A component class that a template names has to be in this list, so a new hero widget is
    // added here as well as in its own files.
    engine::RegisterComponents<
        HeroXpCircle, PregameSelectHeroSpellButtons, SelectHeroSpellButton, SpellSlotEquipAndCraftView,
        HeroSpellbookItem, TabbedItemListView, HeroProfileMenu, HeroSpellAttunementXpBar, EquipmentView,
        EquipmentHolder, EquipmentIcon, EquipmentCategoryLevelIcon, EquipmentItemsMenu, EquipmentPaletteWidget,
        EquipmentEditItemColorElement, EquipmentSelectionElement, EquipmentSelectionElementContainer,
        EquipmentWardrobeMenu, EquipmentSaveWardrobeSlotPopup, EquipmentSetHolder, CraftWidget,
        HeroSpellMasteryImprovementPopup, HeroSpellMasteryImprovementPanel, HeroSpellMasteryImprovementTop,
        HeroSpellCrafting, HeroSpellMasteryStatsComparisonTable, HeroSpellMasteryStatsComparisonTableRow>();
    RegisterHeroAvatarTypes();
}

void DeclareHeroMenus(MenuSystems& menus) {
    // Without user progression no hero menu is created and the registry's pointers keep the values
    // they had, so code that reaches for these menus has to allow for their absence, as the
    // profile's editing does with its null checks on the picker.
    if (menus.services.userProgression != nullptr) {
        // The callback holds the registry by reference, so the registry must outlive it. This menu
        // takes its services one by one, where the others take the menu reference.
        menus.spellSlotEquipAndCraftView = &menus.CreateMenu<SpellSlotEquipAndCraftView>(
            menus.menuSetup.spellSlotEquipAndCraftView,
            [&menus](SpellSlotEquipAndCraftView& menu) {
                menu.Init(*menus.services.userProgression, menus.menuSetup, menus.services.soundPlayer,
                          menus.gameConfig, menus.settings, menus.modalManager, menus);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        menus.heroSpellMasteryImprovementPopup = &menus.CreateMenu<HeroSpellMasteryImprovementPopup>(
            menus.menuSetup.heroSpellMasteryImprovementPopup,
            [&menus](HeroSpellMasteryImprovementPopup& menu) { menu.Init(menus.menuReference); }, true,
            MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // The profile is the only menu here declared without MiscToClose; the picker, the wardrobe
        // and the popups all carry both flags. Keep that difference in mind when copying a
        // declaration.
        menus.heroProfileMenu = &menus.CreateMenu<HeroProfileMenu>(
            menus.menuSetup.heroProfileMenu,
            [&menus](HeroProfileMenu& menu) { menu.Init(menus.menuReference, menus.states.heroProfileMenuState); },
            true, MenuSystems::MetaToRelease);
        menus.equipmentItemsMenu = &menus.CreateMenu<EquipmentItemsMenu>(
            menus.menuSetup.equipmentItemsMenu, [&menus](EquipmentItemsMenu& menu) { menu.Init(menus.menuReference); },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        menus.equipmentWardrobeMenu = &menus.CreateMenu<EquipmentWardrobeMenu>(
            menus.menuSetup.equipmentWardrobeMenu,
            [&menus](EquipmentWardrobeMenu& menu) {
                // The wardrobe receives the same heroProfileMenuState object as the profile menu,
                // so what one of them writes there the other sees.
                menu.Init(menus.menuReference, menus.states.heroProfileMenuState);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        menus.equipmentSaveWardrobeSlotPopup = &menus.CreateMenu<EquipmentSaveWardrobeSlotPopup>(
            menus.menuSetup.equipmentSaveWardrobeSlotPopup,
            [&menus](EquipmentSaveWardrobeSlotPopup& menu) { menu.Init(menus.menuReference); }, true,
            MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
