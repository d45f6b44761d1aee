// The registry's navigation: deep links and menu links that open screens by name.
#include <string>

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/Browser.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/store/screens/SpecialOfferPopups.h"
#include "features/store/screens/StoreMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/ActiveBuildSettings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/PopupsController.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {

namespace {

using Part = DeepLink::DeepLinkPart;

constexpr float kNotImplementedNoticeSeconds = 2;
// The section ShowZereviVoru opens the store at when the store is not up yet. ShowStore passes it
// on to FocusOnDisplayLocation, so it has to stay a display location the store knows.
constexpr std::string_view kZereviVoruStoreSection = "Redeem_Mimirs_Well";

/// The store page of one of our other games for the store this build is made for; empty for an unknown game.
std::string CrossPromotionUrl(std::string_view product, NativeStore store, const UrlConfig& urls) {
    // Each row holds pointers into urls, so no address is copied until the matching one is
    // returned by value. The table must not outlive the call. A further game needs one more row
    // here and its three addresses in UrlConfig.
    const struct {
        std::string_view product;
        const std::string* ios;
        const std::string* google;
        const std::string* samsung;
    } pages[] = {
        {"pellowyn", &urls.crosspromoPellowynIosStoreUrl, &urls.crosspromoPellowynGoogleStoreUrl,
         &urls.crosspromoPellowynSamsungStoreUrl},
        {"ferrovane", &urls.crosspromoFerrovaneIosStoreUrl, &urls.crosspromoFerrovaneGoogleStoreUrl,
         &urls.crosspromoFerrovaneSamsungStoreUrl},
    };
    for (const auto& page : pages) {
        if (page.product != product) {
            continue;
        }
        // For "pellowyn" in a SamsungGalaxyStore build the first row matches and its third pointer
        // is read, which gives crosspromoPellowynSamsungStoreUrl. A store value without a case
        // leaves the switch, finds no other row with that name and ends at the empty string.
        switch (store) {
            case NativeStore::AppleAppStore:
                return *page.ios;
            case NativeStore::SamsungGalaxyStore:
                return *page.samsung;
            case NativeStore::GooglePlayStore:
                return *page.google;
        }
    }
    return {};
}

}  // namespace

// Only the first part of the link picks the screen; the others show up just in the log and notice
// text. True means the link was accepted, not that a screen is up: Quests, for instance, returns
// true even when WorldMenu() gives null and nothing was opened. False goes to empty links, to
// parts without a case and to links whose required data is absent.
bool MenuSystems::NavigateTo(const DeepLink& link,
                             [[maybe_unused]] std::shared_ptr<QuestInstanceConfig> questInstanceConfig,
                             std::shared_ptr<Encounter> encounter,
                             [[maybe_unused]] std::optional<DeepLink> returnLink) {
    if (link.parts.empty()) {
        return false;
    }
    GrixLogger::LogDevDebug("Navigate to deep link: {}", link.ToString());

    // Null until the user's progression exists. The cases treat that differently: the campaign
    // links go on and just leave the focus flag alone, GuildClash refuses, and GameModesScreen
    // falls back to the campaign.
    UserProgressionData* userProgressionData =
        services.userProgression != nullptr ? &services.userProgression->userProgressionData : nullptr;
    auto* mainNavigation = MainNavigationMenus();
    switch (link.parts.front()) {
        case Part::None:
            return false;
        case Part::Campaign:
            // The flag is written before the map is focused and the campaign opened, so that
            // whatever reads it on the way already finds the regular campaign. The elite case sets
            // it to true, hence it has to be reset here.
            if (userProgressionData != nullptr) {
                userProgressionData->locations.gmsCampaignFocusedOnElite = false;
            }
            FocusNextLocation();
            CloseAllGameModeScreens();
            ToGameMode(GameMode::Campaign);
            return true;
        case Part::EliteCampaign:
            if (userProgressionData != nullptr) {
                userProgressionData->locations.gmsCampaignFocusedOnElite = true;
            }
            CloseAllGameModeScreens();
            // Unlike the regular campaign, the elite one is reached through the shell's map and
            // not through ToGameMode. The focus moves only after the map has been asked for.
            if (auto* shell = WorldMenu()) {
                shell->ToMap(true);
            }
            FocusNextLocation();
            return true;
        case Part::GuildClash:
            // Without a visible guild challenge there is nothing to open, so the link is refused
            // before any screen changes and the caller learns it from the result.
            if (userProgressionData == nullptr ||
                userProgressionData->liveEvents.GetVisibleGuildChallengeEvent() == nullptr) {
                return false;
            }
            ToGameMode(GameMode::TeamChallenge);
            return true;
        case Part::HeroChallenge:
            ToGameMode(GameMode::HeroChallenge);
            return true;
        case Part::HeroArena:
            ToGameMode(GameMode::Pvp);
            return true;
        case Part::Underworld:
            ToGameMode(GameMode::Crusade);
            return true;
        case Part::TreasureCaves:
            ToGameMode(GameMode::DwarvenDwellings);
            return true;
        case Part::BountyMobs:
            if (GameModesMenu* play = ShowGameModes()) {
                play->ToBountyMob();
            }
            return true;
        case Part::Bounties:
            ToGameMode(GameMode::Bounties);
            return true;
        case Part::GuildDungeons:
            ToGameMode(GameMode::GuildBoss);
            return true;
        case Part::Store:
            mainNavigation->ToStore();
            return true;
        case Part::Guild:
            // Through the shell, whose bottom bar then marks the guild.
            if (auto* shell = WorldMenu()) {
                shell->ShowGuild(false);
            } else {
                mainNavigation->ToGuild([] {});
            }
            return true;
        case Part::Quests:
            if (auto* shell = WorldMenu()) {
                shell->ShowQuestOverviewMenu({}, questInstanceConfig);
            }
            return true;
        case Part::Collection:
            mainNavigation->ToTeam(link.unit, nullptr);
            return true;
        case Part::GameModesScreen:
            // With no mode unlocked, or no progression to tell, the player is taken to the
            // campaign instead of a game mode screen with nothing to enter.
            if (userProgressionData != nullptr &&
                LockProgression::IsAnyGameModeUnlocked(*userProgressionData, gameConfig)) {
                if (auto* shell = WorldMenu()) {
                    shell->ShowPlay(true, false, GameModesMenuDisplayMode::GameModeScreen);
                }
            } else {
                FocusNextLocation();
                ToGameMode(GameMode::Campaign);
            }
            return true;
        case Part::FindItemMenu:
            // Checked before CloseAllMiscMenus, so a link without an item leaves the open menus as
            // they are.
            if (link.item == nullptr) {
                GrixLogger::LogWarning("link:FindItemMenu is missing item");
                return false;
            }
            CloseAllMiscMenus();
            GetItemCardPopupSimple()->ShowWithTabSection(link.item->ToItemVisuals(), nullptr, Part::FindItemMenu);
            return true;
        case Part::HeroSpellsCrafting:
            // The view is fetched before the other menus are closed; when there is none, the link
            // fails and the player keeps the present screen.
            if (SpellSlotEquipAndCraftView* view = GetSpellSlotEquipAndCraftView()) {
                CloseAllMiscMenus();
                view->Show(link.item);
                return true;
            }
            return false;
        case Part::Encounter:
            // The one refusal that still moves the player: the campaign opens as a fallback, yet
            // the result is false because the encounter asked for was not reached.
            if (encounter == nullptr) {
                GrixLogger::LogWarning("Encounter DeepLink without encounter");
                ToGameMode(GameMode::Campaign);
                return false;
            }
            CloseAllMiscMenus();
            if (WorldMap* map = WorldMapOfTheShell()) {
                map->ShowPreGameMenu(encounter,
                                     [returnLink](std::shared_ptr<StartEncounterContext>, std::shared_ptr<Encounter>) {
                                         // The return link is copied into the callback, which the
                                         // menu may run long after NavigateTo has ended. Without a
                                         // return link the callback does nothing.
                                         if (returnLink.has_value()) {
                                             ForceNavigation::ForceNavigate(*returnLink);
                                         }
                                     },
                                     {});
            }
            return true;
        case Part::Unit:
            if (link.unit == nullptr) {
                GrixLogger::LogWarning("Unit DeepLink without valid unit");
                return false;
            }
            if (UnitProfileMenu* profile = GetUnitProfileMenu()) {
                profile->Show(link.unit, nullptr, {}, false, nullptr);
            }
            return true;
        case Part::HeroMenu:
            mainNavigation->ToHeroProfile();
            return true;
    }

    // Every case above returns, so only parts that have no case get here. A new DeepLinkPart
    // therefore shows this notice and yields false until it is given a case.
    NotificationView()->ShowDevInfoNotification("Deep link not implemented yet: " + link.ToString(),
                                                kNotImplementedNoticeSeconds);
    return false;
}

// Null when there is no world menu or when it has no map, so callers have to test the result.
WorldMap* MenuSystems::WorldMapOfTheShell() {
    auto* shell = MenuOf(worldMenu, false);
    return shell != nullptr ? shell->GetWorldMap() : nullptr;
}

void MenuSystems::FocusNextLocation() {
    if (WorldMap* map = WorldMapOfTheShell()) {
        map->FocusNextLocation();
    }
}

// Asks the shell to show the game modes first and only then fetches the play area, so that callers
// switch mode on a screen already asked for. The two come from different menus: the play area can
// be null although the shell was there, and the other way round.
GameModesMenu* MenuSystems::ShowGameModes() {
    if (auto* shell = WorldMenu()) {
        shell->ShowPlay(true, false, GameModesMenuDisplayMode::GameModeScreen);
    }
    auto* navigation = MenuOf(mainNavigationMenus, false);
    return navigation != nullptr ? navigation->GetPlayArea() : nullptr;
}

// Does nothing without a play area, and does not report it; the NavigateTo cases that use it
// return true all the same.
void MenuSystems::ToGameMode(GameMode mode) {
    if (GameModesMenu* play = ShowGameModes()) {
        play->ToGameMode(mode);
    }
}

std::vector<std::pair<std::string, std::string>> MenuSystems::ParseMenuLinks(
    std::string_view menuLink, const IStringReplaceParameters* parameters) {
    // The parameters are filled in before the text is split, so a '|' or '.' inside a parameter's
    // value acts as a separator too.
    const std::string composed = LocalizationUtil::GetCompositeText(menuLink, parameters);
    std::vector<std::pair<std::string, std::string>> links;
    for (const std::string& item : Split(composed, '|')) {
        // Only the first dot splits: "openUrl.a.b" becomes the key "openUrl" with the value "a.b",
        // so dots within an address survive. "questMenu" has no dot and becomes a key with an
        // empty value, and an item that starts with a dot is kept whole as the key.
        const std::size_t dot = item.find('.');
        if (dot == std::string::npos || dot == 0) {
            links.emplace_back(item, std::string());
        } else {
            links.emplace_back(item.substr(0, dot), item.substr(dot + 1));
        }
    }
    return links;
}

void MenuSystems::TellBrowserNotOpened(const std::string& url) {
    if (MessagePopup* popup = GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString2("ui/browser_not_opened").Replace("url", url).ToString());
    }
}

// Runs the links in the order given. A key that matches no branch is skipped, and a link that
// cannot be carried out does not stop those after it.
void MenuSystems::TriggerMenuLinks(const std::vector<std::pair<std::string, std::string>>& menuLinks,
                                   UserProgressionData& userProgressionData) {
    for (const auto& [key, value] : menuLinks) {
        if (key == "storePopup") {
            if (value == "zereviVoru") {
                ShowZereviVoru();
            }
        } else if (key == "storeSection") {
            ShowStore(value, nullptr);
        } else if (key == "openUrl") {
            engine::Browser::OpenUrl(value);
        } else if (key == "crosspromo") {
            // Needs both the address table and the build settings, which name the store. An
            // unknown game or an address left empty in the config opens no browser.
            if (gameConfig.urls != nullptr && services.activeBuildSettings != nullptr) {
                const std::string url = CrossPromotionUrl(value, services.activeBuildSettings->store, *gameConfig.urls);
                if (!url.empty()) {
                    engine::Browser::OpenUrl(url);
                }
            }
        } else if (key == "questMenu") {
            if (auto* shell = WorldMenu()) {
                shell->ShowQuestOverviewMenu();
            }
            // "quests" gives 1, for example. An empty or unknown value gives -1, which opens the
            // quest menu but leaves its tab as it is.
            const int tab = value == "season" ? 0 : value == "quests" ? 1 : value == "login" ? 2 : -1;
            // Looked up after the shell was asked to open the menu, and used only if it is really
            // open, since the request may not have put it on the screen.
            QuestOverviewMenu* quests = GetQuestOverviewMenu(false);
            if (tab >= 0 && quests != nullptr && quests->IsOpen()) {
                quests->ShowTab(tab);
            }
        } else if (key == "liveEventPopup") {
            const auto liveEvent = userProgressionData.liveEvents.GetLiveEventByEventConfigId(value);
            auto* shell = WorldMenu();
            if (liveEvent != nullptr && shell != nullptr) {
                // False lifts the show-once limit that the automatic trigger sets, so a link can
                // bring the popup up again. The gates of CanShowPopup still hold, so nothing
                // appears while the screen is busy.
                shell->GetPopupsController().TriggerDynamicEventPopup(*liveEvent, false);
            }
        }
    }
}

// The player asked for the well: it opens at once, whatever the silent hours of its automatic showing.
void MenuSystems::ShowZereviVoru() {
    // With the store already open, the popup goes straight on top of it; opening the store again
    // would also move the player to another section.
    if (StoreMenu* store = GetStoreMenu(false); store != nullptr && store->IsOpen()) {
        if (auto* shell = WorldMenu()) {
            shell->GetPopupsController().GetSpecialOfferPopups().ShowZereviVoruPopup();
        }
        return;
    }
    ShowStore(std::string(kZereviVoruStoreSection), [this] {
        // The shell is looked up again when the callback runs, because a download may lie between
        // the request and this moment. The callback holds this, so the MenuSystems object has to
        // live until then.
        if (auto* shell = WorldMenu()) {
            shell->GetPopupsController().GetSpecialOfferPopups().ShowZereviVoruPopup();
        }
    });
}

void MenuSystems::ShowStore(const std::string& section, std::function<void()> callback) {
    auto* shell = WorldMenu();
    if (shell == nullptr) {
        return;
    }
    // The world menu runs the callback once the store is up, after a download when one is needed, and not at all
    // when it declines to show the store during the first-time tutorial.
    shell->ShowStore([this, section, callback = std::move(callback)] {
        // The lambda owns copies of section and callback, since the caller's string may be gone by
        // the time the store is up. An empty section leaves the store where it opens.
        if (!section.empty()) {
            if (StoreMenu* store = GetStoreMenu()) {
                store->FocusOnDisplayLocation(section, false, false);
            }
        }
        // Runs after the focus has moved, so a popup shown by the callback comes up over the right
        // section. The storeSection link passes nullptr, and calling an empty std::function would
        // throw.
        if (callback) {
            callback();
        }
    });
}

}  // namespace grix
