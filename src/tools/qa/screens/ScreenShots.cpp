#include "tools/qa/screens/ScreenShots.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <iterator>
#include <set>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/Json.h"
#include "base/Strings.h"
#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/tutorial/LessonPlacement.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "tools/qa/screens/LayoutFaults.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// Long enough for a closed screen's own close animation, so that the next picture shows only its screen.
constexpr float kCloseSeconds = 0.6f;
constexpr float kResizeSeconds = 0.2f;
/// Long enough for the notifications of the login to have gone, so that they cover no picture.
constexpr float kLoginNotificationsSeconds = 6;
/// How deep below a scene's roots a sample's leftovers are looked for: deep enough for a menu on the menus' safe area.
constexpr int kShownDepth = 4;
constexpr std::string_view kNotificationsReason = "ScreenShots";
/// A sample's own changes to the player record are sent to the back end, and the connection status then shows its
/// mark for a moment at the right edge: the picture waits that long at most for the mark to go.
constexpr float kConnectionMarkSeconds = ConnectionStatusWidget::kShowAfterChangeSeconds + 1;
constexpr float kConnectionMarkStepSeconds = 0.25f;
/// How long a sample waits for the back end's state before it starts.
constexpr float kSyncLimitSeconds = 10;
/// How far ahead of the back end's time a sample's clock starts at the first size: more than passes until its last.
constexpr int64_t kClockLeadSeconds = 120;
const std::set<std::string, std::less<>> kServiceRoots{"Globals", "RoutineStarter"};

}  // namespace

ScreenShots::ScreenShots(QaClient& qaClient, Options shotOptions) : client(qaClient), options(std::move(shotOptions)) {}

int ScreenShots::Run() {
    std::filesystem::create_directories(options.outFolder);
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        base.push_back(entry.layer.Get());
    }
    ScreenSampleContext context = client.Context();
    SampleData::PastTheFirstLessons(context);
    QaClient::StepSeconds(kLoginNotificationsSeconds);
    // The pool of effects stays for the run once the first effect has played, as in the game: made before the first
    // sample, it is no sample's own screen left open.
    EffectPool::GetInstance();
    startSettings = Required(client.Root().settings).settingsData;
    if (const std::string notKept = KeepTheStartPlayer(); !notKept.empty()) {
        client.Print("note: {}; each sample starts from what the samples before it left\n", notKept);
    }
    // Later notifications, such as the developers' warning of an event that the back end refused for a sample's
    // player, would cover whatever picture comes next; the run's log has them.
    if (NotificationView* notifications = MenuOf(client.Menus().notificationView, false)) {
        notifications->Hide(std::string(kNotificationsReason));
    }
    const int64_t startClock = client.Progression().userProgressionData.debug.offsetBySeconds;
    int failed = 0;
    int shown = 0;
    // Each sample at every size in turn, so that little time passes between its pictures.
    for (const ScreenSample* sample : ScreenSamples::All()) {
        if (!IsChosen(sample->name)) {
            continue;
        }
        for (const glm::ivec2& size : options.sizes) {
            if (engine::Screen::Width() != size.x || engine::Screen::Height() != size.y) {
                engine::Screen::SetSize(size.x, size.y);
                QaClient::StepSeconds(kResizeSeconds);
            }
            const std::string fault = Shoot(*sample, size);
            ++shown;
            failed += fault.empty() ? 0 : 1;
            client.Print("{} at {}x{}: {}\n", sample->name, size.x, size.y, fault.empty() ? "ok" : fault);
        }
    }
    // The device's settings and the player's clock go back to where the run found them, on the device and on the
    // back end, for whatever plays this player next.
    PutTheSettingsBack();
    if (!sampleStarts.empty()) {
        if (const std::string notSet = PutTheClockBack(startClock); !notSet.empty()) {
            client.Print("the player's clock was not put back: {}\n", notSet);
            ++failed;
        }
    }
    client.Print("{} pictures in {}, {} failed\n", shown, options.outFolder.string(), failed);
    return failed;
}

bool ScreenShots::IsChosen(std::string_view name) const {
    const std::vector<std::string> prefixes = Split(options.only, ',', SplitOptions::TrimAndRemoveEmpty);
    return prefixes.empty() ||
           std::ranges::any_of(prefixes, [name](const std::string& prefix) { return name.starts_with(prefix); });
}

std::string ScreenShots::Shoot(const ScreenSample& sample, glm::ivec2 size) {
    const int errorsBefore = client.ErrorCount();
    const std::set<std::string> shownBefore = WhatShows();
    PutTheSettingsBack();
    // A sample without the run's start player still shows, from what the device holds, and says so.
    std::string fault = startKept ? StartFromTheKeptPlayer(sample.name) : TakeTheBackEndsPlayer();
    IMenuView* screen = nullptr;
    try {
        ScreenSampleContext context = client.Context();
        if (sample.setUpBehind) {
            sample.setUpBehind(context);
        }
        screen = &sample.show(context);
        QaClient::StepSeconds(sample.settleSeconds);
        WaitForTheConnectionMark();
        // What the sample set up is what it set up at the other size too: the figures that its screen shows.
        const std::map<std::string, int64_t> holdings = Holdings(client.Progression().userProgressionData);
        if (const auto earlier = pictured.find(sample.name); earlier == pictured.end()) {
            pictured.emplace(sample.name, PicturedHoldings{.size = size, .holdings = holdings});
        } else if (std::string differences =
                       HoldingsDiffer(holdings, earlier->second.holdings,
                                      fmt::format("{}x{} showed it", earlier->second.size.x, earlier->second.size.y));
                   !differences.empty()) {
            fault += fmt::format("{}shows another player than at the other size: {}", fault.empty() ? "" : "; ",
                                 differences);
        }
        if (!screen->IsOpen()) {
            fault += fmt::format("{}the screen closed again before its picture", fault.empty() ? "" : "; ");
        } else {
            if (const std::string misplaced = MisplacedPanels(); !misplaced.empty()) {
                fault += fmt::format("{}{}", fault.empty() ? "" : "; ", misplaced);
            }
            if (const std::vector<std::string> cut = LayoutFaults::Find(); !cut.empty()) {
                fault += fmt::format("{}{}", fault.empty() ? "" : "; ", fmt::join(cut, "; "));
            }
            const std::filesystem::path file =
                options.outFolder / fmt::format("{}_{}x{}.png", sample.name, size.x, size.y);
            engine::Display::Capture().SavePng(file.string());
        }
    } catch (const std::exception& exception) {
        fault += fmt::format("{}cannot be shown: {}", fault.empty() ? "" : "; ", exception.what());
    }
    // The sample closes its screen, and with it whatever else it opened.
    try {
        if (screen != nullptr && screen->IsOpen()) {
            screen->Close();
        }
        if (sample.takeDownBehind) {
            sample.takeDownBehind();
        }
    } catch (const std::exception& exception) {
        fault += fmt::format("{}cannot be closed: {}", fault.empty() ? "" : "; ", exception.what());
    }
    CloseAllButTheBase();
    std::vector<std::string> left;
    std::ranges::set_difference(WhatShows(), shownBefore, std::back_inserter(left));
    if (!left.empty()) {
        fault += fmt::format("{}left open for the next screens: {}", fault.empty() ? "" : "; ", fmt::join(left, ", "));
    }
    const std::vector<std::string> errors = client.ErrorsSince(errorsBefore);
    if (!errors.empty()) {
        fault +=
            fmt::format("{}{} errors logged, the first: {}", fault.empty() ? "" : "; ", errors.size(), errors.front());
    }
    return fault;
}

std::string ScreenShots::KeepTheStartPlayer() {
    // What the set-up sent has reached the back end, and the device holds what the back end then holds.
    if (std::string notSynced = TakeTheBackEndsPlayer(); !notSynced.empty()) {
        return notSynced;
    }
    if (std::string notKept = client.KeepThePlayer(); !notKept.empty()) {
        return fmt::format("the back end did not keep the run's start player: {}", notKept);
    }
    startKept = true;
    startHoldings = Holdings(client.Progression().userProgressionData);
    startDeviceState = TheDevicesState(client.Progression().userProgressionData);
    return {};
}

std::string ScreenShots::StartFromTheKeptPlayer(const std::string& sampleName) {
    // What the earlier sample sent goes first, so that none of it reaches the back end after the restore.
    const ClientAPI& sdk = *client.Root().clientApi;
    const bool sent = QaClient::StepUntil(
        [&sdk] { return sdk.GetSyncStatus() != SyncStatus::Synchronizing && sdk.GetGameEventQueueSize() == 0; },
        kSyncLimitSeconds);
    if (std::string notRestored = client.RestoreTheKeptPlayer(); !notRestored.empty()) {
        return fmt::format("the run's start player was not put back{}: {}",
                           sent ? "" : fmt::format(" after {} s of waiting", kSyncLimitSeconds), notRestored);
    }
    std::string fault = FixTheClock(sampleName);
    if (std::string notSynced = TakeTheBackEndsPlayer(); !notSynced.empty()) {
        return notSynced;
    }
    PutTheDevicesStateBack();
    if (std::string notListed = AskForThePlayersAround(); !notListed.empty()) {
        return notListed;
    }
    // The state replaces what the earlier samples set up on the device and on the back end alike: what it holds now
    // is what the run started with, or the screen would show another player's figures.
    const std::string differences =
        HoldingsDiffer(Holdings(client.Progression().userProgressionData), startHoldings, "the run started");
    if (!differences.empty()) {
        fault +=
            fmt::format("{}started from another player than the run's: {}", fault.empty() ? "" : "; ", differences);
    }
    return fault;
}

ScreenShots::DeviceState ScreenShots::TheDevicesState(const UserProgressionData& player) const {
    const WorldMenu* shell = client.Menus().WorldMenu();
    return {.latestPlayedLocation = player.locations.latestPlayedLocation,
            .latestPlayedMainStoryLocation = player.locations.latestPlayedMainStoryLocation,
            .startedLatestLocation = GlobalGameData::startedLatestLocation,
            .viewedLocationTutorials = WorldFtueTutorialManager::viewedLocationTutorials,
            .shellScreen = shell != nullptr ? shell->GetCurrentScreen() : WorldMenuScreen::Play,
            .seenQuests = player.quests.SeenQuests()};
}

void ScreenShots::PutTheShellBack() {
    MenuSystems& menus = client.Menus();
    if (WorldMenu* shell = menus.WorldMenu();
        shell != nullptr && shell->GetCurrentScreen() != startDeviceState.shellScreen) {
        shell->LightScreen(startDeviceState.shellScreen);
    }
    // The hero's looks follow the equipment that the player's state brought, which a full state sets without a word.
    if (HeroGearManager* gear = client.Root().heroGearManager.Get()) {
        gear->OnHeroEquipmentChanged();
    }
    if (TopBar* bar = menus.TopBar()) {
        bar->ResetContext();
        // What a sample's reward held back of the bar's counters for its fly-in, which the sample closed before it
        // played, would be taken off the next sample's figures.
        bar->FlushHiddenRewards();
    }
}

void ScreenShots::PutTheDevicesStateBack() {
    const GameConfig& content = *client.Root().gameConfig;
    UserProgressionData& player = client.Progression().userProgressionData;
    player.locations.latestPlayedLocation = startDeviceState.latestPlayedLocation;
    player.locations.latestPlayedMainStoryLocation = startDeviceState.latestPlayedMainStoryLocation;
    player.locations.InitModel();
    GlobalGameData::startedLatestLocation = startDeviceState.startedLatestLocation;
    GlobalGameData::levelWasJustCompleted = false;
    WorldFtueTutorialManager::viewedLocationTutorials = startDeviceState.viewedLocationTutorials;
    player.quests.SetSeenQuests(startDeviceState.seenQuests);
    // The quests that an earlier sample's player claimed by themselves wait for their toasts, whose rewards the map's
    // top bar would hold back from the figures of a player who never had them.
    QuestsProgression& quests = Required(client.Progression().questsProgression.get());
    while (quests.TakeClaimByItself()) {
    }
    LocationStateResolver& resolver = player.locationStateResolver;
    for (const LocationConfig* location : content.allLocations) {
        resolver.RemoveSavedStateForLocation(location);
    }
    resolver.RecalculateAllLocationStates();
    PutTheShellBack();
}

void ScreenShots::PutTheSettingsBack() {
    Settings& settings = Required(client.Root().settings);
    if (ToJson(settings.settingsData) == ToJson(startSettings)) {
        return;
    }
    settings.settingsData = startSettings;
    settings.UpdateToggles();
    settings.Save();
}

std::string ScreenShots::FixTheClock(const std::string& sampleName) {
    // The back end's own time as the device sees it, without the time travel of the sample before.
    const DateTime backEndNow = TimeManager::ConvertToServerTime(TimeManager::CurrentClientTimeUtcNoTimeTravel());
    const DateTime start =
        sampleStarts.try_emplace(sampleName, backEndNow + TimeSpan::FromSeconds(kClockLeadSeconds)).first->second;
    const auto offsetBySeconds = static_cast<int64_t>(std::llround((start - backEndNow).TotalSeconds()));
    if (offsetBySeconds < 0) {
        return fmt::format("more than {} s passed since its first size, so its clock could not be set as then",
                           kClockLeadSeconds);
    }
    // The device's clock travels at once, so that the state that follows is read at the sample's time; the back end's
    // with the event, which the state then confirms.
    SetTheClock(offsetBySeconds);
    return {};
}

void ScreenShots::SetTheClock(int64_t offsetBySeconds) {
    UserProgression& progression = client.Progression();
    DebugProgressionData& debug = progression.userProgressionData.debug;
    debug.offsetBySeconds = offsetBySeconds;
    debug.UpdateTimeTravel();
    progression.gameEventService.Cheat_SetDebugData(debug.offsetBySeconds, debug.noLiveEvents, debug.noOffers,
                                                    debug.timeScaleStartOn, debug.timeScale, debug.autoMigrateOffers);
}

std::string ScreenShots::PutTheClockBack(int64_t offsetBySeconds) {
    SetTheClock(offsetBySeconds);
    const ClientAPI& sdk = *client.Root().clientApi;
    const bool sent = QaClient::StepUntil(
        [&sdk] { return sdk.GetSyncStatus() != SyncStatus::Synchronizing && sdk.GetGameEventQueueSize() == 0; },
        kSyncLimitSeconds);
    return sent ? std::string()
                : fmt::format("the back end had not answered the time travel after {} s", kSyncLimitSeconds);
}

std::string ScreenShots::TakeTheBackEndsPlayer() {
    // The back end's state replaces what an earlier sample set up on the device alone (items, unlocks), as a full
    // state does. The device differs from the back end by just those set-ups, which a developer build would report as
    // discrepancies.
    Globals& root = client.Root();
    const ClientAPI& sdk = *root.clientApi;
    // What the client sends goes first, with any state that its answers bring, so that the state asked for here is
    // the last to arrive.
    const auto quiet = [&sdk] {
        return sdk.GetSyncStatus() != SyncStatus::Synchronizing && sdk.GetGameEventQueueSize() == 0;
    };
    QaClient::StepUntil(quiet, kSyncLimitSeconds);
    bool synced = false;
    Tracked listener;
    GlobalEvents::onGameStateSynced.Subscribe(&listener, [&synced] { synced = true; });
    root.gameStateSynchronizer->Debug_SetSkipNextDiscrepancyCheck();
    root.gameServices->SyncGameState();
    const bool arrived = QaClient::StepUntil([&synced, &quiet] { return synced && quiet(); }, kSyncLimitSeconds);
    GlobalEvents::onGameStateSynced.Unsubscribe(&listener);
    return arrived ? std::string() : fmt::format("the back end's player did not arrive within {} s", kSyncLimitSeconds);
}

std::string ScreenShots::AskForThePlayersAround() {
    PlayerProfileService& profiles = Required(client.Root().gameServices->playerProfileService.get());
    profiles.ForgetPlayersAround();
    profiles.UpdatePlayers();
    const bool answered =
        QaClient::StepUntil([&profiles] { return !profiles.IsListingPlayersAround(); }, kSyncLimitSeconds);
    return answered ? std::string()
                    : fmt::format("the back end did not list the players around within {} s", kSyncLimitSeconds);
}

std::string ScreenShots::HoldingsDiffer(const std::map<std::string, int64_t>& holdings,
                                        const std::map<std::string, int64_t>& expected, std::string_view when) {
    std::vector<std::string> differences;
    for (const auto& [figure, wanted] : expected) {
        const auto found = holdings.find(figure);
        const int64_t held = found == holdings.end() ? 0 : found->second;
        if (held != wanted) {
            differences.push_back(fmt::format("{} {} where {} with {}", figure, held, when, wanted));
        }
    }
    for (const auto& [figure, held] : holdings) {
        if (!expected.contains(figure)) {
            differences.push_back(fmt::format("{} {} where {} with none", figure, held, when));
        }
    }
    return fmt::format("{}", fmt::join(differences, ", "));
}

std::map<std::string, int64_t> ScreenShots::Holdings(const UserProgressionData& player) {
    std::map<std::string, int64_t> holdings;
    for (const auto& [itemId, amount] : player.items.GetAllItems()) {
        if (amount != 0) {
            holdings[fmt::format("item {}", itemId)] = amount;
        }
    }
    holdings["hero level"] = player.hero.level;
    holdings["hero experience"] = player.hero.xpOnLevel;
    for (const auto& [unitId, unit] : player.units.units) {
        holdings[fmt::format("unit {} rank", unitId)] = unit.rank;
    }
    // Who stands in each line-up, which a battle's board and the pre-game screens show.
    for (const auto& [lineupId, lineup] : player.units.lineups.lineups) {
        for (const auto& [element, unitId] : lineup.lineup) {
            if (!unitId.empty()) {
                holdings[fmt::format("line-up {} {} {}", lineupId, element, unitId)] = 1;
            }
        }
        for (const auto& [slot, spellId] : lineup.spellsPerSlot) {
            if (!spellId.empty()) {
                holdings[fmt::format("line-up {} {} {}", lineupId, slot, spellId)] = 1;
            }
        }
    }
    holdings["inbox entries"] = std::ssize(player.inbox.items);
    return holdings;
}

void ScreenShots::WaitForTheConnectionMark() {
    const ConnectionStatusWidget* status = MenuOf(client.Menus().connectionStatusWidget, false);
    if (status == nullptr) {
        return;
    }
    for (float waited = 0; waited < kConnectionMarkSeconds && status->background->IsActiveInHierarchy();
         waited += kConnectionMarkStepSeconds) {
        QaClient::StepSeconds(kConnectionMarkStepSeconds);
    }
}

std::string ScreenShots::MisplacedPanels() {
    std::vector<std::string> faults;
    // A pixel's rounding at an edge is not a fault.
    constexpr float kSlack = 1;
    const std::vector<const Node*> hud = KeepClearOfLessons::Active();
    for (const TutorialPopupPopup* panel : engine::Scene::FindComponents<TutorialPopupPopup>()) {
        const Node& node = panel->GetNode();
        const auto* popup = node.GetComponentInParent<TutorialPopup>(true);
        const RectTransform* own = node.FindRect();
        const RectTransform* room = popup != nullptr ? popup->GetNode().FindRect() : nullptr;
        if (own == nullptr || room == nullptr || own->Size().y <= 0) {
            continue;
        }
        const Rect rect = engine::WorldRectOf(*own);
        const Rect screen = engine::WorldRectOf(*room);
        const float unit = room->Size().x > 0 ? screen.width / room->Size().x : 1;
        const float margin = (LessonPlacement::kEdgeMargin - kSlack) * unit;
        const bool fits = rect.width <= screen.width - 2 * margin && rect.height <= screen.height - 2 * margin;
        if (fits && (rect.Min().x < screen.Min().x + margin || rect.Min().y < screen.Min().y + margin ||
                     rect.Max().x > screen.Max().x - margin || rect.Max().y > screen.Max().y - margin)) {
            faults.push_back(fmt::format("a lesson's panel stands within the margin of the screen's edge"));
        }
        for (const Node* button : hud) {
            const RectTransform* buttons = button->FindRect();
            if (buttons != nullptr && !button->IsChildOf(popup->GetNode()) &&
                rect.Intersection(engine::WorldRectOf(*buttons)).width > kSlack * unit &&
                rect.Intersection(engine::WorldRectOf(*buttons)).height > kSlack * unit) {
                faults.push_back(fmt::format("a lesson's panel stands over the HUD's {}", button->Name()));
            }
        }
    }
    for (const NotificationElement* toast : engine::Scene::FindComponents<NotificationElement>()) {
        const auto* text = toast->GetNode().GetComponentInChildren<engine::Label>();
        const RectTransform* box = text != nullptr ? text->GetNode().FindRect() : nullptr;
        if (box != nullptr && box->Size().x > 0 && text->Block().Arrange(box->LocalRect()).isTruncated) {
            faults.push_back(fmt::format("the toast \"{}\" is cut short", text->Text()));
        }
    }
    std::ranges::sort(faults);
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return fmt::format("{}", fmt::join(faults, "; "));
}

std::set<std::string> ScreenShots::WhatShows() {
    std::set<std::string> shown;
    std::vector<engine::Scene*> scenes = engine::Scene::Loaded();
    scenes.push_back(&engine::Scene::Persistent());
    for (const engine::Scene* scene : scenes) {
        for (const Node* root : scene->Roots()) {
            // The client's own services, its sounds among them, come and go on their own and draw nothing.
            if (scene != &engine::Scene::Persistent() || !kServiceRoots.contains(root->Name())) {
                AddWhatShows(*root, scene->Name(), kShownDepth, shown);
            }
        }
    }
    return shown;
}

void ScreenShots::AddWhatShows(const Node& node, const std::string& parentPath, int depth,
                               std::set<std::string>& shown) {
    if (!node.IsActive()) {
        return;
    }
    const std::string path = parentPath + "/" + node.Name();
    shown.insert(path);
    if (depth > 1) {
        for (const Node* child : node.Children()) {
            AddWhatShows(*child, path, depth - 1, shown);
        }
    }
}

void ScreenShots::CloseAllButTheBase() {
    MenuSystems& menus = client.Menus();
    menus.CloseAllTooltips();
    menus.CloseAllMiscMenus();
    // The shell's own screens, which samples reach through the shell as a player does.
    if (MainNavigationMenus* navigation = MenuOf(menus.mainNavigationMenus, false);
        navigation != nullptr && navigation->IsOpen()) {
        navigation->CloseAllOpenMenus();
        navigation->Close();
    }
    // A screen that a sample's screen opened over itself is closed as a player closes it, so that it lets go of what
    // it holds (its scene, its models), and then put away.
    // A layer within a sample's screen (its back button) is part of that screen, which closing hides it with: put
    // away, the screen would show without it the next time.
    std::vector<Node*> opened;
    for (const ModalManager::LayerStack& entry : menus.modalManager.Stack()) {
        Node* layer = entry.layer.Get();
        if (layer == nullptr || std::ranges::find(base, layer) != base.end()) {
            continue;
        }
        AModal* modal = entry.modal.Get();
        const bool withinScreen =
            modal != nullptr && layer != &modal->GetNode() && std::ranges::find(base, &modal->GetNode()) == base.end();
        opened.push_back(withinScreen ? &modal->GetNode() : layer);
    }
    for (Node* layer : opened) {
        auto* screen = dynamic_cast<IMenuView*>(layer->GetComponent<AModal>());
        if (screen != nullptr && screen->IsOpen()) {
            screen->Close();
        }
        layer->SetActive(false);
    }
    menus.modalManager.UpdateModalStack();
    // The developers' toasts, which no screen hides, are the sample's own too: the arena's warning of a line-up
    // without every colour would otherwise stand over the next sample's picture.
    if (NotificationView* notifications = MenuOf(menus.notificationView, false)) {
        std::vector<int> toasts;
        for (const Ref<ANotificationElement>& toast : notifications->ActiveNotifications()) {
            if (toast.Get() != nullptr) {
                toasts.push_back(toast->GetNotificationId());
            }
        }
        for (const int toast : toasts) {
            notifications->CancelNotification(toast);
        }
    }
    QaClient::StepSeconds(kCloseSeconds);
}

}  // namespace grix
