#pragma once

/// Every menu of the registry's table, in the order of its declaration, which is the first sibling order of the menus
/// under the canvas: its screen class, its holder, its accessor and the accessor's kind. A `Getter` takes `canCreate`
/// (true makes the menu on first use, false answers only a menu that exists); a `Property` always makes it; a `Holder`
/// has no accessor of its own, and its users work on the holder (`MenuOf(menus.holder, canCreate)`, `IsOpen`,
/// `Close`), the accessor column repeating the holder's name. The header includes no screen's header: each feature
/// declares its holders in its own Declare…Menus.
///
/// A screen that no other feature reaches by a holder needs no line here: its feature declares it by its class alone
/// (`MenuSystems::CreateMenu`) and reaches it with `MenuSystems::GetMenu<T>`.
#define GRIX_DECLARED_MENUS(MENU)                                                                                   \
    MENU(GameHud, gameHud, GetGameHud, Getter)                                                                      \
    MENU(GameVictoryOutro, gameVictoryOutro, GetGameVictoryOutro, Getter)                                           \
    MENU(IngameMenu, ingameMenu, GetIngameMenu, Getter)                                                             \
    MENU(WorldMenu, worldMenu, WorldMenu, Property)                                                                 \
    MENU(TopBar, topBar, TopBar, Property)                                                                          \
    MENU(PostGameBackdrop, postGameBackdrop, GetPostGameBackdrop, Getter)                                           \
    MENU(PostGameHeroXpCircleSequence, heroXpCircle, GetPostGameHeroXpCircleSequence, Getter)                       \
    MENU(ReplayMenu, replayMenu, GetReplayMenu, Getter)                                                             \
    MENU(LootOpeningMenu, lootOpeningMenu, GetLootOpeningMenu, Getter)                                              \
    MENU(NavigationPrompt, navigationPrompt, GetNavigationPrompt, Getter)                                           \
    MENU(PostGameMenu, postGameMenu, GetPostGameMenu, Getter)                                                       \
    MENU(LevelUpMenu, levelUpMenu, GetLevelUpMenu, Getter)                                                          \
    MENU(EndGameSwipe, endGameSwipe, GetEndGameSwipe, Getter)                                                       \
    MENU(PreGameMenu, preGameMenu, GetPreGameMenu, Getter)                                                          \
    MENU(PreGameMenu, levelFailedMenu, GetLevelFailedMenu, Getter)                                                  \
    MENU(ReferralProgramMenu, referralProgramMenu, GetReferralProgramMenu, Getter)                                  \
    MENU(ReferralCTAPopup, referralCTAPopup, GetReferralCTAPopup, Getter)                                           \
    MENU(ReferralRewardPopup, referralRewardPopup, GetReferralRewardPopup, Getter)                                  \
    MENU(InfoTutorialPopup, infoTutorialPopup, GetInfoTutorialPopup, Getter)                                        \
    MENU(BountyMenu2, bountyMenu2, GetBountyMenu, Getter)                                                           \
    MENU(TierUpPopup, bountySetCompletePopup, GetBountySetCompletePopup, Getter)                                    \
    MENU(PvpMenu, pvpMenu, GetPvpMenu, Getter)                                                                      \
    MENU(CrusadeMenu, crusadeMenu, GetCrusadeMenu, Getter)                                                          \
    MENU(CrusadeWheelPopup, crusadeWheelPopup, GetCrusadeWheelPopup, Getter)                                        \
    MENU(CrusadeRewardPopup, crusadeRewardPopup, GetCrusadeRewardPopup, Getter)                                     \
    MENU(UnitProfileMenu, unitProfileMenu, GetUnitProfileMenu, Getter)                                              \
    MENU(MainNavigationMenus, mainNavigationMenus, MainNavigationMenus, Property)                                   \
    MENU(SettingsMenu, settingsMenu, GetSettingsMenu, Getter)                                                       \
    MENU(DebugSettingsMenu, debugSettingsMenu, GetDebugSettingsMenu, Getter)                                        \
    MENU(BugReportPopup, bugReportMenu, GetBugReportsPopup, Getter)                                                 \
    MENU(PlayerProfileMenu, playerProfileMenu, GetPlayerProfileMenu, Getter)                                        \
    MENU(ItemCard, itemCardPopupSimple, GetItemCardPopupSimple, Getter)                                             \
    MENU(ItemCard, itemCardPopupTooltip, GetItemCardPopupTooltip, Getter)                                           \
    MENU(InventoryCard, inventoryCardPopup, GetInventoryCardPopup, Getter)                                          \
    MENU(PlayerTemplatesMenu, playerTemplatesMenu, GetPlayerTemplatesMenu, Getter)                                  \
    MENU(PublicReplaysMenu, publicReplaysMenu, GetPublicReplaysMenu, Getter)                                        \
    MENU(MessagePopup, messagePopup, GetMessagePopup, Getter)                                                       \
    MENU(EditProfilePopup, changeNamePopup, GetEditProfilePopup, Getter)                                            \
    MENU(PurchasePopup, purchasePopup, GetPurchasePopup, Getter)                                                    \
    MENU(ConnectionStatusWidget, connectionStatusWidget, ConnectionStatusWidget, Property)                          \
    MENU(NotificationView, notificationView, NotificationView, Property)                                            \
    MENU(FindItemMenu, findItemMenu, GetFindItemMenu, Getter)                                                       \
    MENU(TierUpPopup, pvpTierUpPopup, GetPvpTierUpPopup, Getter)                                                    \
    MENU(PvpSeasonResetPopup, pvpSeasonResetPopup, GetPvpSeasonResetPopup, Getter)                                  \
    MENU(GameModeStorePopup, gameModeStorePopup, gameModeStorePopup, Holder)                                        \
    MENU(ShowUpgradeMenu, showUpgradeMenu, GetShowUpgradeMenu, Getter)                                              \
    MENU(GuildInfoSlideUp, guildInfoSlideUp, GetGuildInfoSlideUp, Getter)                                           \
    MENU(GuildChatSlideUp, guildChatSlideUp, GetGuildChatSlideUp, Getter)                                           \
    MENU(GuildChallengeChatSlideUp, guildChallengeChatSlideUp, GetGuildChallengeChatSlideUp, Getter)                \
    MENU(EnergyPopup, energyPopup, GetEnergyPopup, Getter)                                                          \
    MENU(TreasureCavesMenu, treasureCavesMenu, GetTreasureCavesMenu, Getter)                                        \
    MENU(TreasureCavesTierUpPopup, treasureCavesHarvestCompletePopup, GetTreasureCavesHarvestCompletePopup, Getter) \
    MENU(TreasureCavesSimulatePopup, treasureCavesSimulatePopup, GetTreasureCavesSimulatePopup, Getter)             \
    MENU(DelayedRewardPopup, delayedRewardPopup, GetDelayedRewardPopup, Getter)                                     \
    MENU(DelayedRewardPopup, delayedChestPopup, GetDelayedChestPopup, Getter)                                       \
    MENU(WorldCompletedPopup, worldCompletedPopup, GetWorldCompletedPopup, Getter)                                  \
    MENU(SpecialOfferPopup, specialOfferPopupLWP, GetSpecialOfferPopup, Getter)                                     \
    MENU(QuitPopup, quitPopup, GetQuitPopup, Getter)                                                                \
    MENU(RatePopup, ratePopup, GetRatePopup, Getter)                                                                \
    MENU(RatePopup, hcSeedPopup, GetHcSeedPopup, Getter)                                                            \
    MENU(NotEnoughDiamondsPopup, notEnoughDiamondsPopup, GetNotEnoughDiamondsPopup, Getter)                         \
    MENU(NotEnoughGoldPopup, notEnoughGoldPopup, GetNotEnoughGoldPopup, Getter)                                     \
    MENU(BossEventMenu, bossEventMenu, GetBossEventMenu, Getter)                                                    \
    MENU(GuildRaidMenu, guildRaidMenu, GetGuildRaidMenu, Getter)                                                    \
    MENU(UpdateClientPopup, updateClientPopup, GetUpdateClientPopup, Getter)                                        \
    MENU(GuildBossSeasonResetPopup, guildBossSeasonResetPopup, GetGuildBossSeasonResetPopup, Getter)                \
    MENU(UnitDraftMenu, unitDraftMenu, GetUnitDraftMenu, Getter)                                                    \
    MENU(TierUpPopup, guildBossDefeatedPopup, GetGuildBossDefeatedPopup, Getter)                                    \
    MENU(GuildBossPlayerBuffsPopup, guildBossPlayerBuffsPopup, GetGuildBossPlayerBuffsPopup, Getter)                \
    MENU(IdolPopup, idolPopup, GetIdolPopup, Getter)                                                                \
    MENU(IdolCraftingSequence, idolCraftingSequence, GetIdolCraftingSequence, Getter)                               \
    MENU(TreasureCavesLiveMenu, treasureCavesLiveMenu, GetTreasureCavesLiveMenu, Getter)                            \
    MENU(BuffListPopup, emberCavesBuffsPopup, GetEmberCavesBuffsPopup, Getter)                                      \
    MENU(BuffListPopup, pvpBuffsPopup, GetPvpBuffsPopup, Getter)                                                    \
    MENU(PvpTrophyLeaderboardMenu, pvpHallOfFamePopup, GetPvpHallOffFamePopup, Getter)                              \
    MENU(GoldGiftPopup, goldGiftPopup, GetGoldGiftPopup, Getter)                                                    \
    MENU(DownloadPopup, downloadPopup, GetDownloadPopup, Getter)                                                    \
    MENU(AbilityInventoryPopup, abilityInventoryPopup, GetAbilityInventoryPopup, Getter)                            \
    MENU(ConversionPopup, conversionPopup, GetConversionPopup, Getter)                                              \
    MENU(StaticConversionPopup, staticConversionPopup, GetStaticConversionPopup, Getter)                            \
    MENU(CountryPickerPopup, countryPickerPopup, CountryPickerPopup, Property)                                      \
    MENU(PvpTournamentMenu, pvpTournamentMenu, GetPvpTournamentMenu, Getter)                                        \
    MENU(PvpTournamentRewardsPopup, pvpTournamentRewardsPopup, GetPvpTournamentRewardsPopup, Getter)                \
    MENU(PvpTournamentRewardsPopup, pvpTournamentRewardsScrollablePopup, GetPvpTournamentRewardsScrollablePopup,    \
         Getter)                                                                                                    \
    MENU(TierUpPopup, pvpTournamentTierUpPopup, PvpTournamentTierUpPopup, Property)                                 \
    MENU(ClaimRewardPopup, claimDailyRewardPopup, GetClaimDailyRewardPopup, Getter)                                 \
    MENU(PvpStatusUpdatedPopup, pvpStatusUpdatedPopup, GetPvpStatusUpdatedPopup, Getter)                            \
    MENU(PvpTournamentEndedPopup, pvpTournamentEndedPopup, GetPvpTournamentEndedPopup, Getter)                      \
    MENU(UnitInfoPopup, unitInfoPopup, GetUnitInfoPopup, Getter)                                                    \
    MENU(TreasureCavesOverviewMenu, treasureCavesOverviewMenu, GetTreasureCavesOverviewMenu, Getter)                \
    MENU(BountyOverviewMenu, bountyOverviewMenu, GetBountyOverviewMenu, Getter)                                     \
    MENU(BountyMobOverviewMenu, bountyMobOverviewMenu, GetBountyMobOverviewMenu, Getter)                            \
    MENU(BountyMobMenu, bountyMobMenu, GetBountyMobMenu, Getter)                                                    \
    MENU(CrusadeOverviewMenu, crusadeOverviewMenu, GetCrusadeOverviewMenu, Getter)                                  \
    MENU(LootNodePopup, lootNodePopup, GetLootNodePopup, Getter)                                                    \
    MENU(DebugOverlay, debugOverlay, GetDebugOverlay, Getter)                                                       \
    MENU(FestivalGroundsMenu, festivalGroundsMenu, GetFestivalGroundsMenu, Getter)                                  \
    MENU(SeasonalEventPopup, startEventPopup, GetEventStartPopup, Getter)                                           \
    MENU(SeasonalEventPopup, endEventPopup, GetEventEndPopup, Getter)                                               \
    MENU(SeasonalEventPopup, eventTeaserPopup, GetEventTeaserPopup, Getter)                                         \
    MENU(FestivalEventChestAvailablePopup, festivalEventChestAvailablePopup, GetFestivalEventChestAvailablePopup,   \
         Getter)                                                                                                    \
    MENU(PvpStatusUpdatedPopup, festivalStatusUpdatedPopup, GetFestivalStatusUpdatedPopup, Getter)                  \
    MENU(TierRewardListTooltip, progressRewardOverviewPopup, GetProgressRewardOverviewPopup, Getter)                \
    MENU(MultiOfferPopup, multiOfferPopup, GetMultiOfferPopup, Getter)                                              \
    MENU(MultiOfferPopup, multiOfferWidePopup, GetMultiOfferWidePopup, Getter)                                      \
    MENU(MultiOfferPopup, diamondStorePopup, GetDiamondStorePopup, Getter)                                          \
    MENU(GuildChallengeMenu, guildChallengeMenu, GetGuildChallengeMenu, Getter)                                     \
    MENU(GuildChallengePickDefensiveLineupMenu, guildChallengePickDefensiveLineupMenu,                              \
         GetGuildChallengePickDefensiveLineupMenu, Getter)                                                          \
    MENU(UnlockableLockPopup, unlockableLockPopup, UnlockableLockPopup, Getter)                                     \
    MENU(GuildChallengeSeasonResetPopup, guildChallengeSeasonResetPopup, GetGuildChallengeSeasonResetPopup, Getter) \
    MENU(GuildChallengeClaimChestPopup, guildChallengeClaimChestPopup, GetGuildChallengeClaimChestPopup, Getter)    \
    MENU(LiveEventPopup, liveEventPopup, liveEventPopup, Holder)                                                    \
    MENU(LiveEventPopup, liveEventBattlePassPopup, liveEventBattlePassPopup, Holder)                                \
    MENU(LiveEventPopup, liveEventCrossPromotionPopup, liveEventCrossPromotionPopup, Holder)                        \
    MENU(LiveEventPopup, liveEventEquipmentSetPopup, liveEventEquipmentSetPopup, Holder)                            \
    MENU(LiveEventPopup, liveEventPostcardPortraitPopup, liveEventPostcardPortraitPopup, Holder)                    \
    MENU(GuildChallengeDuelRewardsPopup, guildChallengeDuelRewardsPopup, GetGuildChallengeDuelRewardsPopup, Getter) \
    MENU(AutoConversionPopup, autoConversionPopup, GetAutoConversionPopup, Getter)                                  \
    MENU(AutoTransmutePopup, autoTransmutePopup, GetAutoTransmutePopup, Getter)                                     \
    MENU(HeroSpellMasteryImprovementPopup, heroSpellMasteryImprovementPopup, GetHeroSpellMasterImprovementPopup,    \
         Getter)                                                                                                    \
    MENU(SpellSlotEquipAndCraftView, spellSlotEquipAndCraftView, GetSpellSlotEquipAndCraftView, Getter)             \
    MENU(IdolSlotEquipAndCraftView, idolSlotItemEquipAndCraftView, GetIdolSlotEquipAndCraftView, Getter)            \
    MENU(DiskLevelUpMenu, diskLevelUpMenu, GetDiskLevelUpMenu, Getter)                                              \
    MENU(AdsSequence, adsSequence, GetAdsSequence, Getter)                                                          \
    MENU(DailyLoginBonusPopup, dailyLoginBonusPopup, GetDailyLoginBonusPopup, Getter)                               \
    MENU(StoreMenu, storeMenu, GetStoreMenu, Getter)                                                                \
    MENU(GuildMenu, guildMenu, GetGuildMenu, Getter)                                                                \
    MENU(HeroProfileMenu, heroProfileMenu, GetHeroProfileMenu, Getter)                                              \
    MENU(QuestOverviewMenu, questOverviewMenu, GetQuestOverviewMenu, Getter)                                        \
    MENU(BattlePassClaimPopup, battlePassEndedPopup, GetBattlePassClaimPopup, Getter)                               \
    MENU(BattlePassPurchaseVipProductPopup, battlePassPurchaseVipPopup, GetBattlePassPurchaseVipPopup, Getter)      \
    MENU(RewardsNotification, rewardsNotification, GetRewardsNotification, Getter)                                  \
    MENU(CheatInfoPopup, cheatInfoPanel, GetCheatInfoPanel, Getter)                                                 \
    MENU(LongPressToUnitProfileMenuWidget, longPressToUnitProfileMenuWidget, GetLongPressToUnitProfileMenuWidget,   \
         Getter)                                                                                                    \
    MENU(StatDetailsTooltip, statDetailsTooltip, GetStatDetailsTooltip, Getter)                                     \
    MENU(QuestDetailsPopupContainer, questDetailsPopupContainer, GetQuestDetailsPopup, Getter)                      \
    MENU(EquipmentItemsMenu, equipmentItemsMenu, equipmentItemsMenu, Holder)                                        \
    MENU(EquipmentWardrobeMenu, equipmentWardrobeMenu, equipmentWardrobeMenu, Holder)                               \
    MENU(EquipmentSaveWardrobeSlotPopup, equipmentSaveWardrobeSlotPopup, equipmentSaveWardrobeSlotPopup, Holder)    \
    MENU(InventoryMenu, inventoryMenu, GetInventoryMenu, Getter)
