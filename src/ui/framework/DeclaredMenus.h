#pragma once

/// Every menu that the registry declares: its screen class, its holder and its getter. Adding a screen is one line here
/// and its declaration in its feature's own Declare…Menus; the registry's header needs no screen's header.
///
/// The getter takes `canCreate`: true makes the menu on first use, false answers only a menu that exists.
#define GRIX_DECLARED_MENUS(MENU)                                                                                 \
    MENU(GameHud, gameHud, GetGameHud)                                                                            \
    MENU(GameVictoryOutro, gameVictoryOutro, GetGameVictoryOutro)                                                 \
    MENU(IngameMenu, ingameMenu, GetIngameMenu)                                                                   \
    MENU(WorldMenu, worldMenu, GetWorldMenu)                                                                      \
    MENU(StoreMenu, storeMenu, GetStoreMenu)                                                                      \
    MENU(QuestOverviewMenu, questOverviewMenu, GetQuestOverviewMenu)                                              \
    MENU(BattlePassClaimPopup, battlePassEndedPopup, GetBattlePassClaimPopup)                                     \
    MENU(BattlePassPurchaseVipProductPopup, battlePassPurchaseVipPopup, GetBattlePassPurchaseVipPopup)            \
    MENU(RewardsNotification, rewardsNotification, GetRewardsNotification)                                        \
    MENU(QuestDetailsPopupContainer, questDetailsPopupContainer, GetQuestDetailsPopup)                            \
    MENU(DailyLoginBonusPopup, dailyLoginBonusPopup, GetDailyLoginBonusPopup)                                     \
    MENU(MainNavigationMenus, mainNavigationMenus, GetMainNavigationMenus)                                        \
    MENU(EndGameSwipe, endGameSwipe, GetEndGameSwipe)                                                             \
    MENU(MessagePopup, messagePopup, GetMessagePopup)                                                             \
    MENU(PostGameMenu, postGameMenu, GetPostGameMenu)                                                             \
    MENU(PostGameBackdrop, postGameBackdrop, GetPostGameBackdrop)                                                 \
    MENU(LevelUpMenu, levelUpMenu, GetLevelUpMenu)                                                                \
    MENU(DelayedRewardPopup, delayedRewardPopup, GetDelayedRewardPopup)                                           \
    MENU(NavigationPrompt, navigationPrompt, GetNavigationPrompt)                                                 \
    MENU(DelayedRewardPopup, delayedChestPopup, GetDelayedChestPopup)                                             \
    MENU(LootOpeningMenu, lootOpeningMenu, GetLootOpeningMenu)                                                    \
    MENU(LootNodePopup, lootNodePopup, GetLootNodePopup)                                                          \
    MENU(PostGameHeroXpCircleSequence, heroXpCircle, GetPostGameHeroXpCircleSequence)                             \
    MENU(DiskLevelUpMenu, diskLevelUpMenu, GetDiskLevelUpMenu)                                                    \
    MENU(PreGameMenu, preGameMenu, GetPreGameMenu)                                                                \
    MENU(PreGameMenu, levelFailedMenu, GetLevelFailedMenu)                                                        \
    MENU(NotificationView, notificationView, GetNotificationView)                                                 \
    MENU(QuitPopup, quitPopup, GetQuitPopup)                                                                      \
    MENU(UpdateClientPopup, updateClientPopup, GetUpdateClientPopup)                                              \
    MENU(DownloadPopup, downloadPopup, GetDownloadPopup)                                                          \
    MENU(TopBar, topBar, GetTopBar)                                                                               \
    MENU(ItemCard, simpleItemCard, GetItemCardPopupSimple)                                                        \
    MENU(ItemCard, tooltipItemCard, GetTooltipItemCard)                                                           \
    MENU(UnitInfoPopup, unitInfoPopup, GetUnitInfoPopup)                                                          \
    MENU(StatDetailsTooltip, statDetailsTooltip, GetStatDetailsTooltip)                                           \
    MENU(UnitProfileMenu, unitProfileMenu, GetUnitProfileMenu)                                                    \
    MENU(CreatureUnlockPopup, creatureUnlockPopup, GetCreatureUnlockPopup)                                        \
    MENU(InventoryMenu, inventoryMenu, GetInventoryMenu)                                                          \
    MENU(InventoryCard, inventoryCardPopup, GetInventoryCardPopup)                                                \
    MENU(ShowUpgradeMenu, showUpgradeMenu, GetShowUpgradeMenu)                                                    \
    MENU(AbilityInventoryPopup, abilityInventoryPopup, GetAbilityInventoryPopup)                                  \
    MENU(FindItemMenu, findItemMenu, GetFindItemMenu)                                                             \
    MENU(SpellSlotEquipAndCraftView, spellSlotEquipAndCraftView, GetSpellSlotEquipAndCraftView)                   \
    MENU(IdolPopup, idolPopup, GetIdolPopup)                                                                      \
    MENU(IdolCraftingSequence, idolCraftingSequence, GetIdolCraftingSequence)                                     \
    MENU(IdolSlotEquipAndCraftView, idolSlotItemEquipAndCraftView, GetIdolSlotEquipAndCraftView)                  \
    MENU(HeroSpellMasteryImprovementPopup, heroSpellMasteryImprovementPopup, GetHeroSpellMasterImprovementPopup)  \
    MENU(HeroProfileMenu, heroProfileMenu, GetHeroProfileMenu)                                                    \
    MENU(EquipmentItemsMenu, equipmentItemsMenu, GetEquipmentItemsMenu)                                           \
    MENU(EquipmentWardrobeMenu, equipmentWardrobeMenu, GetEquipmentWardrobeMenu)                                  \
    MENU(EquipmentSaveWardrobeSlotPopup, equipmentSaveWardrobeSlotPopup, GetEquipmentSaveWardrobeSlotPopup)       \
    MENU(AutoConversionPopup, autoConversionPopup, GetAutoConversionPopup)                                        \
    MENU(AutoTransmutePopup, autoTransmutePopup, GetAutoTransmutePopup)                                           \
    MENU(ConversionPopup, conversionPopup, GetConversionPopup)                                                    \
    MENU(ConnectionStatusWidget, connectionStatusWidget, GetConnectionStatusWidget)                               \
    MENU(LongPressToUnitProfileMenuWidget, longPressToUnitProfileMenuWidget, GetLongPressToUnitProfileMenuWidget) \
    MENU(EnergyPopup, energyPopup, GetEnergyPopup)                                                                \
    MENU(WorldCompletedPopup, worldCompletedPopup, GetWorldCompletedPopup)                                        \
    MENU(SpecialOfferPopup, specialOfferPopupLWP, GetSpecialOfferPopup)                                           \
    MENU(NotEnoughGoldPopup, notEnoughGoldPopup, GetNotEnoughGoldPopup)                                           \
    MENU(NotEnoughDiamondsPopup, notEnoughDiamondsPopup, GetNotEnoughDiamondsPopup)                               \
    MENU(PurchasePopup, purchasePopup, GetPurchasePopup)                                                          \
    MENU(ClaimRewardPopup, claimDailyRewardPopup, GetClaimDailyRewardPopup)                                       \
    MENU(MultiOfferPopup, multiOfferPopup, GetMultiOfferPopup)                                                    \
    MENU(MultiOfferPopup, multiOfferWidePopup, GetMultiOfferWidePopup)                                            \
    MENU(MultiOfferPopup, diamondStorePopup, GetDiamondStorePopup)                                                \
    MENU(GameModeStorePopup, gameModeStorePopup, GetGameModeStorePopup)                                           \
    MENU(UnlockableLockPopup, unlockableLockPopup, GetUnlockableLockPopup)                                        \
    MENU(StaticConversionPopup, staticConversionPopup, GetStaticConversionPopup)                                  \
    MENU(GoldGiftPopup, goldGiftPopup, GetGoldGiftPopup)                                                          \
    MENU(SettingsMenu, settingsMenu, GetSettingsMenu)                                                             \
    MENU(ConsentPopup, consentPopup, GetConsentPopup)                                                             \
    MENU(RatePopup, ratePopup, GetRatePopup)                                                                      \
    MENU(RatePopup, hcSeedPopup, GetHcSeedPopup)                                                                  \
    MENU(AdsSequence, adsSequence, GetAdsSequence)                                                                \
    MENU(DebugSettingsMenu, debugSettingsMenu, GetDebugSettingsMenu)                                              \
    MENU(PlayerTemplatesMenu, playerTemplatesMenu, GetPlayerTemplatesMenu)                                        \
    MENU(BugReportPopup, bugReportsPopup, GetBugReportsPopup)                                                     \
    MENU(DebugOverlay, debugOverlay, GetDebugOverlay)                                                             \
    MENU(CheatInfoPopup, cheatInfoPanel, GetCheatInfoPanel)                                                       \
    MENU(BossEventMenu, bossEventMenu, GetBossEventMenu)
