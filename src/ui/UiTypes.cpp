#include "ui/UiTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/ads/screens/AdAttemptWidget.h"
#include "features/ads/screens/AdsSequence.h"
#include "features/battlepass/screens/BattlePassScreenTypes.h"
#include "features/bounties/screens/BountyPortrait.h"
#include "features/debug/screens/DebugScreenTypes.h"
#include "features/encounters/screens/EncounterView.h"
#include "features/encounters/screens/LocationIcon.h"
#include "features/encounters/screens/UnlockableLockLocation.h"
#include "features/encounters/screens/UnlockableLockPopup.h"
#include "features/energy/screens/EnergyBar.h"
#include "features/energy/screens/EnergyPopup.h"
#include "features/ftue/screens/FtueTypes.h"
#include "features/gamemodes/screens/GameModesTypes.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/EquipmentSlotsView.h"
#include "features/hero/screens/EquipmentWardrobeMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/hero/screens/HeroSpellAttunementXpBar.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "features/hero/screens/HeroSpellbookItem.h"
#include "features/hero/screens/HeroXpCircle.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/hero/screens/TabbedItemListView.h"
#include "features/hero/screens/avatar/HeroAvatarTypes.h"
#include "features/idols/screens/IdolCraftingSequence.h"
#include "features/idols/screens/IdolElement.h"
#include "features/idols/screens/IdolEquipWidget.h"
#include "features/idols/screens/IdolModels.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolRestrictions.h"
#include "features/idols/screens/IdolSelection.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/idols/screens/IdolSubHeader.h"
#include "features/idols/screens/IdolsMenu.h"
#include "features/liveevents/screens/LiveEventsScreenTypes.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/GameVictoryOutro.h"
#include "features/postgame/screens/ItemInfo.h"
#include "features/postgame/screens/LevelLootEffectSetup.h"
#include "features/postgame/screens/LevelProgressElement.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/postgame/screens/LootDrop.h"
#include "features/postgame/screens/LootItemsSize.h"
#include "features/postgame/screens/LootNodeContentView.h"
#include "features/postgame/screens/LootNodeElement.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "features/postgame/screens/LootOpeningChestBoostView.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/postgame/screens/LootSequenceItemProgressCounter.h"
#include "features/postgame/screens/LootSummary.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameHeroSpellWidget.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "features/postgame/screens/PostGameLeaderboardWidget.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "features/postgame/screens/PostGamePresenter.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/postgame/screens/RewardItemList.h"
#include "features/postgame/screens/SpawnItemSequence.h"
#include "features/postgame/screens/SpawnItemsSequence.h"
#include "features/pregame/screens/PreGameLineupHeader.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/PreGameTypes.h"
#include "features/pregame/screens/ResetCooldownPopup.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/pvp/screens/PvpMenuSetup.h"
#include "features/quests/screens/QuestScreenTypes.h"
#include "features/rating/screens/RatePopup.h"
#include "features/schedules/screens/ScheduleScreenTypes.h"
#include "features/settings/screens/AttPreConsentPopup.h"
#include "features/settings/screens/ConsentPopup.h"
#include "features/settings/screens/KtfcPopup.h"
#include "features/settings/screens/RefundInfo.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/settings/screens/SettingsMenuDownloadSection.h"
#include "features/settings/screens/UpdatedTerms.h"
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
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/AbilityInventoryPopup.h"
#include "features/units/screens/CollectionLockMenuSetup.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "features/units/screens/ConversionPopup.h"
#include "features/units/screens/ConversionPopups.h"
#include "features/units/screens/CreatureAbilityBuffGroup.h"
#include "features/units/screens/CreatureGemSetup.h"
#include "features/units/screens/CreaturePage.h"
#include "features/units/screens/CreatureUnlockPopup.h"
#include "features/units/screens/DustInventory.h"
#include "features/units/screens/ElevationPopup.h"
#include "features/units/screens/EligibleCreaturesList.h"
#include "features/units/screens/FindItemMenu.h"
#include "features/units/screens/FindItemSection.h"
#include "features/units/screens/InventoryCard.h"
#include "features/units/screens/InventoryItemSection.h"
#include "features/units/screens/InventoryMenu.h"
#include "features/units/screens/UnitAbilityProgress.h"
#include "features/units/screens/UnitAttributeMenuSetup.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitCardBasePlate.h"
#include "features/units/screens/UnitCardBg.h"
#include "features/units/screens/UnitCardCollectionContainer.h"
#include "features/units/screens/UnitCardDiscoverable.h"
#include "features/units/screens/UnitCardDlcEffect.h"
#include "features/units/screens/UnitCardExhaustOverlay.h"
#include "features/units/screens/UnitCardLock.h"
#include "features/units/screens/UnitDiscoveryInfo.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileElevationGroup.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProfileMenuRankUpSection.h"
#include "features/units/screens/UnitProfileMenuSetup.h"
#include "features/units/screens/UnitViewChanging.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmap/screens/WorldMapTypes.h"
#include "features/worldmenu/screens/WorldMapLocationPointer.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "ui/bundles/AssetBundleBlueprintReferenceInstantiator.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/collection/AbilityIconHolder.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/StatWidgets.h"
#include "ui/collection/UnitHeader.h"
#include "ui/collection/UnitIcon.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/collection/UnitStatsPanel.h"
#include "ui/framework/DynamicallyLoadedContent.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuColorSetup.h"
#include "ui/framework/MenuLinkPanel.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/OptionPopupMenu.h"
#include "ui/framework/QuitPopup.h"
#include "ui/framework/StandaloneMessagePopup.h"
#include "ui/framework/composer/UiComposerLocators.h"
#include "ui/input/MenuInputBlocker.h"
#include "ui/input/Touchable.h"
#include "ui/widgets/ParticleSystemScaler.h"
#include "ui/widgets/WidgetTypes.h"
#include "ui/widgets/units/FilteredUnitView.h"

namespace grix {

void RegisterUiTypes() {
    engine::RegisterComponents<MainNavigationMenus, MenuCanvas, ModalComponent, MessagePopup, QuitPopup,
                               NotificationView, NotificationElement, MenuInputBlocker, Touchable, OptionPopupMenu,
                               StandaloneMessagePopup, MockedNativeAttPopup, ParticleSystemScaler,
                               AssetBundleBlueprintReferenceInstantiator, AssertComponent, DynamicallyLoadedContentView,
                               BountyPortrait, GameVictoryOutro, EnergyBar, HeroXpCircle, LootDrop, EndGameSwipe,
                               PostGameBackdrop, PostGameLeaderboardWidget, PostGameMenu, PostGamePresenter,
                               PostGameSharedContent, PreGameMenu, RewardItemList, LootSummary>();
    engine::RegisterComponents<WorldMenu, WorldMapLocationPointer, MenuLinkPanel>();
    engine::RegisterComponents<EnergyPopup, WorldCompletedPopup, EncounterView, LocationIcon, UnlockableLockPopup,
                               UnlockableLockLocation>();
    engine::RegisterComponents<NotEnoughGoldPopup, NotEnoughDiamondsPopup, PurchaseStatusView, StoreSection,
                               StoreSpecialOffer>();
    engine::RegisterComponents<ChestContainer, ChestBoost, ClaimRewardPopup, MultiOfferPopup, MultiStoreSection,
                               StoreFreeChest, BoosterOverviewButton>();
    engine::RegisterComponents<GameModeStoreCoinInventory, StaticConversionPopup, StoreConversionCurrencySection,
                               ValueSticker, ItemCostButton, GoldGiftPopup>();
    engine::RegisterComponents<PurchasePopup, ChestDetailsPopupHolder, ChestDetailsPopup, ChestDetailsElement,
                               ChestContentView, ChestRarityContentElement>();
    engine::RegisterComponents<SettingsMenu, SettingsMenuDownloadSection, ConsentPopup, KtfcPopup, UpdatedTerms,
                               AttPreConsentPopup>();
    engine::RegisterComponents<RatePopup, AdsSequence, AdAttemptWidget, RefundInfo>();
    engine::RegisterComponents<StoreMenu, StoreGameModeStoreLink, StoreRecipeElement, GameModeStoreButton,
                               GameModeStorePopup>();
    engine::RegisterComponents<StoreElement, PanelGroupLayout, SubscriptionElement, DebugInspectOffer>();
    engine::RegisterComponents<ChestMultiPurchase, MultiPurchaseChestContainer, ChestMultiPurchaseChestEventReceiver,
                               ChestMultiPurchaseTester, ChestMultiPurchaseTransitionTester>();
    engine::RegisterComponents<SpecialOfferPopup, SpecialOfferButtons, OfferItemsSection, OfferItemsSectionSimple,
                               SpecialOfferDraftChestWidget, StoreSpecialOfferPlaceholder>();
    engine::RegisterComponents<SpecialOfferLayoutTemplate, SpecialOfferLayoutTemplateModifier, GmsSpecialOfferPanel>();
    engine::RegisterComponents<UnitHeader, UnitIcon, UnitInMenu, UnitInfoPopup, StatDetailsTooltip, StatListElement,
                               StatShowSequence, StatsText, StatueHolder, StatOverviewWidget, UnitStatsPanel>();
    engine::RegisterComponents<LevelUpMenu, LevelUpUnlock, LevelProgressElement>();
    engine::RegisterComponents<DelayedRewardPopup, NavigationPrompt, DiskLevelUpMenu, PostGameHeroXpCircleSequence,
                               PostGameHeroSpellWidget>();
    engine::RegisterComponents<
        UnitProfileMenu, AbilityCard2, AbilityLevelElement, AbilityElevateRow, AbilityLevelDescription,
        AbilityRankDescription, ElevationPopup, UnitProfileElevationGroup, UnitAbilityProgress, AbilityIconHolder,
        UnitProfileMenuRankUpSection, UnitProfileMenuRankUpEffect, UnitSeasonalInfo, UnitSummoningSequence,
        UnitRankUpSequence, ShowUpgradeMenu, DustInventory, AbilityInventoryPopup, EligibleCreatureElement,
        EligibleCreaturesList, UnitViewChanging, AutoConversionElement, AutoConversionPopup, AutoTransmutePopup,
        ConversionPopup, ConversionPopupUnitProfile>();
    engine::RegisterComponents<CollectionMenu, CreaturePage, CreatureUnlockPopup, CreatureAbilityBuffGroup,
                               UnitCardDlcEffect>();
    engine::RegisterComponents<InventoryMenu, ToInventoryButton, InventoryItemSection, InventoryItemElement,
                               InventoryItemElementContainer, InventoryCard>();
    engine::RegisterComponents<PreGameMenuUnitSelector, UnitSelectMenu, UnitSlot, UnitCard, FilteredUnitView,
                               PreGameLineupHeader, PregameSelectHeroSpellButtons, SelectHeroSpellButton,
                               ResetCooldownPopup>();
    engine::RegisterComponents<SpellSlotEquipAndCraftView, HeroSpellbookItem, TabbedItemListView>();
    engine::RegisterComponents<
        IdolPopup, IdolInfoPanel, IdolEquipWidget, IdolDismantleWidget, IdolEquipWidgetButtonWithConfirm, IdolElement,
        IdolElementContainer, IdolSubHeader, IdolModelWithRank, IdolModel, IdolModelRandom, IdolMoldModel,
        IdolRarityLut, IdolSlotEquipAndCraftView, IdolCraftingSequence, IdolsMenu, IdolSelection, IdolRestrictions>();
    engine::RegisterComponents<
        HeroProfileMenu, HeroSpellAttunementXpBar, EquipmentView, EquipmentHolder, EquipmentIcon,
        EquipmentCategoryLevelIcon, EquipmentItemsMenu, EquipmentPaletteWidget, EquipmentEditItemColorElement,
        EquipmentSelectionElement, EquipmentSelectionElementContainer, EquipmentWardrobeMenu,
        EquipmentSaveWardrobeSlotPopup, EquipmentSetHolder, CraftWidget, HeroSpellMasteryImprovementPopup,
        HeroSpellMasteryImprovementPanel, HeroSpellMasteryImprovementTop, HeroSpellCrafting,
        HeroSpellMasteryStatsComparisonTable, HeroSpellMasteryStatsComparisonTableRow>();
    engine::RegisterComponents<LootOpeningMenu, LootOpeningChestBoostView, ItemInfo, LootSequenceItemProgressCounter,
                               SpawnItemsSequence, SpawnItemSequence>();
    engine::RegisterComponents<LootNodePopup, LootNodePopupSelector, LootNodeElement, LootChestView,
                               LootNodeContentView>();
    engine::RegisterComponents<UnitCardExhaustOverlay, UnitCardBasePlate, CollectionStatusWidget, UnitCardBg,
                               UnitCardBgUnfilled, UnitCardCollectionContainer, UnitCardLock, UnitCardDiscoverable,
                               UnitDiscoveryInfo, FindItemMenu, FindItemSection, FindItemLocation>();
    engine::RegisterComponents<UiComposerComponent, UiComposerLocatorComponent>();
    engine::RegisterDataAssets<BoostedRewardSetup, StoreSetup>();
    engine::RegisterDataAssets<AssetBundleBlueprintReferences, AssetBundleReferences, CreatureGemSetup, MenuColorSetup,
                               MenuSetup, PvpMenuSetup, LevelLootEffectSetup, UnitAttributeMenuSetup, PostGameMenuSetup,
                               CollectionLockMenuSetup, LootOpeningMenuSetup, LootItemsSize, UnitProfileMenuSetup,
                               CollectionStatusWidgetSetup>();
    RegisterWidgetTypes();
    RegisterWorldMapTypes();
    RegisterGameModesTypes();
    RegisterPreGameTypes();
    RegisterFtueTypes();
    RegisterHeroAvatarTypes();
    RegisterQuestScreenTypes();
    RegisterBattlePassScreenTypes();
    RegisterLiveEventsScreenTypes();
    RegisterScheduleScreenTypes();
    RegisterDebugScreenTypes();
}

}  // namespace grix
