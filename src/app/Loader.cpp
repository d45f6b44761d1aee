/*
 * Changes from one set of scenes to the next behind a fading overlay, downloading needed bundles
 * in between. Requests such as LoadWorld and LoadLevel only fill a process-wide state; the
 * loader's frame handler then works through it: fade in, empty scene, download, asynchronous load,
 * consent, fade out. Because that state is static, a request may come before a loader exists; it
 * then brings in the loader's scene, whose OnStart registers the new loader. The queued scenes
 * stay listed until the fade-out has ended, and LoadScene refuses another scene until then.
 */
#include "progression/Loader.h"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "app/GrixAssetBundles.h"
#include "app/LoaderData.h"
#include "app/LoadingScreen.h"
#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Rounding.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/SceneLoader.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/Memory.h"
#include "engine/device/ScreenSaver.h"
#include "engine/render/Display.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "features/encounters/logic/CampaignLineup.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/settings/screens/SettingsMenuDownloadSection.h"
#include "features/units/screens/UnitCard.h"
#include "features/worldmap/screens/WorldMap.h"
#include "platform/crash/CrashlyticsInit.h"
#include "platform/signin/GooglePlayService.h"
#include "platform/tracking/GameTrackingServices.h"
#include "presentation/battle/Main.h"
#include "presentation/effects/behaviours/animation/ShowDuringLiveEvent.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/world/WorldMapState.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/experiments/ExperimentProgression.h"
#include "services/GameServices.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "services/downloads/DownloadUtils.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/DownloadGroupsConfig.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {
namespace {

// The whole group is unloaded at each change, once the empty scene has been asked for.
constexpr std::string_view kDynamicScenesGroup = "dynamic_scenes";
constexpr std::string_view kLoaderGroup = "loader";
/// How long the developer option keeps the empty scene on, so that its memory can be looked at.
constexpr float kDebugLingerSeconds = 10;
/// The unit cards that the first load makes for the pool: a screenful of the collection and a line-up.
constexpr int kPrewarmedCollectionCards = 8;
constexpr int kPrewarmedMediumCards = 4;
/// A load whose activation is held stops at 0.9; from here on it counts as done.
constexpr float kReadyProgress = 0.8999f;

// The three flags are the phase of a change. As shouldLoad, shouldLoad2, shouldLoad3 they go 1,0,0
// when a scene is requested, 1,1,0 once the overlay is opaque and the empty scene is on, 1,0,1
// when downloads are through, and 0,0,0 when Load has started.
struct LoaderState {
    Ref<Loader> loader;
    bool shouldLoad = false;
    bool shouldLoad2 = false;
    bool shouldLoad3 = false;
    // A gate that Load waits at before it lets the scenes activate. Once open it stays open for
    // later changes, until Reset.
    bool passedGooglePlayOrGameCenter = false;
    std::vector<Loader::LoadSceneEntry> loadScenes;
    // Only accompanies the bundles on their way to the popup; whether a download happens at all is
    // decided by shouldDownloadBundles.
    std::vector<const DownloadGroupConfig*> shouldDownloadGroups;
    std::vector<const ZTAssetBundleInfo*> shouldDownloadBundles;
};

LoaderState& State() {
    // Lives in the function and not in a loader, so requests survive the time before a loader's
    // OnStart and after its destruction.
    static LoaderState state;
    return state;
}

/// Has the loader's next cycle download the missing bundles, the loader's scene coming in where it is not there. A
/// second request before the cycle downloads adds to the first, so that no missing bundle is forgotten.
LoaderState& QueueDownload(const std::vector<const ZTAssetBundleInfo*>& missing) {
    GrixLogger::LogDebug("DLC files pending download");
    LoaderState& state = State();
    if (!state.loader) {
        SceneLoader::LoadScene("Loader", std::string(kLoaderGroup));
    }
    for (const ZTAssetBundleInfo* bundle : missing) {
        // Bundles are compared by address, so the same info object is queued once however many
        // groups ask for it.
        if (std::ranges::find(state.shouldDownloadBundles, bundle) == state.shouldDownloadBundles.end()) {
            state.shouldDownloadBundles.push_back(bundle);
        }
    }
    return state;
}

NotificationView* Notifications() {
    const Globals* globals = Globals::GetDontCreate();
    return globals != nullptr && globals->menuSystems ? globals->menuSystems->NotificationView() : nullptr;
}

/// Hides the toasts for one of the loader's reasons. The loader lifts each reason once, when the world is asked for
/// or a change ends, so it holds each at most once: a second request before then (the first battle after the intro,
/// a battle after a battle, a change refused while another is queued) would otherwise keep the toasts hidden for
/// the rest of the run.
void HideNotificationsFor(const std::string& reason) {
    if (NotificationView* view = Notifications(); view != nullptr && !view->IsHiddenFor(reason)) {
        view->Hide(reason);
    }
}

bool HasCompletedOnce(const UserProgressionData& record, const std::string& locationId) {
    // A location without a progress record counts as not completed.
    const std::shared_ptr<LocationProgressionData> progress = record.locations.GetLocationProgress(locationId);
    return progress && progress->IsCompletedOnce(0);
}

}  // namespace

void Loader::Describe(Archive& archive) {
    GRIX_FIELDS(archive, root, canvasGroup, loadingProgress, data, shadersToPrewarm);
}

// Refreshes the config, queues missing downloads, then queues the world's scenes. The downloads
// are added even when another change is already queued; that change then fetches them if it has
// not yet passed its download step.
void Loader::LoadWorld() {
    if (Globals* globals = Globals::GetDontCreate()) {
        // Comes first because the groups below are worked out from the config's locations, locks
        // and hero levels.
        globals->LoadGameConfigIfUpdated("LoadWorld");
    }
    LoaderState& state = State();
    if (const Globals* globals = Globals::GetDontCreate(); globals != nullptr && globals->userProgressionData) {
        const Loader* loader = state.loader.Get();
        // Read before LoadScene below, which clears the flag on an existing loader. With no loader
        // yet, this is the start of the app.
        const bool appStart = loader == nullptr || loader->appStart;
        const std::vector<const DownloadGroupConfig*> groups = GetRequiredAssetBundleDownloads(
            *globals->activeBuildSettings, *globals->userProgressionData, *globals->gameConfig, appStart);
        if (!groups.empty()) {
            TryDownload(groups);
        }
    }
    if (!state.loadScenes.empty()) {
        // The world is asked for while another change is queued: that change stands, and nothing is added to it.
        LoadScene("World", std::string(kDynamicScenesGroup));
        return;
    }
    LoadScene("World", std::string(kDynamicScenesGroup));
    const Globals* globals = Globals::GetDontCreate();
    // The extra scenes are left out only when a settings object says that pooling is disabled;
    // with no globals or settings they are loaded.
    if (globals == nullptr || globals->settings == nullptr || !globals->settings->IsPoolingDisabled()) {
        for (const std::string& scene : worldScenes) {
            // Pushed straight into the queue and after LoadScene, which would refuse a second
            // scene while the first is queued. The result is one change that loads World and these
            // scenes together.
            state.loadScenes.push_back({scene, std::string(kDynamicScenesGroup)});
        }
    }
    if (ShowDuringLiveEvent::IsSeasonalEventActive(SeasonalEventType::Winter)) {
        for (const std::string& scene : winterEventScenes) {
            state.loadScenes.push_back({scene, std::string(kDynamicScenesGroup)});
        }
    }
    GlobalGameData::isInGame = false;
    if (NotificationView* view = Notifications()) {
        // Lifts the reason that LoadLevel and LoadIntro set, so toasts may show again once the
        // loader's own reason is lifted too.
        view->UnHide("Ingame");
    }
}

// Asks for the content of the given world, not of the player's progress as LoadWorld does: world 2
// brings the groups listed for worlds 1 and 2, plus those for hero level and live events.
void Loader::LoadLevel(const std::string& levelBackgroundScene, int world,
                       const std::vector<std::string>* dependentBundles) {
    if (const Globals* globals = Globals::GetDontCreate(); globals != nullptr && globals->userProgressionData) {
        const ActiveBuildSettings& build = *globals->activeBuildSettings;
        std::vector<const DownloadGroupConfig*> groups = GetRequiredAssetBundleDownloadsForWorldProgress(build, world);
        for (const auto& more : {GetRequiredAssetBundleDownloadsForHeroLevel(
                                     build, globals->userProgressionData->hero.level, *globals->gameConfig),
                                 GetRequiredAssetBundleDownloadsForLiveEvents(*globals->userProgressionData, build)}) {
            groups.insert(groups.end(), more.begin(), more.end());
        }
        if (!groups.empty()) {
            TryDownload(groups);
        }
    }
    if (dependentBundles != nullptr && !dependentBundles->empty()) {
        // The level's own bundles join the same queue, where those already listed by the groups
        // are not repeated.
        TryDownload(*dependentBundles);
    }
    LoadScene(levelBackgroundScene, "ingame");
    GlobalGameData::isInGame = true;
    HideNotificationsFor("Ingame");
}

// Queues the first scene of a change and returns; nothing is loaded here but the loader's own
// scene where no loader exists. The change itself starts when OnFrame sees shouldLoad.
void Loader::LoadScene(const std::string& scene, const std::string& assetBundleGroup) {
    LoaderState& state = State();
    if (const Globals* globals = Globals::GetDontCreate(); globals != nullptr && globals->gameServices) {
        globals->gameServices->gameTrackingServices->loadingTimeTracker->StartLoading(scene);
    }
    HideNotificationsFor("Loader");
    // The queue is emptied only by FinishCycle or Reset, so a request made during the fade-out is
    // refused as well. It is logged with the scenes that stand in its way.
    if (!state.loadScenes.empty()) {
        std::string queued;
        for (const LoadSceneEntry& entry : state.loadScenes) {
            queued += entry.sceneName + ", ";
        }
        GrixLogger::LogError("Trying to load scene: {} while scenes are being loaded {}", scene, queued);
        return;
    }
    // An existing loader has torn down its loading screen after the last change and needs a new
    // one. A loader that is only now brought in builds its own in OnStart, and keeps counting as
    // app start.
    if (Loader* loader = state.loader.Get()) {
        loader->InstantiateLoadingScreen();
        loader->appStart = false;
    } else {
        SceneLoader::LoadScene("Loader", std::string(kLoaderGroup));
    }
    // The change runs at normal speed, whatever scale the last scene left behind.
    engine::Time::SetScale(1);
    state.shouldLoad = true;
    state.loadScenes.clear();
    state.loadScenes.push_back({scene, assetBundleGroup});
    if (const Globals* globals = Globals::GetDontCreate(); globals != nullptr && globals->soundPlayer) {
        globals->soundPlayer->OnShowLoadingScreen();
    }
}

// Without a loader the answer is false, even if a scene is already queued. With one, the queue
// keeps it true until FinishCycle, so a change counts as loading until the overlay is gone.
bool Loader::IsLoading() {
    const LoaderState& state = State();
    const Loader* loader = state.loader.Get();
    if (loader == nullptr) {
        return false;
    }
    return !loader->isDone || state.shouldLoad || state.shouldLoad2 || loader->fade > 0.1f || !state.loadScenes.empty();
}

// Goes by the overlay's root, which AdvanceSceneChange switches on and FinishCycle switches off.
// No loader at all counts as loaded; Started tells that case apart.
bool Loader::IsLoadedAndFadedOut() {
    const Loader* loader = State().loader.Get();
    return loader == nullptr || !loader->root || !loader->root->IsActive();
}

bool Loader::Started() {
    return State().loader.Get() != nullptr;
}

Loader* Loader::Get() {
    return State().loader.Get();
}

bool Loader::IsInGame() {
    return GlobalGameData::isInGame;
}

// Measured once, at the end of the first finished change, and 0 without a loader.
int64_t Loader::GetAppStartDurationMs() {
    const Loader* loader = State().loader.Get();
    return loader != nullptr ? loader->appStartDurationMs : 0;
}

// At app start, a player past the everything lock gets the full list of downloadable groups.
// Otherwise the list is put together from world progress, hero level, live events and unlocks. It
// may name a group twice, which does no harm because TryDownload drops duplicates.
std::vector<const DownloadGroupConfig*> Loader::GetRequiredAssetBundleDownloads(
    const ActiveBuildSettings& activeBuildSettings, const UserProgressionData& userProgressionData,
    const GameConfig& gameConfig, bool appStart) {
    const Unlocks* unlocks =
        userProgressionData.GetUniverse() != nullptr ? userProgressionData.GetUniverse()->GetUnlocks() : nullptr;
    if (appStart && unlocks != nullptr &&
        LockProgression::HasUnlockedSimpleLock(userProgressionData, gameConfig, unlocks->everythingDlcWall)) {
        return activeBuildSettings.downloadGroups != nullptr
                   ? activeBuildSettings.downloadGroups->GetDownloadableGroups()
                   : std::vector<const DownloadGroupConfig*>();
    }
    int currentWorld = 0;
    const std::vector<const LocationConfig*>& endOfWorld = gameConfig.standardLocations.endOfWorld;
    // Takes the furthest finished world, not the number of finished ones: if the end location at
    // index 1 is completed, currentWorld is 2 whatever index 0 says. With none completed it stays
    // 0.
    for (size_t index = 0; index < endOfWorld.size(); ++index) {
        if (endOfWorld[index] != nullptr && HasCompletedOnce(userProgressionData, endOfWorld[index]->id)) {
            currentWorld = static_cast<int>(index) + 1;
        }
    }
    std::vector<const DownloadGroupConfig*> groups =
        GetRequiredAssetBundleDownloadsForWorldProgress(activeBuildSettings, currentWorld);
    for (const auto& more :
         {GetRequiredAssetBundleDownloadsForHeroLevel(activeBuildSettings, userProgressionData.hero.level, gameConfig),
          GetRequiredAssetBundleDownloadsForLiveEvents(userProgressionData, activeBuildSettings)}) {
        groups.insert(groups.end(), more.begin(), more.end());
    }
    // Skips ids the build has no group for, and on request those already in the list.
    const auto add = [&](DownloadGroupId id, bool onlyOnce) {
        const DownloadGroupConfig* group = activeBuildSettings.GetDownloadGroup(id);
        if (group != nullptr && (!onlyOnce || std::ranges::find(groups, group) == groups.end())) {
            groups.push_back(group);
        }
    };
    if (LockProgression::IsAnyGameModeUnlocked(userProgressionData, gameConfig)) {
        add(DownloadGroupId::GameModesMenuFull, false);
    }
    if (unlocks != nullptr &&
        LockProgression::HasUnlockedSimpleLock(userProgressionData, gameConfig, unlocks->loadingScreenDlcWall)) {
        add(DownloadGroupId::Postcards, true);
        if (appStart) {
            // The group for the first finished world may have brought the player units already,
            // hence the check for duplicates. Outside app start they are not added by this lock.
            add(DownloadGroupId::PlayerUnits, true);
        }
    }
    return groups;
}

// The groups add up: with currentWorld 2, the entries for 1 and 2 are taken, while 0 gives an
// empty list. Each entry holds what is needed after that world is finished, so finishing world 1
// brings World2.
std::vector<const DownloadGroupConfig*> Loader::GetRequiredAssetBundleDownloadsForWorldProgress(
    const ActiveBuildSettings& activeBuildSettings, int currentWorld) {
    static const std::vector<std::pair<int, std::vector<DownloadGroupId>>> byWorld = {
        {1, {DownloadGroupId::World2, DownloadGroupId::TreasureCaves, DownloadGroupId::PlayerUnits}},
        {2, {DownloadGroupId::World3, DownloadGroupId::Pvp}},
        {3,
         {DownloadGroupId::World4, DownloadGroupId::Crusade, DownloadGroupId::Festival, DownloadGroupId::PvpTournament,
          DownloadGroupId::IdolCrafting, DownloadGroupId::BattlePass}},
        {4, {DownloadGroupId::World5}},
    };
    std::vector<const DownloadGroupConfig*> groups;
    for (const auto& [world, ids] : byWorld) {
        if (currentWorld < world) {
            // Stopping here relies on the table being sorted by world. An entry out of order would
            // be cut off with the rest.
            break;
        }
        for (DownloadGroupId id : ids) {
            // A build need not have each group; those it lacks are left out.
            if (const DownloadGroupConfig* group = activeBuildSettings.GetDownloadGroup(id)) {
                groups.push_back(group);
            }
        }
    }
    return groups;
}

// The three thresholds are checked independently, so they may be in any order in the config.
// Reaching a level exactly is enough: a threshold of 12 holds from level 12 on.
std::vector<const DownloadGroupConfig*> Loader::GetRequiredAssetBundleDownloadsForHeroLevel(
    const ActiveBuildSettings& activeBuildSettings, int currentHeroLevel, const GameConfig& gameConfig) {
    std::vector<const DownloadGroupConfig*> groups;
    const std::pair<int, DownloadGroupId> byLevel[] = {
        {gameConfig.downloadYuleGearOnHeroLevel, DownloadGroupId::HeroGearYule},
        {gameConfig.downloadSolsticeGearOnHeroLevel, DownloadGroupId::EquipmentSetMidsummer},
        {gameConfig.downloadVikingGearOnHeroLevel, DownloadGroupId::EquipmentSetViking},
    };
    for (const auto& [level, id] : byLevel) {
        const DownloadGroupConfig* group = activeBuildSettings.GetDownloadGroup(id);
        if (currentHeroLevel >= level && group != nullptr) {
            groups.push_back(group);
        }
    }
    return groups;
}

std::vector<const DownloadGroupConfig*> Loader::GetRequiredAssetBundleDownloadsForLiveEvents(
    const UserProgressionData& userProgressionData, const ActiveBuildSettings& activeBuildSettings) {
    std::vector<const DownloadGroupConfig*> groups;
    // Server time decides whether an event has started, so the device's clock cannot bring its
    // content early or late.
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        // Only the start is checked, against the events held in the player's record, and events
        // without a bundle config need no download.
        if (!liveEvent || !liveEvent->HasStarted(now) || !liveEvent->downloadAssetBundleConfig) {
            continue;
        }
        if (const DownloadGroupConfig* group =
                activeBuildSettings.GetDownloadGroup(liveEvent->downloadAssetBundleConfig->groupId)) {
            groups.push_back(group);
        }
    }
    return groups;
}

std::vector<std::string> Loader::GetAssetBundlesFromGroups(const std::vector<const DownloadGroupConfig*>& groups) {
    return DownloadUtils::GetAssetBundles(groups);
}

// Starts no download itself. It queues what is missing, and the popup opens when a change reaches
// its empty scene. When nothing is missing the state is not touched, so the change passes the
// download step without a popup.
void Loader::TryDownload(const std::vector<const DownloadGroupConfig*>& downloadGroupConfigs) {
    const std::vector<const ZTAssetBundleInfo*> missing =
        AssetBundleDownloader::GetPendingAssetBundles(GetAssetBundlesFromGroups(downloadGroupConfigs), true);
    if (missing.empty()) {
        return;
    }
    LoaderState& state = QueueDownload(missing);
    // The groups are recorded as asked for, including those whose bundles are partly or wholly
    // present already.
    for (const DownloadGroupConfig* group : downloadGroupConfigs) {
        if (std::ranges::find(state.shouldDownloadGroups, group) == state.shouldDownloadGroups.end()) {
            state.shouldDownloadGroups.push_back(group);
        }
    }
}

// For bundles known by name: they are queued without a group, so the popup gets the bundles alone.
void Loader::TryDownload(const std::vector<std::string>& assetBundles) {
    const std::vector<const ZTAssetBundleInfo*> missing =
        AssetBundleDownloader::GetPendingAssetBundles(assetBundles, true);
    if (!missing.empty()) {
        QueueDownload(missing);
    }
}

// Empty again as soon as the popup takes the bundles over, not when their download ends. The
// reference is to the shared state, so its content changes with later requests.
const std::vector<const ZTAssetBundleInfo*>& Loader::PendingBundles() {
    return State().shouldDownloadBundles;
}

const std::vector<Loader::LoadSceneEntry>& Loader::QueuedScenes() {
    return State().loadScenes;
}

// Forgets the loader, the queue, the downloads and the open sign-in gate in one go, so that the
// next start decides anew. The loader object itself is not destroyed.
void Loader::Reset() {
    State() = LoaderState();
    worldMap = nullptr;
    WorldMapState::audioListener = nullptr;
}

void Loader::OnCreate() {
    consentManager = &Globals::GetOrCreateConsentManager();
}

// Prepares the loader and its screen but queues no scene; that decision is left to OnFrame.
void Loader::OnStart() {
    // Taken before anything else, so that the start duration covers the work below.
    appStartTime = engine::DeviceClock::LocalNow();
    CrashlyticsInit::Init();
    // From here on the static requests find this loader and no longer bring in the loader's scene.
    State().loader = this;
    Globals::InitLogManager();
    GrixLogger::AddBreadcrumb("Loader.Start");
    GrixAssetBundles::LoadRootAssetBundles(true);
    SetFade(fade);
    ShowProgress(static_cast<float>(baseProgress));
    GrixLogger::BeginLoad("InstantiateLoadingScreen");
    InstantiateLoadingScreen();
    GrixLogger::EndLoad("InstantiateLoadingScreen");
    // The loader has to survive its own changes: the empty scene it loads would otherwise take it
    // away halfway through.
    GetNode().MakePersistent();
    StartRoutine(AppTrackingConsentSequence(), "AppTrackingConsent");
}

void Loader::OnDestroy() {
    // Only the registered loader clears the entry. If a newer one has registered since, its entry
    // must stay.
    if (State().loader.Get() == this) {
        State().loader = nullptr;
    }
}

// Drives everything frame by frame: the start-up decision once, then the scene change while one is
// requested, then the closing steps of a finished load. The closing steps run in order, each
// returning until it is used up: bonus frames, fade-out, FinishCycle.
void Loader::OnFrame() {
    // The first frame passes with nothing done, so the start-up work falls in a later one.
    if (!preStarted) {
        preStarted = true;
        return;
    }
    if (!started) {
        StartUpDecision();
        started = true;
    }
    if (State().shouldLoad) {
        AdvanceSceneChange();
    }
    // The check for an empty list matters: all_of is true for no elements, and FinishCycle empties
    // the list. Without it an idle loader would finish a cycle again on each frame.
    const bool allDone = !loadingOperations.empty() &&
                         std::ranges::all_of(loadingOperations, [](const auto& load) { return load->IsDone(); });
    // Both are needed. Load sets isDone after allowing activation, and the loads report done only
    // later, when the scenes are really in.
    if (!allDone || !isDone) {
        return;
    }
    // The overlay stays opaque for these frames although the scenes are in. The display climbs
    // from 50 by about 4.17 a frame, to 54% after the first; twelve such frames bring it to 100%.
    if (bonusFramesLeft >= 1) {
        --bonusFramesLeft;
        ShowProgress(50 + static_cast<float>(bonusFrames - bonusFramesLeft) * 4.1666665f);
        return;
    }
    if (fade > 0) {
        // A full fade-out takes 0.2 seconds, about twelve frames at 60 a second, against half a
        // second for the fade-in.
        SetFade(fade - engine::Time::Delta() / 0.2f);
        if (const Globals* globals = Globals::GetDontCreate(); globals != nullptr && globals->gameServices) {
            globals->gameServices->gameTrackingServices->TrackLoadingCompleted();
        }
        return;
    }
    FinishCycle();
}

// Compiles programs ahead of their first use, which needs an open display; without one, or without
// a list, it does nothing.
void Loader::PrewarmShaderVariants() {
    if (shadersToPrewarm == nullptr || !engine::Display::IsOpen()) {
        return;
    }
    // A collection is a shader, whose default variant is compiled, or a material, whose variant is.
    static std::set<const engine::Asset*> warmed;
    GrixLogger::BeginLoad("PrewarmShaderVariants");
    for (const LazyAsset<engine::Asset>& collection : shadersToPrewarm->prewarmedShaderVariantCollections) {
        const engine::Asset* asset = collection.Get();
        // The set is static, so an asset is warmed once in the life of the process, even if
        // another loader comes up.
        if (asset == nullptr || warmed.contains(asset)) {
            continue;
        }
        if (const auto* shader = dynamic_cast<const engine::Shader*>(asset)) {
            const engine::Material material(shader);
            shader->ProgramFor(material);
        } else if (const auto* material = dynamic_cast<const engine::Material*>(asset)) {
            if (const engine::Shader* materialShader = material->GetShader()) {
                materialShader->ProgramFor(*material);
            }
        }
        warmed.insert(asset);
    }
    GrixLogger::EndLoad("PrewarmShaderVariants");
}

// Chooses the first scene of the run: the world for a player who is past the first level, else the
// intro or the first battle, possibly after a sign-in.
void Loader::StartUpDecision() {
    PrewarmShaderVariants();
    LoaderState& state = State();
    // A scene was asked for before the loader's second frame, and that request stands. The sign-in
    // gate is not opened on this path; SkipStartUpDecision is there for such callers.
    if (!state.loadScenes.empty()) {
        return;
    }
    Globals* globals = Globals::Get(true, true, true);
    if (globals == nullptr || !globals->userProgressionData) {
        return;
    }
    const UserProgressionData& record = *globals->userProgressionData;
    const StandardLocations* standard = globals->universe != nullptr ? globals->universe->standardLocations : nullptr;
    // Holds until the tutorial's stop location has been completed once.
    if (standard != nullptr && standard->locationMarkerTutorialStopLocation != nullptr &&
        !HasCompletedOnce(record, standard->locationMarkerTutorialStopLocation->id)) {
        GlobalGameData::startedLatestLocation = true;
    }
    // One of the two units is enough here, while the intro's chest sequence asks for both. A
    // player who left after the first summon is therefore not sent through the intro again.
    const bool hasSeenIntro = record.units.SummonedFirstUnit() || record.units.SummonedSecondUnit();
    const LocationConfig* firstLocation = globals->gameConfig->standardLocations.firstLocation;
    // Without a first location in the config there is nothing to complete, so the player goes to
    // the world.
    const bool firstLevelCompleted = firstLocation == nullptr || HasCompletedOnce(record, firstLocation->id);
    if (hasSeenIntro && firstLevelCompleted) {
        LoadWorld();
        state.passedGooglePlayOrGameCenter = true;
        return;
    }
    // The intro and the first battle wait for an automatic platform sign-in that was never tried. A device without
    // the platform's game services has nothing to try.
    GooglePlayService* signIn = globals->gameServices ? globals->gameServices->googlePlayService.get() : nullptr;
    // The status is asked last, only when sign-in is enabled and was never tried.
    if (signIn != nullptr && globals->gameConfig->platformGameServiceAutoSignInEnabled &&
        !signIn->HasTriedToGoogleConnect() &&
        signIn->GetPlayServicesStatus() == GooglePlayInstallationStatus::Success) {
        signIn->Authenticate(Bind(this, [this, hasSeenIntro](GooglePlayAuthenticateResult result) {
            // A failed sign-in leads on just like a successful one, so signing in is not a
            // condition for playing.
            if (result == GooglePlayAuthenticateResult::Failed || result == GooglePlayAuthenticateResult::Success) {
                LoadIntroOrFirstLevel(hasSeenIntro);
            }
        }));
        // Nothing is queued yet: the scene follows from the callback, and the loader keeps its
        // overlay until then.
        return;
    }
    LoadIntroOrFirstLevel(hasSeenIntro);
}

// Opens the gate without a decision, for a start where the scene comes from elsewhere. Without it
// Load would keep waiting with its scenes loaded but not activated.
void Loader::SkipStartUpDecision() {
    State().passedGooglePlayOrGameCenter = true;
}

void Loader::LoadIntroOrFirstLevel(bool hasSeenIntro) {
    if (!hasSeenIntro) {
        LoadIntro();
    } else {
        LoadFirstLevel();
    }
    State().passedGooglePlayOrGameCenter = true;
}

// The intro counts as being in game, so the toasts stay hidden until LoadWorld lifts the reason.
void Loader::LoadIntro() {
    LoadScene("Intro_02", std::string(kDynamicScenesGroup));
    GlobalGameData::isInGame = true;
    HideNotificationsFor("Ingame");
}

// Starts the first campaign battle without a stop at the world map. It falls back to the world
// when there is no progression, no level to play, or, in OnFirstLevelStarted, no valid response.
void Loader::LoadFirstLevel() {
    GlobalGameData::startedLatestLocation = true;
    Globals* globals = Globals::GetDontCreate();
    UserProgression* progression = globals != nullptr ? globals->userProgression.get() : nullptr;
    if (progression == nullptr) {
        LoadWorld();
        return;
    }
    progression->experimentsProgression->ForceIntoControlIfNotAcknowledgedYet(
        ExperimentProgression::kNewFtueExperimentId);
    globals->LoadGameConfigIfUpdated("load_first_level");
    // Looked up after the refresh, so that the location comes from the config now in force.
    const LocationConfig* firstLocation = globals->gameConfig->standardLocations.firstLocation;
    const Level* level = firstLocation != nullptr ? LocationConfigExtension::GetLevelAsset(*firstLocation, 0) : nullptr;
    if (level == nullptr) {
        GrixLogger::LogError("The first campaign location has no level to start");
        LoadWorld();
        return;
    }
    // Shared because the callback keeps the encounter alive until the response arrives, after this
    // method has returned.
    auto encounter = std::make_shared<Encounter>(firstLocation, level, 0);
    // With the line-up's spells once they are unlocked, as on the pre-game screen.
    CampaignLineup::Take(*encounter, *progression);
    progression->encounterProgression->StartEncounter(
        encounter,
        Bind(this, [this, encounter](std::optional<StartEncounterResponse> response,
                                     MaybeError error) { OnFirstLevelStarted(encounter, response, error); }),
        nullptr, false, false, false);
}

// The scene change begins only here, with the response in hand. An error and an empty response are
// treated alike.
void Loader::OnFirstLevelStarted(const std::shared_ptr<Encounter>& encounter,
                                 const std::optional<StartEncounterResponse>& response, const MaybeError& error) {
    if (error || !response) {
        LoadWorld();
        return;
    }
    Main::LoadLevel2(std::make_shared<StartEncounterContext>(*response), encounter);
}

// Does one step of the change per frame and returns, so the overlay keeps being drawn in between.
// The flags say which step is due, and the last one hands over to the Load routine.
void Loader::AdvanceSceneChange() {
    LoaderState& state = State();
    if (!state.shouldLoad2 && !state.shouldLoad3) {
        if (fade < 1) {
            root->SetActive(true);
            // Half a second from clear to opaque. The old scene stays until the overlay covers it
            // fully.
            SetFade(fade + engine::Time::Delta() * 2);
            return;
        }
        if (worldMap != nullptr) {
            worldMap->GetNode().SetActive(false);
        }
        // The old scene goes before its bundles are unloaded and before anything new is loaded, so
        // that old and new content need not be in memory together.
        SceneLoader::LoadScene("Empty", std::string(kLoaderGroup));
        GrixAssets::UnloadAssetBundleGroup(std::string(kDynamicScenesGroup));
        state.shouldLoad2 = true;
        // Holds through the download and the load, which the player only watches; FinishCycle lets
        // the screen sleep again.
        engine::ScreenSaver::SetKeepAwake(true);
        if (Globals::SettingsSingleton::Get().GetFeatureToggle(FeatureToggle::DebugLingerInEmptyDuringLoading)) {
            SceneLoader::LoadScene("Empty", std::string(kLoaderGroup));
            // The developer option delays the next step by ten seconds and has unused memory
            // released on the following frame, so that what remains can be measured.
            debugEmptyTime = kDebugLingerSeconds;
            debugClearMemory = true;
        }
        return;
    }
    if (state.shouldLoad2) {
        if (debugClearMemory) {
            debugClearMemory = false;
            engine::Assets::UnloadUnused();
            engine::Memory::ReleaseUnused();
        }
        if (debugEmptyTime > 0) {
            debugEmptyTime -= engine::Time::Delta();
            return;
        }
        // The popup is at work. OnDownloadPopupComplete moves the phase on, so this step only
        // waits.
        if (isDownloading) {
            return;
        }
        // Opens the popup at most once per change, since ShowDownloadPopup empties the queue even
        // if it finds no popup. In that case the next frame goes on without the content.
        if (!state.shouldDownloadBundles.empty()) {
            ShowDownloadPopup();
            return;
        }
        state.shouldLoad2 = false;
        state.shouldLoad3 = true;
        return;
    }
    // Lowered before the routine starts, because Load is what raises it again. Left up from the
    // last change, it would let OnFrame take the new load for a finished one.
    isDone = false;
    StartRoutine(Load(), "Load");
    // The phase flags go down, so the routine is started once. The scene queue stays, because Load
    // reads it and LoadScene uses it to refuse other requests.
    state.shouldLoad = false;
    state.shouldLoad3 = false;
    if (firstLoad) {
        // The optional content comes down in the background from the first load on, settings screen or not.
        SettingsMenuDownloadSection::InitBackgroundDownloads();
        PrewarmUnitCards();
    }
    firstLoad = false;
}

// Fills the card pool while the overlay hides the cost. Without a menu setup, or for a card it
// does not name, the cards are left to be made when needed.
void Loader::PrewarmUnitCards() {
    const Globals* globals = Globals::GetDontCreate();
    const MenuSetup* setup = globals != nullptr ? globals->menuSetup() : nullptr;
    if (setup == nullptr) {
        return;
    }
    if (const Node* collectionCard = setup->unitCardCollection.Get()) {
        UiElementBlueprintPool<UnitCard>::Prewarm(collectionCard, kPrewarmedCollectionCards);
    }
    if (const Node* card = setup->unitCardMedium2.Get()) {
        UiElementBlueprintPool<UnitCard>::Prewarm(card, kPrewarmedMediumCards);
    }
}

// Hands the queued bundles over to the popup and marks the download as running. The popup is
// attached to the overlay's canvas.
void Loader::ShowDownloadPopup() {
    LoaderState& state = State();
    Globals* globals = Globals::GetDontCreate();
    DownloadPopup* popup =
        globals != nullptr && globals->menuSystems ? globals->menuSystems->GetDownloadPopup() : nullptr;
    const std::vector<const ZTAssetBundleInfo*> bundles = std::move(state.shouldDownloadBundles);
    const std::vector<const DownloadGroupConfig*> groups = std::move(state.shouldDownloadGroups);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. What is queued
    // while the popup is open then collects in fresh lists and waits for the next change.
    state.shouldDownloadBundles.clear();
    state.shouldDownloadGroups.clear();
    if (popup == nullptr) {
        GrixLogger::LogError("Content is missing, and there is no download popup to fetch it");
        return;
    }
    isDownloading = true;
    popup->Show(bundles, Bind(this, &Loader::OnDownloadPopupComplete), groups, "", true, &canvasGroup->GetNode(), false,
                nullptr);
}

// Sets the same flags as the step without a download, so the next frame starts Load. isDownloading
// must go down too, or the next change would wait forever at that step.
void Loader::OnDownloadPopupComplete() {
    LoaderState& state = State();
    state.shouldLoad2 = false;
    state.shouldLoad3 = true;
    isDownloading = false;
    if (Globals* globals = Globals::GetDontCreate(); globals != nullptr && globals->menuSystems) {
        if (DownloadPopup* popup = globals->menuSystems->GetDownloadPopup(false)) {
            popup->Close();
        }
    }
}

// Loads all queued scenes side by side, holds them back until they are ready, sign-in is settled
// and the consent sequences are through, then lets them activate together.
Routine Loader::Load() {
    LoaderState& state = State();
    loadingOperations.clear();
    for (const LoadSceneEntry& entry : state.loadScenes) {
        // Additive, so that the scenes stand next to each other and next to the persistent loader;
        // a load that replaced the current scene would leave only the last one.
        std::shared_ptr<engine::SceneLoad> load = SceneLoader::LoadSceneAsync(
            entry.sceneName, engine::LoadSceneMode::Additive, std::string(kDynamicScenesGroup));
        // Keeps the new scenes from starting up while the player is still being asked for consent.
        // A load held this way does not pass 0.9, which the loop below reads as complete.
        load->SetActivationAllowed(false);
        loadingOperations.push_back(std::move(load));
    }
    while (true) {
        // The slowest scene sets the pace: loads at 0.9 and 0.5 count as 1 and 0.5, so progress is
        // 0.5. With nothing to load it stays 1.
        float progress = 1;
        for (const auto& load : loadingOperations) {
            progress = std::min(progress, load->Progress() >= kReadyProgress ? 1.0f : load->Progress());
        }
        // Loading fills the display only up to 50; the bonus frames in OnFrame show the rest. With
        // a baseProgress of 10, say, a progress of 0.5 gives 10 + floor(0.5 * 40) = 30.
        ShowProgress(static_cast<float>(baseProgress) + std::floor(progress * static_cast<float>(50 - baseProgress)));
        UpdateUserId();
        // Even with the scenes ready, the routine stays here until the start-up decision or
        // SkipStartUpDecision has opened the gate.
        if (progress >= 1 && state.passedGooglePlayOrGameCenter) {
            break;
        }
        co_await Wait::NextFrame();
    }
    // What may be collected is asked first, then the terms: both before the game is played.
    co_await CollectConsentSequence();
    co_await AcceptTermsSequence();
    for (const auto& load : loadingOperations) {
        load->SetActivationAllowed(true);
    }
    // Says that the routine has done its part, not that the scenes are in; OnFrame still waits for
    // each load to report done before it counts the bonus frames.
    isDone = true;
    bonusFramesLeft = bonusFrames;
    co_await Wait::NextFrame();
}

// Runs once the overlay has faded out fully and returns the loader to idle, ready for the next
// request.
void Loader::FinishCycle() {
    // The duration is still unset only at the end of the first change, so later ones leave it and
    // the tracker alone.
    if (appStartDurationMs < 1) {
        appStartDurationMs = static_cast<int64_t>((engine::DeviceClock::LocalNow() - appStartTime).TotalMilliseconds());
        GrixLogger::LogDebug(LogTags(LogCategory::Loading), "App Start time: {}ms", appStartDurationMs);
        if (const Globals* globals = Globals::GetDontCreate(); globals != nullptr && globals->gameServices) {
            globals->gameServices->gameTrackingServices->loadingTimeTracker->AppStartCompleted();
        }
    }
    engine::ScreenSaver::SetKeepAwake(false);
    root->SetActive(false);
    // Emptying both lists is what ends the change: without operations OnFrame stops closing, and
    // with an empty queue LoadScene accepts a scene again.
    loadingOperations.clear();
    State().loadScenes.clear();
    DestroyLoadingScreen();
    if (NotificationView* view = Notifications()) {
        view->UnHide("Loader");
    }
}

// Shows a rounded whole number, so 54.17 reads as 54%. The text goes to the loading screen if that
// has a label, and to the overlay's own label otherwise.
void Loader::ShowProgress(float percent) {
    const std::string text = fmt::format("{}%", RoundHalfAwayToInt(percent));
    const LoadingScreen* screen = loadingScreen.Get();
    const bool screenShowsIt = screen != nullptr && screen->loadingProgress;
    if (screenShowsIt) {
        screen->loadingProgress->SetText(text);
    }
    // The overlay's own text stands in only for a screen without one: under a screen it would show through while
    // the overlay fades.
    if (engine::Label* own = loadingProgress.Get()) {
        own->SetText(screenShowsIt ? std::string() : text);
    }
}

void Loader::SetFade(float value) {
    // The clamp makes the fade land on exactly 0 and 1, which the steps in OnFrame and
    // AdvanceSceneChange test for. A last step from 0.05 down by 0.08 gives 0, not a negative
    // value.
    fade = std::clamp(value, 0.0f, 1.0f);
    canvasGroup->SetAlpha(fade);
}

}  // namespace grix
