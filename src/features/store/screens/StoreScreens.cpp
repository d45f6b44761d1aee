/*
 * Ties the store's screens to the engine and to the menu registry. One step makes the component
 * and data asset types known and adds the builders that hand services to elements created at run
 * time; the other creates each store menu from its template and keeps its address in the registry.
 * Each menu comes with a callback that passes it the services it works with. The callbacks hold
 * the registry by reference and read its services when they run, so the registry and those
 * services must outlive them.
 */
#include "features/store/screens/StoreScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/store/screens/BoostedRewardSetup.h"
#include "features/store/screens/BoosterOverviewButton.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/ChestDetailsPopup.h"
#include "features/store/screens/ChestMultiPurchase.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/DebugInspectOffer.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/GmsSpecialOfferPanel.h"
#include "features/store/screens/GoldGiftPopup.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/store/screens/OfferItemsSection.h"
#include "features/store/screens/PanelGroupLayout.h"
#include "features/store/screens/PurchaseButton.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/SpecialOfferButtons.h"
#include "features/store/screens/SpecialOfferDraftChestWidget.h"
#include "features/store/screens/SpecialOfferLayoutTemplate.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreElement.h"
#include "features/store/screens/StoreFreeChest.h"
#include "features/store/screens/StoreGameModeStoreLink.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StoreRecipeElement.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSetup.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/store/screens/StoreSpecialOfferPlaceholder.h"
#include "features/store/screens/SubscriptionElement.h"
#include "progress/UserProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/InitializationBuilders.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

/// What the menus' injection gives the store's elements that are made at run time.
std::vector<InitializationBuilder> StoreBuilders(const InitializationServices& services) {
    // Each builder keeps its own copy of the services struct, so the struct passed in may go away,
    // but what its pointers refer to may not. The progression, configuration, registry and menu
    // setup are dereferenced without a check and must be set by the time a builder that uses them
    // runs; the settings and the ads manager are passed on as plain pointers.
    return {
        BuilderOf<StoreSection>([services](StoreSection& section) {
            // This is the first of the section's two Init calls and only stores the three
            // addresses. The second one, which takes the modal owner, timers and pool, already
            // reads the configuration and the registry stored here, so it must come later.
            section.Init(*services.userProgression, *services.gameConfig, *services.menuSystems);
        }),
        BuilderOf<StoreFreeChest>([services](StoreFreeChest& chest) {
            chest.Init(*services.userProgression, *services.gameConfig, services.settings, *services.menuSetup);
        }),
        BuilderOf<StoreSpecialOffer>([services](StoreSpecialOffer& offer) {
            // StoreSection also calls Init on the offers it makes itself, without the ads manager.
            offer.Init(*services.menuSystems, *services.userProgression, services.adsManager);
        }),
        BuilderOf<StoreConversionCurrencySection>([services](StoreConversionCurrencySection& section) {
            // The section is given the player's items rather than the whole progression.
            section.Init(*services.gameConfig, services.userProgression->userProgressionData.items,
                         *services.menuSystems, *services.menuSetup);
        }),
    };
}

}  // namespace

// The classes created in DeclareStoreMenus and those given builders above are all in the component
// list, so a new menu or injected element needs an entry here as well as its declaration or
// builder.
void RegisterStoreScreens() {
    AddInitializationBuilders(StoreBuilders);
    engine::RegisterComponents<
        NotEnoughGoldPopup, NotEnoughDiamondsPopup, PurchaseStatusView, StoreSection, StoreSpecialOffer, ChestContainer,
        ChestBoost, ClaimRewardPopup, MultiOfferPopup, MultiStoreSection, StoreFreeChest, BoosterOverviewButton,
        GameModeStoreCoinInventory, StaticConversionPopup, StoreConversionCurrencySection, ValueSticker, ItemCostButton,
        GoldGiftPopup, PurchasePopup, ChestDetailsPopupHolder, ChestDetailsPopup, ChestDetailsElement, ChestContentView,
        ChestRarityContentElement, StoreMenu, StoreGameModeStoreLink, StoreRecipeElement, GameModeStoreButton,
        GameModeStorePopup, StoreElement, PanelGroupLayout, SubscriptionElement, DebugInspectOffer, ChestMultiPurchase,
        MultiPurchaseChestContainer, ChestMultiPurchaseChestEventReceiver, ChestMultiPurchaseTester,
        ChestMultiPurchaseTransitionTester, SpecialOfferPopup, SpecialOfferButtons, OfferItemsSection,
        OfferItemsSectionSimple, SpecialOfferDraftChestWidget, StoreSpecialOfferPlaceholder, SpecialOfferLayoutTemplate,
        SpecialOfferLayoutTemplateModifier, GmsSpecialOfferPanel, PurchaseButton>();
    // The two setup types are data that screens read, not components on a node, and so go through
    // a registration of their own.
    engine::RegisterDataAssets<BoostedRewardSetup, StoreSetup>();
}

// Every entry follows one pattern: a template, a callback that initialises the menu, and the flags
// for when it closes or is released. The address of the returned reference is stored, so a menu
// must stay where it is for as long as the registry points to it.
void DeclareStoreMenus(MenuSystems& menus) {
    // All the callbacks below dereference the progression without a check and rely on this test.
    // With no progression, none of the registry's store pointers is touched here.
    if (menus.services.userProgression != nullptr) {
        menus.specialOfferPopupLWP = &menus.CreateMenu<SpecialOfferPopup>(
            menus.menuSetup.specialOfferPopupLWP,
            [&menus](SpecialOfferPopup& menu) {
                menu.Init(menus, menus.menuSetup, menus.services.universe, menus.gameConfig, menus.modalManager,
                          *menus.services.userProgression, menus.settings, menus.services.soundPlayer,
                          menus.services.adsManager);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        menus.notEnoughGoldPopup = &menus.CreateMenu<NotEnoughGoldPopup>(
            menus.menuSetup.notEnoughGoldPopup,
            [&menus](NotEnoughGoldPopup& menu) { menu.Init(menus.gameConfig, *menus.services.userProgression, menus); },
            true, MenuSystems::MetaToRelease);
        menus.notEnoughDiamondsPopup = &menus.CreateMenu<NotEnoughDiamondsPopup>(
            menus.menuSetup.notEnoughDiamondsPopup,
            [&menus](NotEnoughDiamondsPopup& menu) {
                menu.Init(menus, menus.gameConfig, *menus.services.userProgression);
            },
            true, MenuSystems::MetaToRelease);
        menus.purchasePopup = &menus.CreateMenu<PurchasePopup>(
            menus.menuSetup.purchasePopup,
            [&menus](PurchasePopup& menu) {
                menu.Init(menus, *menus.services.userProgression, menus.menuSetup, menus.settings,
                          menus.services.universe, menus.gameConfig, menus.services.soundPlayer,
                          menus.services.adsManager);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // This menu, the wide one and the diamond store are three instances of one class. They
        // differ in their template and in the name passed as the last argument, so a change to
        // MultiOfferPopup reaches all three.
        menus.multiOfferPopup = &menus.CreateMenu<MultiOfferPopup>(
            menus.menuSetup.multiOfferPopup,
            [&menus](MultiOfferPopup& menu) {
                menu.Init(*menus.services.userProgression, menus.gameConfig, menus.services.universe, menus,
                          menus.menuSetup, menus.services.soundPlayer, menus.settings, menus.services.adsManager,
                          "MultiOfferPopup");
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        menus.multiOfferWidePopup = &menus.CreateMenu<MultiOfferPopup>(
            menus.menuSetup.multiOfferWidePopup,
            [&menus](MultiOfferPopup& menu) {
                menu.Init(*menus.services.userProgression, menus.gameConfig, menus.services.universe, menus,
                          menus.menuSetup, menus.services.soundPlayer, menus.settings, menus.services.adsManager,
                          "MultiOfferWidePopup");
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // Unlike the other two menus of its class, this one does not carry the MiscToClose flag.
        menus.diamondStorePopup = &menus.CreateMenu<MultiOfferPopup>(
            menus.menuSetup.diamondStorePopup,
            [&menus](MultiOfferPopup& menu) {
                menu.Init(*menus.services.userProgression, menus.gameConfig, menus.services.universe, menus,
                          menus.menuSetup, menus.services.soundPlayer, menus.settings, menus.services.adsManager,
                          "DiamondStorePopup");
            },
            true, MenuSystems::MetaToRelease);
        // The template is named by its path here, while the other menus take theirs from the menu
        // setup; moving the file means changing this line.
        menus.gameModeStorePopup = &menus.CreateMenu<GameModeStorePopup>(
            AssetBundleReference("ui/store/game_mode_store_popup.xml"),
            [&menus](GameModeStorePopup& menu) {
                // The globals are looked up when the menu is initialised, not when it is declared,
                // and are not created for its sake. If there are none, the menu gets a null gear
                // manager.
                Globals* globals = Globals::GetDontCreate();
                menu.Init(menus, *menus.services.userProgression, menus.menuSetup, menus.services.universe,
                          menus.gameConfig, menus.settings, menus.services.soundPlayer, menus.services.adsManager,
                          globals != nullptr ? globals->heroGearManager.Get() : nullptr);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // No flags are passed, so the default of CreateMenu applies. The popup takes the
        // progression data, not the UserProgression that owns it.
        menus.staticConversionPopup = &menus.CreateMenu<StaticConversionPopup>(
            menus.menuSetup.staticConversionPopup,
            [&menus](StaticConversionPopup& menu) {
                menu.Init(menus, menus.gameConfig, menus.services.userProgression->userProgressionData);
            },
            true);
        // The gift popup alone needs the game services, and its callback dereferences them.
        // Without them the popup is not created and goldGiftPopup keeps the value it had, so the
        // other menus do not depend on this service.
        if (menus.services.gameServices != nullptr) {
            menus.goldGiftPopup = &menus.CreateMenu<GoldGiftPopup>(
                menus.menuSetup.goldGiftPopup,
                [&menus](GoldGiftPopup& menu) {
                    menu.Init(menus, *menus.services.gameServices, *menus.services.userProgression, menus.gameConfig);
                },
                true);
        }
        menus.claimDailyRewardPopup = &menus.CreateMenu<ClaimRewardPopup>(
            menus.menuSetup.claimDailyRewardPopup,
            [&menus](ClaimRewardPopup& menu) {
                menu.Init(menus, menus.menuSetup, *menus.services.userProgression, menus.services.universe,
                          menus.services.soundPlayer, menus.gameConfig);
            },
            true, MenuSystems::MetaToRelease);
        // The store menu receives a products source of its own, made when the callback runs and
        // owned by the menu from then on. The source is built on the configuration, the
        // progression and the settings, and the menu also gets the address of the registry's
        // initialization helper, so all of these belong to what must outlive it.
        menus.storeMenu = &menus.CreateMenu<StoreMenu>(
            menus.menuSetup.storeMenu2,
            [&menus](StoreMenu& menu) {
                menu.Init(menus, menus.menuSetup, *menus.services.userProgression, menus.services.universe,
                          menus.gameConfig, menus.services.soundPlayer, menus.services.soundSetup, menus.settings,
                          menus.services.adsManager,
                          std::make_unique<StoreProductsSource>(menus.gameConfig, *menus.services.userProgression,
                                                                menus.settings),
                          &menus.initializationHelper);
            },
            true, MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
