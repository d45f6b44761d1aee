/*
 * Connects the units screens to the engine and to the menu registry. RegisterUnitScreens makes
 * their component and asset types known and adds the builder that initialises a FilteredUnitView
 * made from a template. DeclareUnitMenus then creates each menu from its entry in the menu setup,
 * hands it a callback that calls its Init with what it needs, and in most cases keeps its address
 * in the registry for other code. Menus that depend on the user's progression are left out when
 * there is none.
 */
#include "features/units/screens/UnitScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/AbilityInventoryPopup.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "features/units/screens/ConversionPopup.h"
#include "features/units/screens/ConversionPopups.h"
#include "features/units/screens/CreatureAbilityBuffGroup.h"
#include "features/units/screens/CreaturePage.h"
#include "features/units/screens/CreatureUnlockPopup.h"
#include "features/units/screens/DustInventory.h"
#include "features/units/screens/ElevationPopup.h"
#include "features/units/screens/EligibleCreaturesList.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/FindItemMenu.h"
#include "features/units/screens/FindItemSection.h"
#include "features/units/screens/InventoryCard.h"
#include "features/units/screens/InventoryItemSection.h"
#include "features/units/screens/InventoryMenu.h"
#include "features/units/screens/ItemTabGroup.h"
#include "features/units/screens/LongPressInScrollRect.h"
#include "features/units/screens/LongPressToUnitProfileMenuWidget.h"
#include "features/units/screens/UnitAbilityProgress.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitCardBasePlate.h"
#include "features/units/screens/UnitCardCollectionContainer.h"
#include "features/units/screens/UnitCardDiscoverable.h"
#include "features/units/screens/UnitCardDlcEffect.h"
#include "features/units/screens/UnitCardExhaustOverlay.h"
#include "features/units/screens/UnitCardLock.h"
#include "features/units/screens/UnitDiscoveryInfo.h"
#include "features/units/screens/UnitIcon.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileElevationGroup.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProfileMenuRankUpSection.h"
#include "features/units/screens/UnitProfileMenuSetup.h"
#include "features/units/screens/UnitProgressBar.h"
#include "features/units/screens/UnitStatsPanel.h"
#include "features/units/screens/UnitViewChanging.h"
#include "presentation/effects/behaviours/animation/CreatureGemSetup.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/InitializationBuilders.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/locks/CollectionLockMenuSetup.h"
#include "ui/widgets/units/UnitCardBg.h"
#include "ui/widgets/utils/UnitAttributeMenuSetup.h"

namespace grix {

namespace {

/// What the menus' injection gives a unit view that is made from a template.
std::vector<InitializationBuilder> UnitBuilders(const InitializationServices& services) {
    // The services are captured by value, because the parameter is a reference and the builder may
    // run after this call has returned. The menu setup, progression and config are dereferenced
    // and so must be set by the time a view is built, while the menu systems are handed on as a
    // pointer.
    return {BuilderOf<FilteredUnitView>([services](FilteredUnitView& view) {
        view.InitStatic(*services.menuSetup, *services.userProgression, *services.gameConfig, services.menuSystems);
    })};
}

}  // namespace

// Must run before a template that uses one of these types is loaded, as templates refer to the
// types by name.
void RegisterUnitScreens() {
    // Passes the function itself, not its result, so the builders are made later from the services
    // given then.
    AddInitializationBuilders(UnitBuilders);
    // A new component for these screens has to be added to this list before a template can use it.
    // Plain structs such as UnitStatsPanelRow do not belong here; their owner describes them.
    engine::RegisterComponents<
        UnitProfileMenu, AbilityCard2, AbilityLevelElement, AbilityElevateRow, AbilityLevelDescription,
        AbilityRankDescription, ElevationPopup, UnitProfileElevationGroup, UnitAbilityProgress,
        UnitProfileMenuRankUpSection, UnitProfileMenuRankUpEffect, UnitSeasonalInfo, UnitSummoningSequence,
        UnitRankUpSequence, ShowUpgradeMenu, DustInventory, AbilityInventoryPopup, EligibleCreatureElement,
        EligibleCreaturesList, FilteredUnitView, UnitViewChanging, AutoConversionElement, AutoConversionPopup,
        AutoTransmutePopup, ConversionPopup, ConversionPopupUnitProfile, CollectionMenu, CreaturePage,
        CreatureUnlockPopup, CreatureAbilityBuffGroup, UnitCardDlcEffect, InventoryMenu, ToInventoryButton,
        InventoryItemSection, InventoryItemElement, InventoryItemElementContainer, InventoryCard, ItemTabGroup,
        UnitCard, UnitCardExhaustOverlay, UnitCardBasePlate, CollectionStatusWidget, UnitCardBg, UnitCardBgUnfilled,
        UnitCardCollectionContainer, UnitCardLock, UnitCardDiscoverable, UnitDiscoveryInfo, FindItemMenu,
        FindItemSection, FindItemLocation, UnitIcon, UnitInMenu, UnitStatsPanel, LongPressInScrollRect,
        LongPressToUnitProfileMenuWidget, UnitProgressBar>();
    // Assets that hold data are registered apart from components, since they are not attached to a
    // node.
    engine::RegisterDataAssets<CreatureGemSetup, UnitAttributeMenuSetup, CollectionLockMenuSetup, UnitProfileMenuSetup,
                               CollectionStatusWidgetSetup>();
}

// The callbacks below capture the registry by reference, so it has to stay alive and in place for
// as long as one of them can run.
void DeclareUnitMenus(MenuSystems& menus) {
    // Declared outside the progression check, because its Init takes nothing but the registry.
    menus.longPressToUnitProfileMenuWidget = &menus.CreateMenu<LongPressToUnitProfileMenuWidget>(
        menus.menuSetup.longPressToUnitProfileMenuWidget,
        [&menus](LongPressToUnitProfileMenuWidget& menu) { menu.Init(menus); }, true);
    // Without progression the pointers assigned in this block are not set here, so code that reads
    // them has to allow for null. The check also covers the callbacks, which dereference the same
    // pointer when they run.
    if (menus.services.userProgression != nullptr) {
        // The flags are combined with a bitwise or, so this menu takes part in both the closing
        // and the releasing group.
        menus.inventoryMenu = &menus.CreateMenu<InventoryMenu>(
            menus.menuSetup.inventoryMenu, [&menus](InventoryMenu& menu) { menu.Init(menus.menuReference); }, true,
            MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // Carries the release flag without the closing one, unlike the inventory menu above.
        menus.inventoryCardPopup = &menus.CreateMenu<InventoryCard>(
            menus.menuSetup.inventoryCard,
            [&menus](InventoryCard& menu) {
                // Takes the progression data itself rather than the object that owns it, as the
                // conversion popup does further down.
                menu.Init(menus.menuSetup, menus.services.userProgression->userProgressionData, menus);
            },
            true, MenuSystems::MetaToRelease);
        menus.unitProfileMenu = &menus.CreateMenu<UnitProfileMenu>(
            menus.menuSetup.unitProfileMenu,
            [&menus](UnitProfileMenu& menu) {
                menu.Init(menus, *menus.services.userProgression, menus.gameConfig, menus.menuSetup, menus.settings);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // The returned reference is dropped, so the registry has no field set here for this popup,
        // unlike the other menus in this function.
        menus.CreateMenu<CreatureUnlockPopup>(
            menus.menuSetup.creatureUnlockPopup,
            [&menus](CreatureUnlockPopup& menu) {
                // Takes the universe from the progression object, so it does not depend on the
                // separate universe service that is checked further down.
                menu.Init(menus, menus.gameConfig, menus.modalManager, *menus.services.userProgression,
                          menus.services.userProgression->universe);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // Its Init needs the progression object itself and no game config.
        menus.showUpgradeMenu = &menus.CreateMenu<ShowUpgradeMenu>(
            menus.menuSetup.showUpgradeMenu,
            [&menus](ShowUpgradeMenu& menu) { menu.Init(menus, menus.menuSetup, *menus.services.userProgression); },
            true, MenuSystems::MetaToRelease);
        menus.abilityInventoryPopup = &menus.CreateMenu<AbilityInventoryPopup>(
            menus.menuSetup.abilityInventoryPopup,
            [&menus](AbilityInventoryPopup& menu) {
                menu.Init(menus.gameConfig, menus.menuSetup, *menus.services.userProgression, menus);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // Like the inventory menu, it is given the registry's menuReference instead of the
        // registry itself.
        menus.findItemMenu = &menus.CreateMenu<FindItemMenu>(
            menus.menuSetup.findItemMenu, [&menus](FindItemMenu& menu) { menu.Init(menus.menuReference); }, true,
            MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // The automatic conversion dereferences the universe service, which may be absent even
        // when there is progression; its pointer is then not set here.
        if (menus.services.universe != nullptr) {
            menus.autoConversionPopup = &menus.CreateMenu<AutoConversionPopup>(
                menus.menuSetup.autoConversionPopup,
                [&menus](AutoConversionPopup& menu) {
                    menu.Init(menus, menus.menuSetup, *menus.services.userProgression, *menus.services.universe);
                },
                true, MenuSystems::MetaToRelease);
        }
        // The one menu in this block declared without flags, so it joins neither the closing nor
        // the releasing group through this call.
        menus.conversionPopup = &menus.CreateMenu<ConversionPopup>(
            menus.menuSetup.conversionPopup,
            [&menus](ConversionPopup& menu) {
                menu.Init(menus.gameConfig, menus.menuSetup, menus.services.userProgression->userProgressionData,
                          menus);
            },
            true);
        // Its Init uses just the setup and the config, yet it is declared under the progression
        // check along with the rest.
        menus.autoTransmutePopup = &menus.CreateMenu<AutoTransmutePopup>(
            menus.menuSetup.autoTransmutePopup,
            [&menus](AutoTransmutePopup& menu) { menu.Init(menus.menuSetup, menus.gameConfig); }, true,
            MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
