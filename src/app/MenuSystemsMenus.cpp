// The registry's side that knows every screen: its construction, which declares every folder's menus, the getters of
// the declared menus and the questions about particular menus.
#include <utility>

#include "app/downloads/UpdateClientPopup.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/Browser.h"
#include "engine/device/Memory.h"
#include "features/ads/screens/AdsSequence.h"
#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/battlepass/screens/BattlePassVipWidgets.h"
#include "features/bounties/screens/BountyMenu2.h"
#include "features/bounties/screens/BountyMobMenus.h"
#include "features/bounties/screens/BountyOverviewMenu.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/crusade/screens/CrusadeRewardPopup.h"
#include "features/crusade/screens/CrusadeWheelPopup.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/CheatInfoPopup.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "features/encounters/screens/UnlockableLockPopup.h"
#include "features/energy/screens/EnergyPopup.h"
#include "features/guild/screens/GuildChatSlideUp.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guildboss/screens/BuffListPopup.h"
#include "features/guildboss/screens/GuildBossPlayerBuffsPopup.h"
#include "features/guildboss/screens/GuildBossSeasonResetPopup.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/guildchallenge/screens/GuildChallengeChatSlideUp.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/GuildChallengeDuelRewardsPopup.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengePickDefensiveLineupMenu.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/EquipmentWardrobeMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/idols/screens/IdolCraftingSequence.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"
#include "features/leaderboards/screens/TierRewardElement.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/liveevents/screens/FestivalEventChestAvailablePopup.h"
#include "features/liveevents/screens/LiveEventPopup.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/profiles/screens/CountryPickerPopup.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/qatools/screens/PublicReplaysMenu.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/rating/screens/RatePopup.h"
#include "features/referral/screens/ReferralCTAPopup.h"
#include "features/referral/screens/ReferralProgramMenu.h"
#include "features/referral/screens/ReferralRewardPopup.h"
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
#include "features/tournaments/screens/PvpTournamentEndedPopup.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/treasurecaves/screens/TreasureCavesSimulatePopup.h"
#include "features/treasurecaves/screens/TreasureCavesTierUpPopup.h"
#include "features/units/screens/AbilityInventoryPopup.h"
#include "features/units/screens/ConversionPopup.h"
#include "features/units/screens/ConversionPopups.h"
#include "features/units/screens/CreatureUnlockPopup.h"
#include "features/units/screens/FindItemMenu.h"
#include "features/units/screens/InventoryCard.h"
#include "features/units/screens/InventoryMenu.h"
#include "features/units/screens/LongPressToUnitProfileMenuWidget.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/GameVictoryOutro.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "presentation/battle/hud/ReplayMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/QuitPopup.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/lists/UiElementPool.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/rewards/RewardsNotification.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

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

#define GRIX_MENU_GETTER(Type, holder, getter)                               \
    Type* MenuSystems::getter(bool canCreate) {                              \
        return holder != nullptr ? holder->GetOrCreate(canCreate) : nullptr; \
    }
GRIX_DECLARED_MENUS(GRIX_MENU_GETTER)
#undef GRIX_MENU_GETTER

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

bool MenuSystems::IsPlayerProfileMenuInitialised() const {
    return playerProfileMenu != nullptr && playerProfileMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsGuildBossDefeatedPopupInitialised() const {
    return guildBossDefeatedPopup != nullptr && guildBossDefeatedPopup->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsGuildBossPlayerBuffsPopupInitialised() const {
    return guildBossPlayerBuffsPopup != nullptr && guildBossPlayerBuffsPopup->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsEmberCavesBuffsPopupInitialised() const {
    return emberCavesBuffsPopup != nullptr && emberCavesBuffsPopup->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsGuildInfoSlideUpOpen() const {
    return guildInfoSlideUp != nullptr && guildInfoSlideUp->IsOpen();
}

LiveEventPopup* MenuSystems::GetLiveEventPopup(std::string_view popupId, bool canCreate) {
    if (popupId == "popup_battlepass_started") {
        return GetLiveEventBattlePassPopup(canCreate);
    }
    if (popupId == "popup_crosspromotion") {
        return GetLiveEventCrossPromotionPopup(canCreate);
    }
    if (popupId == "popup_equipment_set") {
        return GetLiveEventEquipmentSetPopup(canCreate);
    }
    if (popupId == "popup_postcard_portrait") {
        return GetLiveEventPostcardPortraitPopup(canCreate);
    }
    return GetLiveEventPopup(canCreate);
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

void MenuSystems::ShowGuildMenu(bool leaderboards) {
    GuildMenu* guild = GetGuildMenu();
    if (guild == nullptr) {
        return;
    }
    if (leaderboards) {
        guild->ShowLeaderboards();
    } else {
        guild->Show();
    }
}

bool MenuSystems::IsGuildMenuOpen() {
    const GuildMenu* guild = GetGuildMenu(false);
    return guild != nullptr && guild->IsOpen();
}

void MenuSystems::CloseGuildMenu() {
    if (GuildMenu* guild = GetGuildMenu(false); guild != nullptr && guild->IsOpen()) {
        guild->Close();
    }
}

void MenuSystems::CloseFestivalGroundsMenu() {
    if (FestivalGroundsMenu* grounds = GetFestivalGroundsMenu(false); grounds != nullptr && grounds->IsOpen()) {
        grounds->Close();
    }
}

void MenuSystems::ReleaseGuildMenuData() {
    if (GuildMenu* guild = GetGuildMenu(false); guild != nullptr && !guild->IsOpen()) {
        guild->ReleaseData();
    }
}

void MenuSystems::TestGuildMenuAllocations(int part) {
    if (GuildMenu* guild = GetGuildMenu(false); guild != nullptr && !guild->IsOpen()) {
        guild->TestAllocations(part);
    }
}

bool MenuSystems::IsNavigationPromptOpen() {
    return IsMenuOpen(GetNavigationPrompt(false));
}

}  // namespace grix
