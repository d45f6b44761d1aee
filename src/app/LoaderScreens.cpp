// The loader's loading screens, the player's id on them, and the popups that the first load may show before the new
// scenes activate: the terms to accept and the platform's tracking permission.

#include <algorithm>
#include <optional>
#include <random>

#include <fmt/format.h>

#include "app/LoaderData.h"
#include "app/LoadingScreen.h"
#include "base/Bind.h"
#include "content/GameMode.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/Clipboard.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/Layout.h"
#include "features/settings/screens/ConsentPopup.h"
#include "features/settings/screens/KtfcPopup.h"
#include "features/settings/screens/UpdatedTerms.h"
#include "platform/consent/ConsentManager.h"
#include "platform/consent/LocalConsentService.h"
#include "platform/tracking/AdvertisingIdTracker.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

// The group that loading screens are loaded under; the terms and consent popups use the init group
// instead.
const std::string kLoadingGroup = "loading";
const std::string kInitGroup = "init";
// The app-start screen opens at this progress, while the screens of later loads open at 0.
constexpr int kAppStartBaseProgress = 30;
/// The pause between two popups of the terms sequence.
constexpr float kBetweenPopupsSeconds = 0.5f;

/// The list of loading screens for a campaign location's world.
const std::vector<AssetBundleBlueprintReference>& CampaignScreens(const LoaderData& data,
                                                                  const LocationConfig* location) {
    // Without a location the first world's list serves, so the caller gets a valid reference in
    // every case.
    if (location == nullptr) {
        return data.loadingScreensOskavel;
    }
    // Tested before the world, so an elite location of world 2 gets the Ragnarok list and not
    // Vanaheim's.
    if (location->elite) {
        return data.loadingScreensRagnarok;
    }
    switch (location->world) {
        case 0:
            return data.loadingScreensOskavel;
        case 1:
            return data.loadingScreensJutonheim;
        case 2:
            return data.loadingScreensVanaheim;
        case 3:
            return data.loadingScreensHelheim;
        // Takes world 4 and also any number without a case of its own, so a newly added world
        // shows these screens until it gets a case.
        default:
            return data.loadingScreensNiflheim;
    }
}

// Maps the encounter's mode to its list. A null encounter counts as a campaign without a location,
// which ends at the Oskavel list. The result refers to a member of data, so it must not outlive
// data.
const std::vector<AssetBundleBlueprintReference>& ScreensFor(const LoaderData& data, const Encounter* encounter) {
    const GameMode mode = encounter != nullptr ? encounter->GetGameMode() : GameMode::Campaign;
    switch (mode) {
        case GameMode::Campaign:
            return CampaignScreens(data, encounter != nullptr ? encounter->location : nullptr);
        case GameMode::DwarvenDwellings:
            return data.loadingScreenDwarvenDwellings;
        case GameMode::Bounties:
            return data.loadingScreenBounties;
        case GameMode::Pvp:
            return data.loadingScreenPVP;
        case GameMode::Crusade:
            return data.loadingScreenCrusade;
        case GameMode::GuildBoss:
            return data.loadingScreenGuildBoss;
        case GameMode::TreasureHunt:
            return data.loadingScreenTreasureHunt;
        case GameMode::HeroChallenge:
            return data.loadingScreenHeroChallange;
        case GameMode::TeamChallenge:
            return data.loadingScreenTeamChallange;
        case GameMode::BossArena:
            return data.loadingScreenBossArena;
    }
    // Reached only by a mode value that has no case above.
    return data.loadingScreensOskavel;
}

// An empty result means that the id is not available yet. UpdateUserId relies on this to try again
// later.
std::string SocialUserId() {
    const Globals* globals = Globals::GetDontCreate();
    if (globals == nullptr || !globals->gameServices || !globals->gameServices->playerProfileService) {
        return {};
    }
    return globals->gameServices->playerProfileService->GetMySocialUser().userId;
}

}  // namespace

// Returns a pointer into one of data's lists, which the caller does not own, or null when the list
// is empty. The choice depends only on the list and the second, so two loads within the same
// second get the same entry.
const AssetBundleBlueprintReference* Loader::PickLoadingScreen(const LoaderData& data, const Encounter* encounter,
                                                               int second) {
    const std::vector<AssetBundleBlueprintReference>& screens = ScreensFor(data, encounter);
    // Must come before the remainder below, which would otherwise divide by zero.
    if (screens.empty()) {
        return nullptr;
    }
    // This engine turns a seed of 0 into 1, so without the added 1 the seconds 0 and 1 would pick
    // the same entry. Second 0 gives seed 1 and the first number 48271; with three screens, 48271
    // % 3 is 1, the second entry.
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(second) + 1);
    return &screens[random() % screens.size()];
}

// Can be called with nothing on show. Both references are cleared, so the other methods find no
// screen and skip their work.
void Loader::DestroyLoadingScreen() {
    if (Node* hint = connectHint.Get()) {
        hint->Destroy();
    }
    connectHint = nullptr;
    if (LoadingScreen* screen = loadingScreen.Get()) {
        screen->GetNode().Destroy();
    }
    loadingScreen = nullptr;
}

// Replaces whatever screen is up. The old one goes first, so each early return below leaves the
// loader with no screen at all.
void Loader::InstantiateLoadingScreen() {
    DestroyLoadingScreen();
    const Settings& settings = Globals::SettingsSingleton::Get();
    if (settings.GetFeatureToggle(FeatureToggle::DebugLingerInEmptyDuringLoading) || data == nullptr) {
        return;
    }
    const AssetBundleBlueprintReference* blueprint =
        appStart ? &data->appStartLoadingScreenBlueprint2
                 : PickLoadingScreen(*data, GlobalGameData::encounter.get(), engine::DeviceClock::LocalNow().Second());
    // Null stands both for an empty list and for a blueprint that did not load, so one check
    // covers the two.
    const Node* original = blueprint != nullptr ? GrixAssets::LoadBlueprint(*blueprint, kLoadingGroup) : nullptr;
    if (original == nullptr) {
        GrixLogger::LogError("The loader has no loading screen to show");
        return;
    }
    Node& instance = engine::Instantiate(*original, &canvasGroup->GetNode());
    instance.SetAsLastSibling();
    loadingScreen = instance.GetComponent<LoadingScreen>();
    baseProgress = appStart ? kAppStartBaseProgress : 0;
    ShowProgress(static_cast<float>(baseProgress));
    // The new instance has its own label and button. If the flag stayed set from the previous
    // screen, UpdateUserId would return early and leave them unfilled.
    isUserIdSet = false;
    if (LoadingScreen* screen = loadingScreen.Get(); screen != nullptr && screen->copyUserIdButton) {
        // Shown once the login has given the id.
        screen->copyUserIdButton->GetNode().SetActive(false);
    }
    // Fills in the id at once if the login is already done. Otherwise the flag stays false and a
    // later call can still do it.
    UpdateUserId();
    // The sign-in hints belong to the phone platforms' game services; this platform has none.
    instance.SetActive(false);
    instance.SetActive(true);
    // Comes last, when the progress and any known id are set and the instance is active, so the
    // layout is computed from the contents that will be seen.
    engine::Layout::RebuildNow(instance);
}

// Meant to be called repeatedly: it does nothing until there is a screen with a label and an id,
// and nothing more once that screen has been filled.
void Loader::UpdateUserId() {
    LoadingScreen* screen = loadingScreen.Get();
    if (screen == nullptr || !screen->userId || isUserIdSet) {
        return;
    }
    const std::string id = SocialUserId();
    // Leaves without setting the flag, so the next call asks again.
    if (id.empty()) {
        return;
    }
    // Kept so that CopyUserId copies exactly the text that the label shows.
    shownUserId = id;
    screen->userId->SetText(id);
    if (engine::Button* button = screen->copyUserIdButton.Get()) {
        button->GetNode().SetActive(true);
        // Drops earlier handlers, so one press copies once.
        button->onClick.Clear();
        button->onClick.Subscribe(this, &Loader::CopyUserId);
    }
    isUserIdSet = true;
}

void Loader::CopyUserId() {
    engine::Clipboard::SetText(shownUserId);
    if (LoadingScreen* screen = loadingScreen.Get()) {
        screen->PlayCopyUserIdTween();
    }
}

Routine Loader::AcceptTermsSequence() {
    Globals* globals = Globals::GetDontCreate();
    if (globals == nullptr || !globals->userProgressionData || !globals->userProgression) {
        co_return;
    }
    // Used again after the waits below, so the progression object must stay alive until the
    // sequence ends.
    UserProgression& progression = *globals->userProgression;
    const TermsOfServiceProgressionData& terms = globals->userProgressionData->tos;
    const bool regionSetting = globals->settings != nullptr && globals->settings->IsRegionKorea();
    // All three needs are read before the first popup opens, so an answer given in one popup does
    // not change whether the later ones appear.
    const bool regionTerms = terms.NeedsToAcceptKtfcTermsOfService(regionSetting);
    const bool regionPrivacy = terms.NeedsToAcceptKtfcPrivacyPolicy(regionSetting);
    const bool updatedTerms = terms.NeedsToAcceptTermsOfService();
    const MenuSetup* menuSetup = globals->menuSetup();
    if (menuSetup == nullptr) {
        co_return;
    }
    const GameConfig& gameConfig = *globals->gameConfig;
    // Only a popup that really showed makes the next one, and the end, wait.
    bool shown = false;
    bool regionTermsShown = false;
    // The region's popup, opened on one of its two pages.
    const auto regionPage = [&progression](void (KtfcPopup::*showPage)()) {
        // The page pointer is copied because the parameter ends with this call, while the returned
        // set-up function runs later inside ShowTermsPopup. A popup without the expected component
        // yields false, which counts as not shown.
        return [&progression, showPage](Node& popup) {
            KtfcPopup* page = popup.GetComponent<KtfcPopup>();
            if (page != nullptr) {
                page->Init(progression);
                (page->*showPage)();
            }
            return page != nullptr;
        };
    };
    if (regionTerms) {
        co_await ShowTermsPopup(&menuSetup->ktfcPopup, regionPage(&KtfcPopup::ShowToS), regionTermsShown);
        shown = regionTermsShown;
    }
    if (regionPrivacy) {
        if (regionTermsShown) {
            co_await Wait::Seconds(kBetweenPopupsSeconds);
        }
        bool privacyShown = false;
        co_await ShowTermsPopup(&menuSetup->ktfcPopup, regionPage(&KtfcPopup::ShowPP), privacyShown);
        shown = shown || privacyShown;
    }
    if (updatedTerms) {
        // If the region's terms were due but their popup failed to load, this is still false and
        // the updated terms open without a pause.
        if (shown) {
            co_await Wait::Seconds(kBetweenPopupsSeconds);
        }
        bool updatedShown = false;
        co_await ShowTermsPopup(
            &menuSetup->updatedTermsPopup,
            [&progression, &gameConfig](Node& popup) {
                UpdatedTerms* page = popup.GetComponent<UpdatedTerms>();
                if (page != nullptr) {
                    page->Init(progression, gameConfig);
                    // Makes sure that the popup is active after Init, since ShowTermsPopup
                    // discards one that set-up leaves inactive.
                    popup.SetActive(true);
                }
                return page != nullptr;
            },
            updatedShown);
        shown = shown || updatedShown;
    }
    // When no popup showed, the sequence ends without a delay and without the tracking request.
    if (shown) {
        co_await Wait::Seconds(kBetweenPopupsSeconds);
        co_await AppTrackingConsentSequence();
    }
}

// Shows one popup and finishes when it is closed. The caller must await it, because shown refers
// to the caller's variable; it is true only if the popup was open after set-up.
Routine Loader::ShowTermsPopup(const AssetBundleBlueprintReference* blueprint, std::function<bool(Node&)> setUp,
                               bool& shown) {
    shown = false;
    const Node* original = blueprint->HasReference() ? GrixAssets::LoadBlueprint(*blueprint, kInitGroup) : nullptr;
    if (original == nullptr) {
        co_return;
    }
    Ref<Node> popup = engine::Instantiate(*original, &canvasGroup->GetNode());
    popup->SetActive(true);
    // The popup was activated just before, so an inactive one here was closed by its own set-up.
    // It is removed and reported as not shown.
    if (!setUp(*popup) || !popup->IsActive()) {
        popup->Destroy();
        co_return;
    }
    shown = true;
    // Closing can mean switching the popup off or destroying it, so the wait accepts both, and the
    // reference is tested again before the popup is destroyed.
    co_await Wait::Until([popup] { return !popup || !popup->IsActive(); });
    if (popup) {
        popup->Destroy();
    }
}

// Waits for the popup to close but, unlike ShowTermsPopup, does not destroy it. With no popup it
// ends at once.
Routine Loader::AppTrackingConsentSequence() {
    Node* popup = RequestAppTrackingConsent(canvasGroup->GetNode());
    if (popup == nullptr) {
        co_return;
    }
    Ref<Node> shown = *popup;
    co_await Wait::Until([shown] { return !shown || !shown->IsActive(); });
}

// Puts the loader's own presenter into the local consent service, waits for the collection to
// complete, then restores the earlier presenter. With another kind of service, or no consent popup
// blueprint, the presenter is left alone.
Routine Loader::CollectConsentSequence() {
    if (consentManager == nullptr) {
        co_return;
    }
    // Over the loading screen the consent popup is the loader's own, as the terms popups are.
    auto* local = dynamic_cast<LocalConsentService*>(consentManager->GetConsentService());
    const Globals* globals = Globals::GetDontCreate();
    const MenuSetup* menuSetup = globals != nullptr ? globals->menuSetup() : nullptr;
    std::optional<LocalConsentService::Presenter> previous;
    if (local != nullptr && menuSetup != nullptr && menuSetup->consentPopup.HasReference()) {
        previous = local->SetPresenter(Bind(this, [this, menuSetup](const std::vector<ServiceConsent>& current,
                                                                    const IConsentService::Dismissed& answer) {
            const Node* original = GrixAssets::LoadBlueprint(menuSetup->consentPopup, kInitGroup);
            ConsentPopup* popup =
                original != nullptr
                    ? engine::Instantiate(*original, &canvasGroup->GetNode()).GetComponent<ConsentPopup>()
                    : nullptr;
            if (popup == nullptr) {
                // Without a popup the current values are sent back as the answer, so the request
                // does not stay unanswered.
                answer(current);
                return;
            }
            // True only if every service is granted: one granted and one refused give false, while
            // an empty list gives true.
            const bool granted = std::ranges::all_of(current, [](const ServiceConsent& c) { return c.status; });
            Ref<Node> node = popup->GetNode();
            popup->Init(nullptr);
            popup->Show(false, granted, [answer, node](bool accepted) {
                answer(LocalConsentService::AnswerAll(accepted));
                if (node) {
                    // The node is held by a checked reference, as it may already be gone when the
                    // answer arrives.
                    node->Destroy();
                }
            });
        }));
    }
    // Shared by the callback and the wait, so it lives as long as either needs it. A callback that
    // runs inside TryCollectConsent itself also works, as the wait then finds the flag already
    // set.
    auto completed = std::make_shared<bool>(false);
    consentManager->TryCollectConsent([completed] { *completed = true; });
    co_await Wait::Until([completed] { return *completed; });
    // Has a value only if the presenter was replaced above, which also means that local is not
    // null.
    if (previous) {
        local->SetPresenter(std::move(*previous));
    }
}

// Null tells AppTrackingConsentSequence that there is nothing to wait for.
Node* Loader::RequestAppTrackingConsent(Node& /*canvasRoot*/) {
    return nullptr;
}

void Loader::TestAppTrackingConsent() {
    const Globals* globals = Globals::GetDontCreate();
    if (globals == nullptr || !globals->installAttributionManager) {
        return;
    }
    // Looks up the message popup on each call and captures nothing, so the callback below can hold
    // a copy. Without a popup the text is dropped.
    const auto show = [](const std::string& text) {
        const Globals* root = Globals::GetDontCreate();
        MessagePopup* popup = root != nullptr && root->menuSystems ? root->menuSystems->GetMessagePopup() : nullptr;
        if (popup != nullptr) {
            popup->Show(text);
        }
    };
    // This platform has no tracking permission to ask, so its status is always unknown.
    const int status = InstallAttributionManager::noStatus;
    DesktopAdvertisingIdSource source;
    const bool requested = source.RequestAdvertisingIdentifier(
        [show, status](const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
            // An error takes precedence: the identifier and the tracking flag are then left out of
            // the message.
            if (!error.empty()) {
                show(fmt::format("IDFA consent status: {}\r\nIDFA request error: {}", status, error));
                return;
            }
            show(fmt::format("IDFA consent status: {}\r\nIDFA: {}\r\nTrackingEnabled: {}", status, advertisingId,
                             trackingEnabled ? "True" : "False"));
        });
    if (!requested) {
        show(fmt::format("IDFA consent status: {}\r\nIDFA request: N/A", status));
    }
}

}  // namespace grix
