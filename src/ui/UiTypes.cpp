/*
 * Makes the UI known to the engine and to the menu system: one function registers component and
 * data asset types, the other creates the shared menus and stores a pointer to each in
 * MenuSystems. Each menu is given its entry of the menu setup and a callback that initialises it
 * with what it needs from MenuSystems. Which services are present decides which menus are created
 * and which of them are initialised.
 */
#include "ui/UiTypes.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/bundles/AssetBundleBlueprintReferenceInstantiator.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/collection/AbilityIconHolder.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/StatWidgets.h"
#include "ui/collection/UnitHeader.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/framework/DynamicallyLoadedContent.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuColorSetup.h"
#include "ui/framework/MenuLinkPanel.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/OptionPopupMenu.h"
#include "ui/framework/QuitPopup.h"
#include "ui/framework/StandaloneMessagePopup.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/framework/composer/UiComposerLocators.h"
#include "ui/input/MenuInputBlocker.h"
#include "ui/input/Touchable.h"
#include "ui/widgets/ParticleSystemScaler.h"
#include "ui/widgets/WidgetTypes.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/lists/UiElementPool.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/rewards/RewardsNotification.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

void RegisterUiTypes() {
    // The list is kept by hand: using a type as a menu in DeclareUiMenus does not add it here.
    // Data assets have a call of their own below, and further widget types are registered by
    // RegisterWidgetTypes.
    engine::RegisterComponents<
        MainNavigationMenus, MenuCanvas, ModalComponent, MessagePopup, QuitPopup, NotificationView, NotificationElement,
        MenuInputBlocker, Touchable, OptionPopupMenu, StandaloneMessagePopup, MockedNativeAttPopup,
        ParticleSystemScaler, AssetBundleBlueprintReferenceInstantiator, AssertComponent, DynamicallyLoadedContentView,
        MenuLinkPanel, UnitHeader, UnitInfoPopup, StatDetailsTooltip, StatListElement, StatShowSequence, StatsText,
        StatueHolder, StatOverviewWidget, AbilityIconHolder, UiComposerComponent, UiComposerLocatorComponent>();
    engine::RegisterDataAssets<AssetBundleBlueprintReferences, AssetBundleReferences, MenuColorSetup, MenuSetup>();
    RegisterWidgetTypes();
}

// The callbacks hold `menus` by reference, so it must outlive them. The stored pointers are the
// addresses of what CreateMenu returns, and nothing here owns the menus. The top bar, the unit
// info popup and the rewards notification are assigned only when there is a user progression, so
// code that uses them has to allow for their absence.
void DeclareUiMenus(MenuSystems& menus) {
    menus.mainNavigationMenus = &menus.CreateMenu<MainNavigationMenus>(
        menus.menuSetup.mainNavigationMenus,
        [&menus](MainNavigationMenus& menu) {
            // The game services are handed on as a plain pointer and may be null, as the
            // connection widget's test further down allows for.
            menu.Init(menus.menuReference, menus.services.gameServices, menus.services.adsManager);
        },
        false);
    // The last argument is a set of flags joined with |, which puts this popup in both groups;
    // menus declared without it take the default of CreateMenu.
    menus.messagePopup = &menus.CreateMenu<MessagePopup>(
        menus.menuSetup.messagePopup, [&menus](MessagePopup& menu) { menu.Init(menus); }, true,
        MenuSystems::MetaToRelease | MenuSystems::GentleBattleToRelease);
    menus.notificationView = &menus.CreateMenu<NotificationView>(
        menus.menuSetup.notificationView,
        [&menus](NotificationView& menu) {
            // Init takes the build settings by reference, so a null pointer must not get that far.
            // Without them the view is still created and its pointer stored, but Init is skipped.
            // The test is made when the callback runs, not when the menu is declared.
            if (menus.services.buildSettings != nullptr) {
                menu.Init(menus.menuReference, *menus.services.buildSettings);
            }
        },
        false);
    menus.infoTutorialPopup = &menus.CreateMenu<InfoTutorialPopup>(
        menus.menuSetup.infoTutorialPopup, [&menus](InfoTutorialPopup& menu) { menu.Init(menus.menuReference); }, true);
    menus.quitPopup = &menus.CreateMenu<QuitPopup>(
        menus.menuSetup.quitPopup,
        [&menus](QuitPopup& menu) { menu.Init(menus, menus.services.gameServices, menus.gameConfig); }, true);
    // Without the game's services there is no synchronisation to follow: the widget is made and stays hidden.
    menus.connectionStatusWidget = &menus.CreateMenu<ConnectionStatusWidget>(
        menus.menuSetup.connectionStatusWidget,
        [&menus](ConnectionStatusWidget& menu) {
            // Both are passed on as references, so one missing is enough to skip Init.
            if (menus.services.gameServices != nullptr && menus.settings != nullptr) {
                menu.Init(*menus.services.gameServices, *menus.settings);
            }
        },
        false);
    // Unlike the tests inside callbacks, this one is made once, at declaration: a progression set
    // afterwards brings no top bar unless the menus are declared again.
    if (menus.services.userProgression != nullptr) {
        menus.topBar = &menus.CreateMenu<TopBar>(
            menus.menuSetup.topBar, [&menus](TopBar& menu) { menu.Init(menus.menuReference); }, true);
    }
    // This card and the next share their type, initialiser and flags. They differ only in the
    // setup entry they are made from and the pointer that keeps them, so a change to one usually
    // belongs in the other.
    menus.itemCardPopupSimple = &menus.CreateMenu<ItemCard>(
        menus.menuSetup.itemCardSimple, [&menus](ItemCard& card) { menus.InitItemCard(card); }, true,
        MenuSystems::MiscToClose | MenuSystems::TooltipToClose | MenuSystems::MetaToRelease);
    menus.itemCardPopupTooltip = &menus.CreateMenu<ItemCard>(
        menus.menuSetup.itemCardTooltip, [&menus](ItemCard& card) { menus.InitItemCard(card); }, true,
        MenuSystems::MiscToClose | MenuSystems::TooltipToClose | MenuSystems::MetaToRelease);
    if (menus.services.userProgression != nullptr) {
        menus.unitInfoPopup = &menus.CreateMenu<UnitInfoPopup>(
            menus.menuSetup.unitInfoPopup,
            [&menus](UnitInfoPopup& menu) {
                // The progression is read when the callback runs, so it must still be set then;
                // the test around the block covers only the moment of declaration.
                menu.Init(menus, menus.menuSetup, menus.gameConfig,
                          menus.services.userProgression->userProgressionData);
            },
            true, MenuSystems::MetaToRelease);
        // Its Init needs nothing but the menu setup, yet it stands inside the block, so without a
        // progression there is no rewards notification either.
        menus.rewardsNotification = &menus.CreateMenu<RewardsNotification>(
            menus.menuSetup.rewardsNotification, [&menus](RewardsNotification& menu) { menu.Init(menus.menuSetup); },
            true);
    }
    // Outside the block, so this tooltip is created with or without a progression; it takes the
    // modal manager along with the setup.
    menus.statDetailsTooltip = &menus.CreateMenu<StatDetailsTooltip>(
        menus.menuSetup.statDetailsTooltip,
        [&menus](StatDetailsTooltip& menu) { menu.Init(menus.menuSetup, menus.modalManager); }, true);
}

}  // namespace grix
