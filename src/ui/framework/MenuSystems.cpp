#include "ui/framework/MenuSystems.h"

#include <algorithm>
#include <array>

#include "app/Globals.h"
#include "app/downloads/DownloadPopup.h"
#include "app/downloads/UpdateClientPopup.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/Browser.h"
#include "engine/device/Memory.h"
#include "features/ads/screens/AdsSequence.h"
#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/battlepass/screens/BattlePassVipWidgets.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/CheatInfoPopup.h"
#include "features/debug/screens/DebugMenuServices.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "features/encounters/screens/UnlockableLockPopup.h"
#include "features/energy/screens/EnergyPopup.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/EquipmentWardrobeMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/idols/screens/IdolCraftingSequence.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/GameVictoryOutro.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/rating/screens/RatePopup.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/settings/screens/ConsentPopup.h"
#include "features/settings/screens/GameCenterConnectMenuFlow.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/settings/screens/SignInPopups.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/GoldGiftPopup.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/units/screens/AbilityInventoryPopup.h"
#include "features/units/screens/ConversionPopup.h"
#include "features/units/screens/ConversionPopups.h"
#include "features/units/screens/CreatureUnlockPopup.h"
#include "features/units/screens/FindItemMenu.h"
#include "features/units/screens/InventoryCard.h"
#include "features/units/screens/InventoryMenu.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/QuitPopup.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/lists/UiElementPool.h"
#include "ui/widgets/longpress/LongPressToUnitProfileMenuWidget.h"
#include "ui/widgets/rewards/RewardsNotification.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

void Close(const std::vector<IMenu*>& menus) {
    for (IMenu* menu : menus) {
        menu->Close();
    }
}

void Release(const std::vector<IMenu*>& menus) {
    for (IMenu* menu : menus) {
        menu->Release();
    }
}

void AddOnce(std::vector<IMenu*>& group, IMenu* menu) {
    if (std::ranges::find(group, menu) == group.end()) {
        group.push_back(menu);
    }
}

}  // namespace

MenuSystems::MenuSystems(const MenuSetup& menuSetup, MenuCanvas& menuCanvas, const GameConfig& gameConfig,
                         Settings* settings, RootServices rootServices)
    : menuSetup(menuSetup),
      menuCanvas(menuCanvas),
      services(rootServices),
      menuReference{.userProgression = rootServices.userProgression,
                    .gameConfig = &gameConfig,
                    .universe = rootServices.universe,
                    .menuSetup = &menuSetup,
                    .menuSystems = this,
                    .settings = settings,
                    .soundPlayer = rootServices.soundPlayer,
                    .soundSetup = rootServices.soundSetup,
                    .viewSemaphore = &viewSemaphore},
      modalManager(menuCanvas),
      widgetInstantiator(std::make_unique<WidgetInstantiator>(
          gameConfig, menuSetup, *this, rootServices.universe, rootServices.userProgression,
          rootServices.userProgression != nullptr ? &rootServices.userProgression->userProgressionData : nullptr,
          rootServices.soundPlayer)),
      canvasTransform(*menuCanvas.safeCanvas),
      systemMemoryMb(engine::Memory::SystemMb()),
      gameConfig(gameConfig),
      settings(settings) {
    modalManager.settings = settings;
    modalManager.onModalAdded.Subscribe(this, &MenuSystems::ModalAdded);
    modalManager.onModalRemoved.Subscribe(this, &MenuSystems::ModalRemoved);
    engine::Browser::onNotOpened.Subscribe(this, &MenuSystems::TellBrowserNotOpened);
    UiElementBlueprintPoolContext::poolContainer = menuCanvas.poolSection.Get();
    initializationHelper.Init(*this, menuReference, services.adsManager);
    if (services.gameServices != nullptr) {
        gameCenterConnectMenuFlow =
            std::make_unique<GameCenterConnectMenuFlow>(*this, *services.gameServices, gameConfig);
        if (services.gameServices->googlePlayService) {
            signInPopups = std::make_unique<SignInPopups>(*this, *services.gameServices->googlePlayService);
        }
    }
    DeclareMenus();
}

MenuSystems::~MenuSystems() = default;

void MenuSystems::DeclareMenus() {
    gameHud = &CreateMenu<GameHud>(
        menuSetup.gameHud,
        [this](GameHud& menu) {
            if (services.tweakValues != nullptr && settings != nullptr) {
                menu.Init(*this, *services.tweakValues, *settings, services.userProgression, services.universe,
                          gameConfig);
            }
        },
        true, GentleBattleToRelease);
    gameVictoryOutro = &CreateMenu<GameVictoryOutro>(
        menuSetup.gameVictoryOutro, [this](GameVictoryOutro& menu) { menu.Init(services.soundPlayer); }, true,
        BattleToRelease);
    endGameSwipe = &CreateMenu<EndGameSwipe>(
        menuSetup.endGameSwipe,
        [this](EndGameSwipe& menu) {
            menu.Init(services.soundSetup, services.userProgression, services.soundPlayer, *this, gameConfig,
                      services.universe, menuSetup, settings);
        },
        true, MetaToRelease | GentleBattleToRelease);
    ingameMenu = &CreateMenu<IngameMenu>(
        menuSetup.inGameMenu,
        [this](IngameMenu& menu) { menu.Init(*this, settings, services.userProgression, services.logUploadManager); },
        true, GentleBattleToRelease);
    // Made at once: its Init must reach no menu declared after it.
    worldMenu = &CreateMenu<WorldMenu>(
        menuSetup.worldMenu,
        [this](WorldMenu& menu) { menu.Init(menuReference, services.adsManager, nullptr, services.globalInput); },
        false);
    mainNavigationMenus = &CreateMenu<MainNavigationMenus>(
        menuSetup.mainNavigationMenus,
        [this](MainNavigationMenus& menu) { menu.Init(menuReference, services.gameServices, services.adsManager); },
        false);
    messagePopup = &CreateMenu<MessagePopup>(
        menuSetup.messagePopup, [this](MessagePopup& menu) { menu.Init(*this); }, true,
        MetaToRelease | GentleBattleToRelease);
    notificationView = &CreateMenu<NotificationView>(
        menuSetup.notificationView,
        [this](NotificationView& menu) {
            if (services.buildSettings != nullptr) {
                menu.Init(menuReference, *services.buildSettings);
            }
        },
        false);
    modalManager.SetNotificationView(notificationView->Get());
    postGameMenu = &CreateMenu<PostGameMenu>(
        menuSetup.postGameMenu,
        [this](PostGameMenu& menu) {
            menu.Init(services.universe, gameConfig, services.userProgression, settings, services.soundPlayer,
                      menuSetup, *this);
        },
        true, MiscToClose);
    const auto initPreGameMenu = [this](PreGameMenu& menu) {
        menu.Init(services.universe, gameConfig, services.userProgression, services.gameServices, settings,
                  services.soundPlayer, menuSetup, *this);
    };
    preGameMenu = &CreateMenu<PreGameMenu>(menuSetup.preGameMenu, initPreGameMenu, true, MiscToClose | MetaToRelease);
    levelFailedMenu = &CreateMenu<PreGameMenu>(menuSetup.levelFailedMenu, initPreGameMenu, true,
                                               MetaToRelease | GentleBattleToRelease);
    postGameBackdrop = &CreateMenu<PostGameBackdrop>(
        menuSetup.postGameBackdrop, [this](PostGameBackdrop& menu) { menu.Init(*this); }, true, MetaToRelease);
    delayedRewardPopup = &CreateMenu<DelayedRewardPopup>(
        menuSetup.delayedRewardPopup, [this](DelayedRewardPopup& menu) { menu.Init(*this); }, true);
    navigationPrompt = &CreateMenu<NavigationPrompt>(
        menuSetup.navigationPrompt, [this](NavigationPrompt& menu) { menu.Init(menuReference); }, true,
        GentleBattleToRelease);
    delayedChestPopup = &CreateMenu<DelayedRewardPopup>(
        menuSetup.delayedChestPopup, [this](DelayedRewardPopup& menu) { menu.Init(*this); }, true);
    heroXpCircle = &CreateMenu<PostGameHeroXpCircleSequence>(
        menuSetup.heroXpCircle,
        [this](PostGameHeroXpCircleSequence& menu) { menu.Init(*this, gameConfig, settings, "term:ui/xp"); }, true,
        MetaToRelease);
    if (services.userProgression != nullptr) {
        diskLevelUpMenu = &CreateMenu<DiskLevelUpMenu>(
            menuSetup.diskLevelUpMenu,
            [this](DiskLevelUpMenu& menu) { menu.Init(menuReference, services.gameServices); }, true, MetaToRelease);
        levelUpMenu = &CreateMenu<LevelUpMenu>(
            menuSetup.levelUpMenu, [this](LevelUpMenu& menu) { menu.Init(menuReference, services.gameServices); }, true,
            MetaToRelease);
    }
    if (services.userProgression != nullptr) {
        lootOpeningMenu = &CreateMenu<LootOpeningMenu>(
            menuSetup.lootOpeningMenu,
            [this](LootOpeningMenu& menu) {
                menu.Init(*this, settings, *services.userProgression, gameConfig, menuSetup,
                          services.universe != nullptr ? services.universe->GetUnlocks() : nullptr,
                          services.soundPlayer);
            },
            true, MetaToRelease);
        lootNodePopup = &CreateMenu<LootNodePopup>(
            menuSetup.lootNodePopup,
            [this](LootNodePopup& menu) {
                menu.Init(services.userProgression->userProgressionData, gameConfig, services.universe, *this,
                          menuSetup);
            },
            true, MetaToRelease);
    }
    quitPopup = &CreateMenu<QuitPopup>(
        menuSetup.quitPopup, [this](QuitPopup& menu) { menu.Init(*this, services.gameServices, gameConfig); }, true);
    updateClientPopup = &CreateMenu<UpdateClientPopup>(
        menuSetup.updateClientPopup,
        [this](UpdateClientPopup& menu) { menu.Init(*this, services.activeBuildSettings); }, true);
    if (services.assetBundleDownloader != nullptr) {
        downloadPopup = &CreateMenu<DownloadPopup>(
            menuSetup.downloadPopup,
            [this](DownloadPopup& menu) {
                menu.Init(*this, services.gameEventService, *services.assetBundleDownloader);
            },
            true);
    }
    if (services.gameServices != nullptr && settings != nullptr) {
        connectionStatusWidget = &CreateMenu<ConnectionStatusWidget>(
            menuSetup.connectionStatusWidget,
            [this](ConnectionStatusWidget& menu) { menu.Init(*services.gameServices, *settings); }, false);
    }
    if (services.userProgression != nullptr) {
        topBar = &CreateMenu<TopBar>(menuSetup.topBar, [this](TopBar& menu) { menu.Init(menuReference); }, true);
    }
    if (services.userProgression != nullptr) {
        energyPopup = &CreateMenu<EnergyPopup>(
            menuSetup.energyPopup,
            [this](EnergyPopup& menu) {
                menu.Init(*this, gameConfig, *services.userProgression, services.gameServices, services.soundPlayer,
                          services.universe, menuSetup, settings, services.adsManager);
            },
            true, MiscToClose | MetaToRelease);
        worldCompletedPopup = &CreateMenu<WorldCompletedPopup>(
            menuSetup.worldCompletedPopup,
            [this](WorldCompletedPopup& menu) {
                menu.Init(*this, gameConfig, *services.userProgression, services.soundPlayer, menuSetup);
            },
            true);
        specialOfferPopupLWP = &CreateMenu<SpecialOfferPopup>(
            menuSetup.specialOfferPopupLWP,
            [this](SpecialOfferPopup& menu) {
                menu.Init(*this, menuSetup, services.universe, gameConfig, modalManager, *services.userProgression,
                          settings, services.soundPlayer, services.adsManager);
            },
            true, MiscToClose | MetaToRelease);
        notEnoughGoldPopup = &CreateMenu<NotEnoughGoldPopup>(
            menuSetup.notEnoughGoldPopup,
            [this](NotEnoughGoldPopup& menu) { menu.Init(gameConfig, *services.userProgression, *this); }, true,
            MetaToRelease);
        notEnoughDiamondsPopup = &CreateMenu<NotEnoughDiamondsPopup>(
            menuSetup.notEnoughDiamondsPopup,
            [this](NotEnoughDiamondsPopup& menu) { menu.Init(*this, gameConfig, *services.userProgression); }, true,
            MetaToRelease);
        purchasePopup = &CreateMenu<PurchasePopup>(
            menuSetup.purchasePopup,
            [this](PurchasePopup& menu) {
                menu.Init(*this, *services.userProgression, menuSetup, settings, services.universe, gameConfig,
                          services.soundPlayer, services.adsManager);
            },
            true, MiscToClose | MetaToRelease);
        multiOfferPopup = &CreateMenu<MultiOfferPopup>(
            menuSetup.multiOfferPopup,
            [this](MultiOfferPopup& menu) {
                menu.Init(*services.userProgression, gameConfig, services.universe, *this, menuSetup,
                          services.soundPlayer, settings, services.adsManager, "MultiOfferPopup");
            },
            true, MiscToClose | MetaToRelease);
        multiOfferWidePopup = &CreateMenu<MultiOfferPopup>(
            menuSetup.multiOfferWidePopup,
            [this](MultiOfferPopup& menu) {
                menu.Init(*services.userProgression, gameConfig, services.universe, *this, menuSetup,
                          services.soundPlayer, settings, services.adsManager, "MultiOfferWidePopup");
            },
            true, MiscToClose | MetaToRelease);
        diamondStorePopup = &CreateMenu<MultiOfferPopup>(
            menuSetup.diamondStorePopup,
            [this](MultiOfferPopup& menu) {
                menu.Init(*services.userProgression, gameConfig, services.universe, *this, menuSetup,
                          services.soundPlayer, settings, services.adsManager, "DiamondStorePopup");
            },
            true, MetaToRelease);
        gameModeStorePopup = &CreateMenu<GameModeStorePopup>(
            AssetBundleReference("ui/store/game_mode_store_popup.xml"),
            [this](GameModeStorePopup& menu) {
                Globals* globals = Globals::GetDontCreate();
                menu.Init(*this, *services.userProgression, menuSetup, services.universe, gameConfig, settings,
                          services.soundPlayer, services.adsManager,
                          globals != nullptr ? globals->heroGearManager.Get() : nullptr);
            },
            true, MiscToClose | MetaToRelease);
        unlockableLockPopup = &CreateMenu<UnlockableLockPopup>(
            menuSetup.unlockableLockPopup,
            [this](UnlockableLockPopup& menu) { menu.Init(*this, *services.userProgression, menuSetup); }, true);
        staticConversionPopup = &CreateMenu<StaticConversionPopup>(
            menuSetup.staticConversionPopup,
            [this](StaticConversionPopup& menu) {
                menu.Init(*this, gameConfig, services.userProgression->userProgressionData);
            },
            true);
        if (services.gameServices != nullptr) {
            goldGiftPopup = &CreateMenu<GoldGiftPopup>(
                menuSetup.goldGiftPopup,
                [this](GoldGiftPopup& menu) {
                    menu.Init(*this, *services.gameServices, *services.userProgression, gameConfig);
                },
                true);
        }
        claimDailyRewardPopup = &CreateMenu<ClaimRewardPopup>(
            menuSetup.claimDailyRewardPopup,
            [this](ClaimRewardPopup& menu) {
                menu.Init(*this, menuSetup, *services.userProgression, services.universe, services.soundPlayer,
                          gameConfig);
            },
            true, MetaToRelease);
    }
    settingsMenu = &CreateMenu<SettingsMenu>(
        menuSetup.settingsMenu,
        [this](SettingsMenu& menu) {
            menu.Init(*this, services.activeBuildSettings, services.soundPlayer, services.buildSettings,
                      services.gameServices, settings, services.userProgression, gameConfig, services.logUploadManager,
                      services.consentManager, gameCenterConnectMenuFlow.get());
        },
        true, MiscToClose | MetaToRelease | GentleBattleToRelease);
    if (services.userProgression != nullptr) {
        ratePopup = &CreateMenu<RatePopup>(
            menuSetup.ratePopup,
            [this](RatePopup& menu) {
                menu.Init(*this, services.gameServices, *services.userProgression, gameConfig,
                          services.activeBuildSettings);
            },
            true);
        hcSeedPopup = &CreateMenu<RatePopup>(
            menuSetup.hcSeedPopup,
            [this](RatePopup& menu) {
                menu.Init(*this, services.gameServices, *services.userProgression, gameConfig,
                          services.activeBuildSettings);
            },
            true);
    }
    adsSequence = &CreateMenu<AdsSequence>(
        menuSetup.adsSequence, [this](AdsSequence& menu) { menu.Init(*this, services.soundPlayer, settings); }, true,
        MetaToRelease);
    // The developers' tools exist only in builds that allow cheats, and need the game's services.
    if (services.buildSettings != nullptr && services.buildSettings->allowCheats && services.gameServices != nullptr &&
        services.userProgression != nullptr && services.activeBuildSettings != nullptr &&
        services.debugMenu != nullptr && settings != nullptr) {
        debugSettingsMenu = &CreateMenu<DebugSettingsMenu>(
            AssetBundleReference("ui/debug/debug_settings_menu.xml"),
            [this](DebugSettingsMenu& menu) {
                menu.Init(*this, *services.gameServices, *services.userProgression, *settings, *services.buildSettings,
                          *services.activeBuildSettings, gameConfig, *services.debugMenu);
            },
            true, MetaToRelease);
        playerTemplatesMenu = &CreateMenu<PlayerTemplatesMenu>(
            AssetBundleReference("ui/debug/player_templates_menu.xml"),
            [this](PlayerTemplatesMenu& menu) {
                menu.Init(*this, *services.userProgression, *services.gameServices,
                          services.debugMenu->gameStateSynchronizer, *services.buildSettings);
            },
            true, MetaToRelease);
        bugReportsPopup = &CreateMenu<BugReportPopup>(
            AssetBundleReference("ui/debug/bug_report_popup.xml"),
            [this](BugReportPopup& menu) { menu.Init(*this, *settings); }, true, MetaToRelease);
        debugOverlay = &CreateMenu<DebugOverlay>(
            AssetBundleReference("ui/debug/debug_overlay.xml"),
            [this](DebugOverlay& menu) {
                menu.Init(services.userProgression, *settings, services.activeBuildSettings, *this,
                          services.soundPlayer);
            },
            true);
        cheatInfoPanel = &CreateMenu<CheatInfoPopup>(
            AssetBundleReference("ui/debug/cheat_info_popup.xml"), [this](CheatInfoPopup& menu) { menu.Init(*this); },
            true, MetaToRelease);
    }
    bossEventMenu = &CreateMenu<BossEventMenu>(
        AssetBundleReference("ui/liveevents/boss_event_menu.xml"),
        [this](BossEventMenu& menu) {
            menu.Init(*this, services.universe, &gameConfig, services.userProgression, settings, &menuSetup);
        },
        true, GameModeToClose | MetaToRelease);
    consentPopup = &CreateMenu<ConsentPopup>(
        menuSetup.consentPopup, [this](ConsentPopup& menu) { menu.Init(this); }, true, MetaToRelease);
    longPressToUnitProfileMenuWidget = &CreateMenu<LongPressToUnitProfileMenuWidget>(
        menuSetup.longPressToUnitProfileMenuWidget,
        [this](LongPressToUnitProfileMenuWidget& menu) { menu.Init(*this); }, true);
    simpleItemCard = &CreateMenu<ItemCard>(
        menuSetup.itemCardSimple, [this](ItemCard& card) { InitItemCard(card); }, true,
        MiscToClose | TooltipToClose | MetaToRelease);
    tooltipItemCard = &CreateMenu<ItemCard>(
        menuSetup.itemCardTooltip, [this](ItemCard& card) { InitItemCard(card); }, true,
        MiscToClose | TooltipToClose | MetaToRelease);
    if (services.userProgression != nullptr) {
        unitInfoPopup = &CreateMenu<UnitInfoPopup>(
            menuSetup.unitInfoPopup,
            [this](UnitInfoPopup& menu) {
                menu.Init(*this, menuSetup, gameConfig, services.userProgression->userProgressionData);
            },
            true, MetaToRelease);
    }
    if (services.userProgression != nullptr) {
        inventoryMenu = &CreateMenu<InventoryMenu>(
            menuSetup.inventoryMenu, [this](InventoryMenu& menu) { menu.Init(menuReference); }, true,
            MiscToClose | MetaToRelease);
        inventoryCardPopup = &CreateMenu<InventoryCard>(
            menuSetup.inventoryCard,
            [this](InventoryCard& menu) { menu.Init(menuSetup, services.userProgression->userProgressionData, *this); },
            true, MetaToRelease);
    }
    if (services.userProgression != nullptr) {
        storeMenu = &CreateMenu<StoreMenu>(
            menuSetup.storeMenu2,
            [this](StoreMenu& menu) {
                menu.Init(*this, menuSetup, *services.userProgression, services.universe, gameConfig,
                          services.soundPlayer, services.soundSetup, settings, services.adsManager,
                          std::make_unique<StoreProductsSource>(gameConfig, *services.userProgression, settings),
                          &initializationHelper);
            },
            true, MetaToRelease);
    }
    if (services.userProgression != nullptr) {
        questOverviewMenu = &CreateMenu<QuestOverviewMenu>(
            menuSetup.questOverviewMenu,
            [this](QuestOverviewMenu& menu) { menu.Init(menuReference, services.adsManager); }, true, MetaToRelease);
        battlePassEndedPopup = &CreateMenu<BattlePassClaimPopup>(
            menuSetup.battlePassEndedPopup, [this](BattlePassClaimPopup& menu) { menu.Init(menuReference); }, true,
            MetaToRelease);
        battlePassPurchaseVipPopup = &CreateMenu<BattlePassPurchaseVipProductPopup>(
            menuSetup.battlePassPurchaseVipPopup,
            [this](BattlePassPurchaseVipProductPopup& menu) { menu.Init(menuReference); }, true, MetaToRelease);
        rewardsNotification = &CreateMenu<RewardsNotification>(
            menuSetup.rewardsNotification, [this](RewardsNotification& menu) { menu.Init(menuSetup); }, true);
        questDetailsPopupContainer = &CreateMenu<QuestDetailsPopupContainer>(
            menuSetup.questDetailsPopupContainer,
            [this](QuestDetailsPopupContainer& menu) { menu.Init(menuReference, states.questOverviewMenuState); },
            true);
        dailyLoginBonusPopup = &CreateMenu<DailyLoginBonusPopup>(
            menuSetup.dailyLoginBonusPopup,
            [this](DailyLoginBonusPopup& menu) { menu.Init(menuReference, services.adsManager); }, true,
            MiscToClose | MetaToRelease);
    }
    statDetailsTooltip = &CreateMenu<StatDetailsTooltip>(
        menuSetup.statDetailsTooltip, [this](StatDetailsTooltip& menu) { menu.Init(menuSetup); }, true);
    if (services.userProgression != nullptr) {
        unitProfileMenu = &CreateMenu<UnitProfileMenu>(
            menuSetup.unitProfileMenu,
            [this](UnitProfileMenu& menu) {
                menu.Init(*this, *services.userProgression, gameConfig, menuSetup, settings);
            },
            true, MiscToClose | MetaToRelease);
        creatureUnlockPopup = &CreateMenu<CreatureUnlockPopup>(
            menuSetup.creatureUnlockPopup,
            [this](CreatureUnlockPopup& menu) {
                menu.Init(*this, gameConfig, modalManager, *services.userProgression,
                          services.userProgression->universe);
            },
            true, MiscToClose | MetaToRelease);
        showUpgradeMenu = &CreateMenu<ShowUpgradeMenu>(
            menuSetup.showUpgradeMenu,
            [this](ShowUpgradeMenu& menu) { menu.Init(*this, menuSetup, *services.userProgression); }, true,
            MetaToRelease);
        abilityInventoryPopup = &CreateMenu<AbilityInventoryPopup>(
            menuSetup.abilityInventoryPopup,
            [this](AbilityInventoryPopup& menu) { menu.Init(gameConfig, menuSetup, *services.userProgression, *this); },
            true, MiscToClose | MetaToRelease);
        findItemMenu = &CreateMenu<FindItemMenu>(
            menuSetup.findItemMenu, [this](FindItemMenu& menu) { menu.Init(menuReference); }, true,
            MiscToClose | MetaToRelease);
        spellSlotEquipAndCraftView = &CreateMenu<SpellSlotEquipAndCraftView>(
            menuSetup.spellSlotEquipAndCraftView,
            [this](SpellSlotEquipAndCraftView& menu) {
                menu.Init(*services.userProgression, menuSetup, services.soundPlayer, gameConfig, settings,
                          modalManager, *this);
            },
            true, MiscToClose | MetaToRelease);
        idolPopup = &CreateMenu<IdolPopup>(
            menuSetup.idolPopup, [this](IdolPopup& menu) { menu.Init(menuReference); }, true,
            MiscToClose | MetaToRelease);
        idolCraftingSequence = &CreateMenu<IdolCraftingSequence>(
            menuSetup.idolCraftingSequence,
            [this](IdolCraftingSequence& menu) { menu.Init(*this, menuSetup, gameConfig); }, true, MetaToRelease);
        idolSlotItemEquipAndCraftView = &CreateMenu<IdolSlotEquipAndCraftView>(
            menuSetup.idolSlotItemEquipAndCraftView,
            [this](IdolSlotEquipAndCraftView& menu) {
                menu.Init(*services.userProgression, menuSetup, services.soundPlayer, gameConfig, *this, modalManager);
            },
            true, MiscToClose | MetaToRelease);
        heroSpellMasteryImprovementPopup = &CreateMenu<HeroSpellMasteryImprovementPopup>(
            menuSetup.heroSpellMasteryImprovementPopup,
            [this](HeroSpellMasteryImprovementPopup& menu) { menu.Init(menuReference); }, true,
            MiscToClose | MetaToRelease);
        heroProfileMenu = &CreateMenu<HeroProfileMenu>(
            menuSetup.heroProfileMenu,
            [this](HeroProfileMenu& menu) { menu.Init(menuReference, states.heroProfileMenuState); }, true,
            MetaToRelease);
        equipmentItemsMenu = &CreateMenu<EquipmentItemsMenu>(
            menuSetup.equipmentItemsMenu, [this](EquipmentItemsMenu& menu) { menu.Init(menuReference); }, true,
            MiscToClose | MetaToRelease);
        equipmentWardrobeMenu = &CreateMenu<EquipmentWardrobeMenu>(
            menuSetup.equipmentWardrobeMenu,
            [this](EquipmentWardrobeMenu& menu) { menu.Init(menuReference, states.heroProfileMenuState); }, true,
            MiscToClose | MetaToRelease);
        equipmentSaveWardrobeSlotPopup = &CreateMenu<EquipmentSaveWardrobeSlotPopup>(
            menuSetup.equipmentSaveWardrobeSlotPopup,
            [this](EquipmentSaveWardrobeSlotPopup& menu) { menu.Init(menuReference); }, true,
            MiscToClose | MetaToRelease);
        if (services.universe != nullptr) {
            autoConversionPopup = &CreateMenu<AutoConversionPopup>(
                menuSetup.autoConversionPopup,
                [this](AutoConversionPopup& menu) {
                    menu.Init(*this, menuSetup, *services.userProgression, *services.universe);
                },
                true, MetaToRelease);
        }
        conversionPopup = &CreateMenu<ConversionPopup>(
            menuSetup.conversionPopup,
            [this](ConversionPopup& menu) {
                menu.Init(gameConfig, menuSetup, services.userProgression->userProgressionData, *this);
            },
            true);
        autoTransmutePopup = &CreateMenu<AutoTransmutePopup>(
            menuSetup.autoTransmutePopup, [this](AutoTransmutePopup& menu) { menu.Init(menuSetup, gameConfig); }, true,
            MetaToRelease);
    }
}

void MenuSystems::InitItemCard(ItemCard& card) {
    card.Init(menuReference, true, false);
    Node& node = card.GetNode();
    const Vector3 position = node.LocalPosition();
    node.SetLocalPosition({position.x, position.y, kItemCardDepth});
}

#define GRIX_MENU_GETTER(Type, holder, getter)                               \
    Type* MenuSystems::getter(bool canCreate) {                              \
        return holder != nullptr ? holder->GetOrCreate(canCreate) : nullptr; \
    }
GRIX_DECLARED_MENUS(GRIX_MENU_GETTER)
#undef GRIX_MENU_GETTER

template <class Self>
auto MenuSystems::GroupLists(Self& self) {
    using List = decltype(&self.miscMenusToClose);
    return std::array<std::pair<Groups, List>, 6>{{{MiscToClose, &self.miscMenusToClose},
                                                   {GameModeToClose, &self.gameModeMenusToClose},
                                                   {TooltipToClose, &self.tooltipsToClose},
                                                   {MetaToRelease, &self.metaMenuToRelease},
                                                   {GentleBattleToRelease, &self.gentleBattleMenuToRelease},
                                                   {BattleToRelease, &self.battleMenuToRelease}}};
}

void MenuSystems::FileIntoGroups(IMenu& menu, unsigned groups) {
    for (const auto& [group, list] : GroupLists(*this)) {
        if ((groups & group) != 0) {
            AddOnce(*list, &menu);
        }
    }
}

unsigned MenuSystems::GroupsOf(const IMenu& menu) const {
    unsigned groups = None;
    for (const auto& [group, list] : GroupLists(*this)) {
        if (std::ranges::find(*list, &menu) != list->end()) {
            groups |= group;
        }
    }
    return groups;
}

void MenuSystems::RegisterAsMiscMenuToClose() {
    if (currentInitializeMenu == nullptr) {
        GrixLogger::LogError("RegisterMenuRelease must be called from Menu Init");
        return;
    }
    AddOnce(miscMenusToClose, currentInitializeMenu);
}

std::optional<int> MenuSystems::PurgeLimit() const {
    if (hasReceivedMemoryWarning || (settings != nullptr && settings->IsForceHasReceivedLowMemoryWarning())) {
        return gameConfig.maxNumMenusToKeepAfterMemoryWarning;
    }
    if (systemMemoryMb < gameConfig.storeLowMemoryDeviceThresholdMb ||
        (settings != nullptr && settings->IsForceLowMemoryDevice())) {
        return gameConfig.maxNumMenusToKeepOnLowMemoryDevice;
    }
    return std::nullopt;
}

void MenuSystems::Update() {
    if (const std::optional<int> limit = PurgeLimit()) {
        PurgeLeastRecentlyOpenedMenus(*limit);
    }
    modalManager.Update();
    activeTransitions.Update(engine::Time::Delta());
    StepToastsAsideForLessons();
}

void MenuSystems::StepToastsAsideForLessons() {
    // A lesson points at what it speaks of, often near the top where the toasts stand: the toasts up step aside for
    // it, those queued wait, and both come back once it is over.
    const bool lesson = IsShowingTutorial();
    if (lesson == toastsAsideForLesson) {
        return;
    }
    NotificationView* view = GetNotificationView(false);
    if (view == nullptr) {
        return;
    }
    toastsAsideForLesson = lesson;
    if (lesson) {
        view->Hide(kLessonToastReason);
    } else {
        view->UnHide(kLessonToastReason);
    }
}

int MenuSystems::PurgeLeastRecentlyOpenedMenus(int numMenusToKeep) {
    int released = 0;
    size_t position = 0;
    while (position < lastClosedMenus.size() && std::cmp_greater(lastClosedMenus.size(), numMenusToKeep)) {
        IMenu* menu = lastClosedMenus[position];
        if (ShouldReleaseMenu(*menu)) {
            Node* releasedNode = menu->GetSceneNode();
            menu->Release();
            TestAllocations();
            WorldMenu* shell = GetWorldMenu(false);
            if (shell != nullptr && releasedNode != nullptr) {
                shell->RemovePlayMenu(*releasedNode);
            }
            lastClosedMenus.erase(lastClosedMenus.begin() + static_cast<std::ptrdiff_t>(position));
            ++released;
        } else {
            TestAllocations();
            ++position;
        }
    }
    return released;
}

bool MenuSystems::ShouldReleaseMenu(const IMenu& menu) const {
    const auto contains = [&](const std::vector<IMenu*>& group) {
        return std::ranges::find(group, &menu) != group.end();
    };
    return contains(metaMenuToRelease) || contains(battleMenuToRelease);
}

void MenuSystems::DidReceiveMemoryWarning() {
    hasReceivedMemoryWarning = true;
    const int released = PurgeLeastRecentlyOpenedMenus(gameConfig.maxNumMenusToKeepOnMemoryWarning);
    ReleaseMainNavigationMenusData();
    GrixLogger::AddBreadcrumb(fmt::format("Released {} menus", released));
    GrixLogger::LogWarning("Released {} menus.", released);
    onDidReceiveMemoryWarning();
}

void MenuSystems::TestAllocations() {
    if (MainNavigationMenus* navigation = GetMainNavigationMenus(false); navigation != nullptr && settings != nullptr) {
        navigation->TestAllocations(settings->allocTester);
    }
}

void MenuSystems::ReleaseMainNavigationMenusData() {
    if (MainNavigationMenus* navigation = GetMainNavigationMenus(false)) {
        navigation->ReleaseData();
    }
}

void MenuSystems::CloseAllGameModeScreens() {
    Close(gameModeMenusToClose);
}

void MenuSystems::CloseAllMiscMenus() {
    modalManager.DeleteSnapShot();
    Close(miscMenusToClose);
}

void MenuSystems::CloseAllTooltips() {
    Close(tooltipsToClose);
}

void MenuSystems::ReleaseMetaMenus() {
    Release(metaMenuToRelease);
}

void MenuSystems::ReleaseBattleMenus(bool gently) {
    if (!gently) {
        Release(battleMenuToRelease);
    }
    Release(gentleBattleMenuToRelease);
}

void MenuSystems::ModalAdded(const std::string&, Node* modal, bool) {
    if (modal == nullptr) {
        return;
    }
    for (IMenu* menu : createdMenus) {
        if (menu->GetSceneNode() != modal) {
            continue;
        }
        const auto closed =
            std::ranges::find_if(lastClosedMenus, [&](const IMenu* held) { return held->GetSceneNode() == modal; });
        if (closed != lastClosedMenus.end()) {
            lastClosedMenus.erase(closed);
        }
    }
}

void MenuSystems::ModalRemoved(const std::string&, Node* modal) {
    if (modal == nullptr || modal->IsActiveInHierarchy()) {
        return;
    }
    for (IMenu* menu : createdMenus) {
        if (menu->GetSceneNode() != modal) {
            continue;
        }
        IMenu* closing = nullptr;
        const auto closed =
            std::ranges::find_if(lastClosedMenus, [&](const IMenu* held) { return held->GetSceneNode() == modal; });
        if (closed != lastClosedMenus.end()) {
            closing = *closed;
            lastClosedMenus.erase(closed);
        } else {
            closing =
                *std::ranges::find_if(createdMenus, [&](const IMenu* held) { return held->GetSceneNode() == modal; });
        }
        lastClosedMenus.push_back(closing);
    }
}

void MenuSystems::StartTransition() {
    activeTransitions.AddBlocker(std::string(kTransitionBlocker), kTransitionTimeout);
}

void MenuSystems::EndTransition() {
    activeTransitions.RemoveBlocker(std::string(kTransitionBlocker));
}

bool MenuSystems::IsBlockingGameInput() const {
    return modalManager.IsModalVisible(nullptr, true);
}

bool MenuSystems::CanOpenMenus() const {
    // While a start is on its way, another menu would open over the battle that is about to load.
    const PreGameMenu* preGame = preGameMenu != nullptr ? preGameMenu->Get() : nullptr;
    return preGame == nullptr || !IsMenuOpen(preGame) || !preGame->WaitingForPlay();
}

bool MenuSystems::IsPreGameMenuInitialised() const {
    return preGameMenu != nullptr && preGameMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsPostGameMenuInitialised() const {
    return postGameMenu != nullptr && postGameMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsLevelUpMenuInitialised() const {
    return levelUpMenu != nullptr && levelUpMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsUnitProfileMenuInstantiated() const {
    return unitProfileMenu != nullptr && unitProfileMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsSettingsMenuInitialised() const {
    return settingsMenu != nullptr && settingsMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsPurchasePopupInitialised() const {
    return purchasePopup != nullptr && purchasePopup->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsEnergyPoupInstantiated() const {
    return energyPopup != nullptr && energyPopup->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsInMenus() {
    WorldMenu* shell = GetWorldMenu(false);
    MainNavigationMenus* navigation = GetMainNavigationMenus(false);
    if (shell == nullptr || navigation == nullptr) {
        return true;
    }
    return shell->GetCurrentScreen() != WorldMenuScreen::Play ||
           navigation->GetPlayAreaDisplayMode() != GameModesMenuDisplayMode::CampaignOverlay || !shell->IsMenuOnTop();
}

bool MenuSystems::IsNavigationPromptOpen() {
    return IsMenuOpen(GetNavigationPrompt(false));
}

bool MenuSystems::IsMenuOpen(const AModal* menu) {
    return menu != nullptr && !menu->IsDestroyed() && menu->GetNode().IsActiveInHierarchy() && menu->IsOpen(false);
}

}  // namespace grix
