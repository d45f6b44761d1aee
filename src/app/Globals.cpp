/*
 * Builds and tears down the root object that the rest of the game reaches its services through.
 * The first Globals::Get makes a persistent node, and Init then builds the logs, the model of
 * settings, progress, content and client services and, if wanted, the views with sound, menus and
 * input. Later parts take references or pointers to earlier ones, so the order of construction
 * matters. What has to exist before the root, such as the settings and the server address, sits in
 * a separate static state, and Reset ends a run so that a new root can be made.
 */
#include "progression/Globals.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/AppStartAndConnectionResponseHandler.h"
#include "app/GrixAssetBundles.h"
#include "app/RefusedActionNotifier.h"
#include "app/RightToBeForgottenHandler.h"
#include "app/ServerAddressEndpointData.h"
#include "app/downloads/TranslationManager.h"
#include "base/Bind.h"
#include "base/StackTrace.h"
#include "content/GameConfig.h"
#include "content/catalogue/LocationLevelOverrider.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemValueConfigDtoLoader.h"
#include "content/loading/ContentCheck.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/loading/GameConfigLoader.h"
#include "content/loading/MultiConfigLoader.h"
#include "content/parser/GameConfigParser.h"
#include "core/assets/AssetBundleManager.h"
#include "core/engine/Util.h"
#include "core/files/PathHelper.h"
#include "core/logging/EngineLogMessageReceivedHandler.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/logging/ZTLogger.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/EditorMode.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/events/UiEvents.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/debug/logic/LootRecorder.h"
#include "features/debug/logic/ReportingTool.h"
#include "features/debug/screens/DebugMenuServices.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/qatools/logic/PublicReplayManager.h"
#include "features/qatools/screens/GameNavigationBot.h"
#include "features/qatools/screens/LiveGameRepeater.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "features/settings/screens/ConsentPopup.h"
#include "features/settings/screens/SettingsMenuDownloadSection.h"
#include "features/worldmap/logic/LocationMarkerDatabase.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "platform/ads/AdsManager.h"
#include "platform/consent/ConsentManager.h"
#include "platform/consent/LocalConsentService.h"
#include "platform/crash/CrashlyticsInit.h"
#include "platform/crash/LogUploadManager.h"
#include "platform/notifications/LocalNotificationManager.h"
#include "platform/notifications/LocalNotificationSystem.h"
#include "platform/signin/GooglePlayService.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/TrackingEventService.h"
#include "presentation/effects/EffectHandle.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/hero/avatar/HeroGearAssets.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "presentation/sound/SharedWidgetSounds.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/rewards/LootResultValidator.h"
#include "progress/save/UserProgressionDataLoader.h"
#include "progression/GlobalData.h"
#include "progression/HeadlessGlobals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/config/BundledGameConfigLoader.h"
#include "sdk/config/GameConfigDownloadManager.h"
#include "sdk/config/GameConfigDownloadStorage.h"
#include "sdk/config/GameConfigPicker.h"
#include "sdk/config/GameConfigUpgrade.h"
#include "sdk/config/GameConfigUpgradeManager.h"
#include "sdk/download/FileDownloader.h"
#include "sdk/events/PlayerEventSender.h"
#include "sdk/experiments/ExperimentProgression.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/login/DeviceData.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/services/LongPoller.h"
#include "sdk/tracking/DataCollectionConsent.h"
#include "sdk/tracking/TrackingQueue.h"
#include "sdk/tracking/TrackingService.h"
#include "sdk/web/WebSender.h"
#include "services/DebugData.h"
#include "services/GameServices.h"
#include "services/LogUploadService.h"
#include "services/PlayerEventService.h"
#include "services/PlayerProfileService.h"
#include "services/ServiceEndpoint.h"
#include "services/UniverseService.h"
#include "services/developer/StressTests.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "services/downloads/QueuedFileDownloader.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventService.h"
#include "services/events/GameEventServiceSettings.h"
#include "services/sync/BatchResponseProcessor.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/GlobalGameData.h"
#include "settings/LogManager.h"
#include "settings/PlatformSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/ForceNavigation.h"
#include "ui/input/GlobalInput.h"

namespace grix {
namespace {

// What lives beside the root rather than in it. The settings, the log manager and the consent
// manager are made on demand, possibly before the root; the address, the bot and the replay check
// are handed in from outside. The root holds plain pointers into this state, so it has to be
// destroyed before these parts are.
struct RootState {
    Ref<Globals> globals;
    // Stays true after the root is destroyed, when the Ref above is empty again. The pair tells
    // "not made yet" from "already gone", and only Reset sets it back.
    bool created = false;
    std::unique_ptr<LogManager> logManager;
    std::unique_ptr<Settings> settings;
    std::optional<std::string> serverAddress;
    std::unique_ptr<ConsentManager> consentManager;
    std::function<void()> campaignBot;
    std::function<std::string(std::shared_ptr<ReplayData>)> replayValidation;
};

RootState& State() {
    // A function-local static is built at the first call, so code that runs during static
    // initialisation elsewhere also finds it ready.
    static RootState state;
    return state;
}

/// A timed section of the start-up log.
class LoadSection {
public:
    explicit LoadSection(std::string_view name) : name(name) { GrixLogger::BeginLoad(name); }
    // The destructor closes the section, so it ends with its block even on an early return or an
    // exception. Sections nest: those of InitModel and InitViews lie within "Globals.Init()".
    ~LoadSection() { GrixLogger::EndLoad(name); }
    // Not copyable, as a copy would end the same section a second time.
    LoadSection(const LoadSection&) = delete;
    LoadSection& operator=(const LoadSection&) = delete;

private:
    // Only a view, so the text must outlive the section. The string literals passed in this file
    // do.
    std::string_view name;
};

Store StoreOf(NativeStore store) {
    switch (store) {
        case NativeStore::AppleAppStore:
            return Store::Apple;
        case NativeStore::SamsungGalaxyStore:
            return Store::Samsung;
        case NativeStore::GooglePlayStore:
        // Google is also the answer for a store value that has no case of its own.
        default:
            return Store::Google;
    }
}

}  // namespace

const ActiveBuildSettings& Globals::ActiveBuildSettingsSingleton::Get() {
    return ActiveBuildSettings::Load();
}

// Loads the settings at the first call, which may come before there is a root, as InitLogManager
// needs them. Reset drops them, so a reference must not be kept across it; the next call loads
// them afresh.
Settings& Globals::SettingsSingleton::Get() {
    std::unique_ptr<Settings>& settings = State().settings;
    if (!settings) {
        settings = Settings::CreateAndLoad();
    }
    return *settings;
}

// Returns the root and builds it on the first call. The first two flags count only for the call
// that builds: a later call with other flags gets the root as it is. Once the root has been
// destroyed the result is null until Reset, so callers that may run during shutdown have to check
// it.
Globals* Globals::Get(bool createViews, bool persistGameEventQueue, bool throwErrorIfAlreadyInited) {
    RootState& state = State();
    if (Globals* globals = state.globals.Get()) {
        // Only a log entry, despite the flag's name: the caller still gets the existing root.
        if (throwErrorIfAlreadyInited) {
            GrixLogger::LogError("Globals was already inited, and we don't want that at this point");
        }
        return globals;
    }
    // The root was made and is gone, for instance when something asks for it while the game shuts
    // down. Building another at that point would bring the whole game back up, so the caller gets
    // null and the log gets the call stack.
    if (state.created) {
        ZTLogger::LogError("Trying to instantiate globals on destroy\r\n{}", CaptureStackTrace());
        return nullptr;
    }
    state.created = true;
    Node& node = Node::Create("Globals");
    node.MakePersistent();
    Globals& globals = node.AddComponent<Globals>();
    // Stored before Init, so that code which asks for the root during its construction gets this
    // one with the parts made so far. Without it, Get would find created set and no root, and
    // would take that for a shutdown.
    state.globals = &globals;
    // Has to be set before Init, which decides by it whether to build the views and the consent
    // service. The destructor reads it too.
    globals.createViews = createViews;
    globals.Init(false, persistGameEventQueue);
    return &globals;
}

// Never builds a root: null before the first Get and again after the root's destruction. This is
// the call for code that must not start the game as a side effect.
Globals* Globals::GetDontCreate() {
    return State().globals.Get();
}

// True when there is a root or one may still be made, which is when Get does not refuse. After a
// destruction without Reset it is false.
bool Globals::CanGetGlobals() {
    return State().globals.Get() != nullptr || !State().created;
}

// May be called ahead of Get so that early messages are caught; Init calls it again, and the
// second call does nothing. It loads the build settings and the player's settings if nobody has
// asked for them yet.
void Globals::InitLogManager() {
    RootState& state = State();
    if (state.logManager) {
        return;
    }
    state.logManager = std::make_unique<LogManager>(ActiveBuildSettingsSingleton::Get().buildSettings->logToEngine);
    state.logManager->InitSettings(SettingsSingleton::Get());
    GrixLogger::AddBreadcrumb("InitLogManager");
}

// Can be called at any time: without a root, menus or the setting for save notifications it does
// nothing, and it never creates the root.
void Globals::ShowSaveNotification(const std::string& message) {
    Globals* globals = GetDontCreate();
    if (globals == nullptr || !globals->menuSystems || globals->settings == nullptr ||
        !globals->settings->settingsData.showSaveNotifications) {
        return;
    }
    if (NotificationView* view = globals->menuSystems->NotificationView()) {
        view->ShowDevInfoNotification(message, 2);
    }
}

std::string Globals::ContentHost() const {
    // A back end on this machine serves the downloadable content too.
    if (const std::optional<std::string>& address = State().serverAddress) {
        // The address is expected without a trailing slash, since one is added here: "X" becomes
        // "X/bundles/".
        return *address + "/bundles/";
    }
    return activeBuildSettings->GetDlcHost();
}

// The manager belongs to the static state, so it outlives the root, while the service that it is
// given depends on the root's platform settings. The destructor therefore takes that service away
// again.
ConsentManager& Globals::GetOrCreateConsentManager() {
    std::unique_ptr<ConsentManager>& consentManager = State().consentManager;
    if (!consentManager) {
        consentManager = std::make_unique<ConsentManager>();
    }
    return *consentManager;
}

// Has to be called before Get builds the root. InitModel reads the address once to choose the
// endpoints and the content host, so a later call does not move the services already made. Reset
// forgets it, and each run has to set it anew.
void Globals::SetServerAddress(std::string address) {
    State().serverAddress = std::move(address);
}

// Has to be called before the views are built, as the debug menu's services get a copy at the end
// of InitViews. Unlike the server address, it survives Reset.
void Globals::SetCampaignBot(std::function<void()> start) {
    State().campaignBot = std::move(start);
}

// Follows the same rule as the campaign bot: copied into the debug menu's services once, and kept
// by Reset for the next run.
void Globals::SetReplayValidation(std::function<std::string(std::shared_ptr<ReplayData>)> validate) {
    State().replayValidation = std::move(validate);
}

// Ends the run and lets Get build a new root. The root goes first, because its parts point at the
// settings, the log manager and the consent manager released below. Pointers and references to the
// old root or its settings are invalid afterwards.
void Globals::Reset() {
    RootState& state = State();
    if (Globals* globals = state.globals.Get()) {
        // Destroyed at once rather than later, since the destructor still uses the consent manager
        // that this method releases.
        globals->GetNode().DestroyNow();
    }
    state.globals = nullptr;
    // Without this, Get would take the missing root for a shutdown and refuse to build another.
    state.created = false;
    // InitViews pointed this static at the settings, which are about to be freed.
    EffectsPlayer::settings = nullptr;
    // What the scenes and screens left for one another points into the content of the run that ends here.
    GlobalGameData::ForgetRun();
    ForceNavigation::Clear();
    // The background downloads hold the settings and the downloader of this root, which go with it.
    SettingsMenuDownloadSection::ResetRun();
    // The progress tutorials closed in the run that ends here; one started afresh offers them again.
    WorldFtueTutorialManager::viewedLocationTutorials.clear();
    state.logManager.reset();
    state.settings.reset();
    state.serverAddress.reset();
    state.consentManager.reset();
    DataCollectionConsent::Reset();
}

Globals::Globals() : liveGameRepeater(std::make_unique<LiveGameRepeater>()) {}

// The body runs before the members are destroyed, so this is where outside objects and other
// members lose their pointers to what is about to go.
Globals::~Globals() {
    if (gameStateSynchronizer) {
        // The synchronizer was given a plain pointer to the energy progression, which the user
        // progression owns. Clearing it here means that it does not matter which of the two
        // members is destroyed first.
        gameStateSynchronizer->RegisterServerActivityInterestee(nullptr);
    }
    // The consent service keeps its answers in this root's platform settings.
    if (createViews && State().consentManager) {
        State().consentManager->SetConsentService(nullptr);
    }
    // The headless root shares this root's parts without owning them. The comparison of the
    // configs makes sure that it is reset only if it still points into this root, and not if it
    // has been set up with another config since.
    if (HeadlessGlobals* headless = HeadlessGlobals::GetHeadlessDontCreate();
        headless != nullptr && headless->gameConfig == gameConfig.get()) {
        HeadlessGlobals::Reset();
    }
}

const BuildSettings* Globals::buildSettings() const {
    return activeBuildSettings != nullptr ? activeBuildSettings->buildSettings : nullptr;
}

// This and the accessors after it reach through the global data and give null while it is not
// loaded, or 0 for the layer mask. Callers therefore have one result to check instead of a chain.
const Multiverse* Globals::multiverse() const {
    return globalData != nullptr ? globalData->multiverse : nullptr;
}

const TweakValues* Globals::tweakValues() const {
    return globalData != nullptr ? globalData->tweakValues : nullptr;
}

const GameLogicConfig* Globals::gameLogicConfig() const {
    return globalData != nullptr ? globalData->gameLogicConfig : nullptr;
}

const SoundSetup* Globals::soundSetup() const {
    return globalData != nullptr ? globalData->soundSetup.Get() : nullptr;
}

const MenuSetup* Globals::menuSetup() const {
    return globalData != nullptr ? globalData->menuSetup.Get() : nullptr;
}

int Globals::raycastableLayers() const {
    return globalData != nullptr ? globalData->raycastableLayers : 0;
}

void Globals::InvokeDelayedDelegate(std::function<void()> action, float delaySeconds) {
    Schedule(delaySeconds, std::move(action), "InvokeDelayedDelegate");
}

void Globals::DisableKeyboardInput() {
    if (globalInput) {
        globalInput->DisableKeyboardInput();
    }
}

// False as well for a root built without views, which has no input object.
bool Globals::IsKeyboardInputEnabled() const {
    return globalInput && globalInput->IsKeyboardInputEnabled();
}

// Runs once, from Get. The log manager has to come first, as InitModel subscribes to its crash
// event. The red dots and the headless root need the finished model, and the views come last
// because they use all of it.
void Globals::Init(bool devSizedBatches, bool persistGameEventQueue) {
    LoadSection section("Globals.Init()");
    InitLogManager();
    GrixAssetBundles::LoadCommonGameAssetBundles(createViews);
    InitModel(devSizedBatches, persistGameEventQueue);
    // The user progression goes in as a plain pointer because it is null when the catalogue is
    // missing. The progress data and the config are made in every case.
    redDotCalculator = std::make_unique<RedDotCalculator>(userProgression.get(), *userProgressionData, *gameConfig);
    // Hands out pointers to this root's parts without passing on ownership; the destructor
    // withdraws them. Without views the menu setup is left null.
    HeadlessGlobals::ShareRoot({.globalData = globalData,
                                .settings = settings,
                                .gameConfig = gameConfig.get(),
                                .universe = universe,
                                .userProgressionData = userProgressionData.get(),
                                .activeBuildSettings = activeBuildSettings,
                                .redDotCalculator = redDotCalculator.get(),
                                .menuSetup = createViews ? menuSetup() : nullptr});
    Settings::onSaveProfilerDataEnabledChanged.Subscribe(this, &Globals::OnSaveProfilerDataEnabledChanged);
    if (createViews) {
        InitViews();
    }
}

// Builds everything that needs no screen, in order of dependency. The catalogue decides how much
// there is: without it the game services are not made, and with them the user progression, the
// ads, the attribution and the public replays are missing too. These members can therefore be null
// after a completed Init, and later code has to check them.
void Globals::InitModel(bool devSizedBatches, bool persistGameEventQueue) {
    activeBuildSettings = &ActiveBuildSettingsSingleton::Get();
    const BuildSettings& build = *activeBuildSettings->buildSettings;
    // Set ahead of the loading below, so a report of a crash during start-up already names the
    // build.
    GrixCrashlytics::SetCustomKey("branch", activeBuildSettings->branch);
    GrixCrashlytics::SetCustomKey("build", activeBuildSettings->jenkinsBuildNumber);
    GrixCrashlytics::SetCustomKey("commit", activeBuildSettings->commit);
    State().logManager->EngineLogMessageHandler().onCrash.Subscribe(this, &Globals::OnCrash);

    {
        LoadSection load("GlobalData");
        globalData = GlobalDataProvider::GetGlobalData();
    }

    // Points into the static state and is not owned by the root, which is why Reset frees the
    // settings only after the root.
    settings = &SettingsSingleton::Get();
    lootRecorder = std::make_unique<LootRecorder>(*settings);
    platformSettings = std::make_unique<PlatformSettings>(PlatformSettings::CreateAndLoad(settings->wasCreated));
    if (createViews) {
        // The player decides what is collected before anything is: until the answer, nothing is.
        ConsentManager& consent = GetOrCreateConsentManager();
        consent.SetConsentService(std::make_unique<LocalConsentService>(*platformSettings));
        consent.Initialize({}, false);
    }
    GrixCrashlytics::SetCustomKey("language", engine::DeviceInfo::LanguageCode());
    GrixLogger::AddBreadcrumb("Globals.Init() - {}", activeBuildSettings->GameVersion());
    trackingQueue = std::make_unique<TrackingQueue>();
    GrixLogger::AddBreadcrumb("PathHelper.GetCacheDataPath()");
    GrixLogger::LogDebug("Cache path: {}", PathHelper::GetCacheDataPath().string());
    GrixLogger::LogDebug("Persistent data path: {}", PathHelper::GetPersistentDataPath().string());
    GooglePlayService::Init();

    // Read once and used for both the saved progress and the login data below, so the two belong
    // to the same environment.
    const std::string environmentName = settings->GetEnvironmentName(&build);
    // Set by the loader when there was no saved progress and a new one was made. The last step of
    // this method depends on it.
    bool didCreate = false;
    {
        LoadSection load("UserProgressionData");
        userProgressionData = UserProgressionDataLoader::LoadOrCreate(didCreate, environmentName);
        // Null when the global data or its multiverse is missing. The parts below that need a
        // catalogue test for this.
        universe = multiverse() != nullptr ? multiverse()->universe : nullptr;
    }

    {
        LoadSection load("ClientSaveData");
        const EnvironmentConfiguration environment = build.GetEnvironmentConfiguration(environmentName);
        environmentData =
            std::make_unique<EnvironmentData>(environment.environmentName, environment.environmentUrlPart);
        clientSaveData = std::make_unique<ClientSaveData>(*environmentData);
        GrixCrashlytics::SetUserId(clientSaveData->GetUserData().userId);
    }

    {
        LoadSection load("GameConfigData");
        gameConfigUpgradeStorage = std::make_unique<GameConfigUpgradeStorage>();
        gameConfigDownloadStorage = std::make_unique<GameConfigDownloadStorage>();
        gameConfigUpgradeManager =
            std::make_unique<GameConfigUpgradeManager>(*gameConfigUpgradeStorage, gameConfigDownloadStorage.get());
        // Without a readable multi config the package gets an empty one. The object has to exist
        // either way, since the picker, the synchronizer and others keep a reference to it.
        bundledMultiConfigData =
            std::make_unique<MultiConfigDataDto>(MultiConfigLoader::LoadMultiConfig().value_or(MultiConfigDataDto()));
        MultiConfigValidator::ValidateMultiConfig(*bundledMultiConfigData);
        // Done before the picker is made, so an override that does not fit the package's configs
        // is gone when the config is chosen.
        settings->RemoveInvalidGameConfigOverride(*bundledMultiConfigData);
        bundledGameConfigLoader = std::make_unique<BundledGameConfigLoader>();
        gameConfigPicker = std::make_unique<GameConfigPicker>(
            *gameConfigUpgradeManager, userProgressionData->gameConfigData, *bundledMultiConfigData,
            *bundledGameConfigLoader, *gameConfigDownloadStorage);
        // When an outdated upgrade is removed, the dynamic data in the progress is cleared with
        // it, before the config is loaded and before other services read that data.
        if (gameConfigPicker->RemoveOldUpgrade()) {
            GrixLogger::LogDebug("Had old client game config upgrade. Clearing dynamic data");
            userProgressionData->ClearDynamicData();
        }
    }

    {
        LoadSection load("GameConfig");
        // Made empty here. Many parts below keep a reference to this object, so it must not be
        // replaced by another once they exist.
        gameConfig = std::make_unique<GameConfig>();
        // Optional: without the values the pointer stays null and the start-up goes on.
        if (std::optional<ItemValueConfigDto> values = ItemValueConfigDtoLoader::Load()) {
            itemValueConfigDto = std::make_shared<const ItemValueConfigDto>(std::move(*values));
        }
        locationMarkerDatabase = std::make_unique<LocationMarkerDatabase>();
    }
    const std::optional<LoadedGameConfig> loaded = LoadGameConfigWithFallback("Globals.Init", false);
    if (!loaded) {
        // Logged but not fatal. The construction continues, and the line below supplies default
        // versions for the client API.
        GrixLogger::LogError("The package has no game config that loads");
    }
    const LoadedGameConfig versions = loaded.value_or(LoadedGameConfig());

    {
        LoadSection load("GameStateSynchronizer");
        gameConfigFileDownloader = std::make_unique<EngineWebRequestFileDownloader>(*this);
        gameConfigDownloadManager = std::make_unique<GameConfigDownloadManager>(
            *gameConfigFileDownloader, *gameConfigDownloadStorage,
            [](const std::string& version) { return GameConfigDownloadUrl::GetUrl(version); });
        gameStateSynchronizer = std::make_unique<GameStateSynchronizer>(
            build, universe, *gameConfig, *userProgressionData, *gameConfigUpgradeManager, *bundledMultiConfigData,
            *gameConfigDownloadManager);
        batchResponseProcessor = std::make_unique<BatchResponseProcessor>(*gameStateSynchronizer);
    }

    {
        LoadSection load("UniverseService");
        webSender = std::make_unique<WebSender>(*this);
        // The same address that redirects the content host also replaces the environment's own
        // endpoints, so a local back end serves both.
        if (const std::optional<std::string>& address = State().serverAddress) {
            serviceEndpointData = std::make_unique<ServerAddressEndpointData>(*environmentData, *address);
        } else {
            serviceEndpointData = std::make_unique<ServiceEndpointData>(*environmentData);
        }
        universeService = std::make_unique<UniverseService>(*serviceEndpointData, *webSender, *activeBuildSettings);
    }

    {
        LoadSection load("EventSenders");
        playerEventSender = std::make_unique<PlayerEventSender>(*webSender, *serviceEndpointData, *clientSaveData);
        deviceData = std::make_unique<DeviceData>(activeBuildSettings->GameVersion(),
                                                  StoreOf(activeBuildSettings->store), "Grix", "0.0.11", "", "", "");
        // Takes its services by reference, so they have to be made before it and must live as long
        // as it does.
        clientApi = std::make_unique<ClientAPI>(ClientAPI::Setup{
            .routineStarter = *this,
            .gameStateSynchronizer = *gameStateSynchronizer,
            .batchResponseProcessor = *batchResponseProcessor,
            .environmentData = *environmentData,
            .serviceEndpointData = *serviceEndpointData,
            .playerEventSender = *playerEventSender,
            .clientSaveData = *clientSaveData,
            .trackingQueue = trackingQueue.get(),
            .facebookAppId = "",
            .gameVersion = activeBuildSettings->GameVersion(),
            .builtInUniverseVersion = multiverse() != nullptr ? multiverse()->hash : "",
            .gameConfigVersion = versions.clientGameConfigVersion,
            .multiConfigVersion = versions.multiConfigVersion,
            .builtInMultiConfigVersion = bundledMultiConfigData->multiConfigHash,
            .cheatOverrideGameConfig = versions.gameConfigOverride,
            .cheatOverrideMultiConfig = false,
            .deviceData = *deviceData,
            .devSizedBatches = devSizedBatches,
            .getPlayer2 = gameConfig->gameConfigVersion > 28,
            .persistGameEventQueue = persistGameEventQueue,
        });
        // Closes a circle: the client API needed the synchronizer in its setup, and the
        // synchronizer needs the API. It has none before this line, so no sync may be started
        // earlier.
        gameStateSynchronizer->SetClientApi(*clientApi);
        debugData = std::make_unique<DebugData>(*deviceData, *activeBuildSettings, *settings, *clientApi,
                                                *userProgressionData, *gameConfig, *bundledMultiConfigData);
        debugData->appStartDurationMs = [] { return Loader::GetAppStartDurationMs(); };
        // The translation manager is made later, in InitViews, and only if its toggle is on. It is
        // therefore looked up when the debug text is built, not now.
        debugData->downloadedTranslationVersion = [this]() -> std::optional<std::string> {
            return translationManager ? translationManager->GetDownloadedTranslationVersion() : std::nullopt;
        };
        // The lambda holds the debug data by plain pointer, so that object must live as long as
        // the service can ask for the text.
        logUploadService = std::make_unique<LogUploadService>(
            *clientApi, [data = debugData.get()] { return data->GetDebugString(); }, *activeBuildSettings);
        logUploadManager = std::make_unique<LogUploadManager>(*logUploadService);
        gameEventSender = std::make_unique<GameEventSender>(*clientApi);
        gameEventServiceSettings = std::make_unique<GameEventServiceSettings>();
        gameEventService = std::make_unique<GameEventService>(*clientApi, *gameEventSender, *settings, build, *this,
                                                              *gameEventServiceSettings);
        playerEventService = std::make_unique<PlayerEventService>(*clientApi, *playerEventSender, build, *settings,
                                                                  *bundledMultiConfigData);
    }

    {
        LoadSection load("GameServices");
        longPoller = std::make_unique<LongPoller>(*this, *clientSaveData, *serviceEndpointData, *clientApi);
        // The services take the catalogue by reference, so they cannot be made without one.
        if (universe != nullptr) {
            gameServices = std::make_unique<GameServices>(
                *clientApi, *userProgressionData, *settings, *activeBuildSettings, build, *webSender, *gameEventService,
                *playerEventService, *serviceEndpointData, *universe, *longPoller, *gameStateSynchronizer,
                *clientSaveData, *deviceData, *gameConfig, *trackingQueue, *platformSettings);
        } else {
            GrixLogger::LogError("The global data has no catalogue, so the game services are not made");
        }
    }

    {
        LoadSection load("LogUploadManager");
        if (gameServices) {
            // The upload manager was made before the game services existed, so it gets the
            // tracking service only now.
            logUploadManager->SetTrackingService(gameServices->trackingEventService.get());
            lowMemoryLogUploader = std::make_unique<LowMemoryLogUploader>(*settings, *logUploadManager, *gameConfig,
                                                                          *gameServices->trackingEventService);
            logAutoUploadManager =
                std::make_unique<LogAutoUploadManager>(*gameServices, *logUploadService, build, *logUploadManager);
        }
        // What an earlier run's crash left goes out now, under the consent that the player has given on this device.
        // Tools and bots without views ask for no consent, so they leave the reports to the game.
        if (createViews) {
            logUploadManager->UploadCrashReports(*CrashlyticsInit::Reporter());
        }
    }

    {
        LoadSection load("UserProgression");
        // Game services are made only when there is a catalogue, so dereferencing universe below
        // needs no check of its own.
        if (gameServices && logAutoUploadManager) {
            userProgression = std::make_unique<UserProgression>(
                *gameServices, *gameEventService, *userProgressionData, *universe, *settings, *gameConfig,
                *logAutoUploadManager, *gameConfigUpgradeManager, *clientApi);
            // Lets the energy progression hear of the server's activity. The pointer is not owned,
            // and the destructor clears it before the user progression goes.
            gameStateSynchronizer->RegisterServerActivityInterestee(userProgression->energyProgression.get());
            gameServices->playerProfileService->GivePlayerDefaultNameAndAvatarIfNeeded();
        }
    }

    {
        LoadSection load("LocationEncounterOverrider");
        if (universe != nullptr) {
            FtueProgression* ftue = userProgression ? userProgression->ftueProgression.get() : nullptr;
            // The lambda holds the tutorial progress by plain pointer and asks for the lessons
            // anew at each call. Without a user progression it reports that none are pending.
            locationLevelOverrider = std::make_unique<LocationLevelOverrider>(*universe, [ftue] {
                return ftue != nullptr ? ftue->GetPendingLessons() : LocationLevelOverrider::PendingLessons();
            });
        }
    }

    {
        LoadSection load("FileDownloader");
        if (gameServices) {
            publicReplayManager = std::make_unique<PublicReplayManager>(*gameServices);
        }
        // In the editor the bundles come from a mock downloader that is given a folder's name
        // instead of going through a web request.
        if (engine::EditorMode::IsEnabled()) {
            bundleFileDownloader = std::make_unique<MockFileDownloader>("DownloadableAssetBundles", *this, 0.001f);
        } else {
            bundleFileDownloader = std::make_unique<EngineWebRequestFileDownloader>(*this);
        }
        queuedFileDownloader = std::make_unique<QueuedFileDownloader>(*bundleFileDownloader);
        assetBundleDownloader = std::make_unique<AssetBundleDownloader>(*queuedFileDownloader, ContentHost());
        // Translations get a downloader and a queue of their own, so they do not wait behind the
        // much larger list of asset bundles.
        translationFileDownloader = std::make_unique<EngineWebRequestFileDownloader>(*this);
        queuedTranslationFileDownloader = std::make_unique<QueuedFileDownloader>(*translationFileDownloader);
    }

    // A Live build leaves these pointers null, and the debug menu's services receive them as null.
    if (build.buildType != BuildType::Live) {
        longPollerStressTest =
            std::make_unique<LongPollerStressTest>(*clientSaveData, *webSender, *serviceEndpointData, *this);
        syncErrorStressTest = std::make_unique<SyncErrorStressTest>(*gameEventService);
        serverExceptionStressTest = std::make_unique<ServerExceptionStressTest>(*gameEventService, *clientApi);
        fullFullSyncStressTest = std::make_unique<FullSyncStressTest>(*gameStateSynchronizer);
    }

    {
        LoadSection load("Attribution");
        if (gameServices) {
            installAttributionManager = std::make_unique<InstallAttributionManager>(
                *gameServices->trackingEventService, *gameServices->gameTrackingServices, *gameEventService,
                *platformSettings, *gameConfig, *clientApi, *userProgressionData, *gameServices->advertisingIdTracker);
        }
    }
    {
        LoadSection load("Ads");
        if (gameServices) {
            // The experiments are passed as a plain pointer, null without a user progression; the
            // other services are certain to exist here.
            adsManager = std::make_unique<AdsManager>(
                build.ironSourceKeyAndroid, build.ironSourceKeyDemandOnlyAndroid, build.ironSourceInstanceIdAndroid,
                *gameConfig, *gameServices, clientApi.get(), *settings,
                userProgression ? userProgression->experimentsProgression.get() : nullptr, *activeBuildSettings);
        }
    }
    // Applies only to progress made in this very start, so a returning demo player's progress is
    // left alone. It comes last because it works through the finished user progression.
    if (didCreate && activeBuildSettings->demoBuild && build.buildType != BuildType::Live && userProgression) {
        userProgression->debugProgression->CheatAll(5, 5, false);
    }
}

// Called through an event, possibly when the menus are not there, so both the registry and the
// view are checked.
void Globals::OnLootValidationFailed() {
    if (NotificationView* view = menuSystems ? menuSystems->NotificationView() : nullptr) {
        view->ShowDevWarningNotification("Loot discrepancy: check logs for more info", 5);
    }
}

// Builds sound, effects, menus and input on top of the finished model, then connects the services'
// events to notifications. The handlers look up the menu registry when they fire. Steps that need
// the game services or the user progression are left out when those are missing.
void Globals::InitViews() {
    // The engine's UI events serve every scene; a drag starts only after this much movement.
    constexpr float kDragThresholdPixels = 25;
    engine::UiEvents::SetDragThreshold(kDragThresholdPixels);
    Node& listener = Node::Create("AudioListener");
    // Kept across scene changes, so sound still has a listener while scenes are swapped.
    listener.MakePersistent();
    listener.AddComponent<engine::AudioListener>();
    audioListener = &listener;

    {
        LoadSection load("SoundManager");
        SoundPlayer& player = GetNode().AddComponent<SoundPlayer>();
        const SoundSetup* setup = soundSetup();
        // A missing sound setup is passed on as null for both the mixer and the setup; the player
        // is made all the same.
        player.Init(settings, setup != nullptr ? setup->mixer : nullptr, setup, gameConfig.get(),
                    globalData != nullptr ? globalData->heroGearSoundSetup.Get() : nullptr);
        soundPlayer = &player;
        InstallSharedWidgetSounds();
    }
    {
        LoadSection load("EffectsManager");
        effectManager = std::make_unique<EffectManager>(engine::EditorMode::IsEnabled());
        // A static pointer into the settings, which outlive this root but not a Reset; Reset
        // clears it before it frees them.
        EffectsPlayer::settings = settings;
    }
    // With the toggle off the manager stays null for the whole run, so everything that uses it
    // checks first.
    if (settings->GetFeatureToggle(FeatureToggle::DownloadTranslations)) {
        LoadSection load("TranslationManager");
        translationManager = std::make_unique<TranslationManager>(*queuedTranslationFileDownloader,
                                                                  *activeBuildSettings, *gameConfig, ContentHost());
        translationManager->Load();
    }
    {
        LoadSection load("Menus");
        // Made before the menus, which take its pointer, but initialised only after them in the
        // "Input" section, because its Init needs the menu registry in turn. Until then it must
        // not be relied on to handle keys.
        globalInput = std::make_unique<GlobalInput>();
        heroGearManager = &GetNode().AddComponent<HeroGearManager>();
        heroGearManager->Init(*gameConfig, universe != nullptr ? universe->heroGearConfig.Get() : nullptr,
                              std::make_unique<GrixAssetsBlueprintLoader>(), userProgression.get(),
                              std::make_unique<AssetBundleHeroGearDownloads>(assetBundleDownloader.get()), universe);
        const MenuSetup& setup = Required(menuSetup());
        MenuCanvas& canvas = Required(engine::Instantiate(Required(setup.canvas.Get())).GetComponent<MenuCanvas>());
        canvas.GetNode().MakePersistent();
        menuCanvas = &canvas;
        // Made almost empty, as the registry keeps a pointer to it. FillDebugMenuServices sets the
        // other fields at the end, and the menus see them through that same pointer.
        debugMenuServices = std::make_unique<DebugMenuServices>();
        // Before the registry declares the menus, which build the replay browser only where there are replays.
        debugMenuServices->publicReplayManager = publicReplayManager.get();
        // Several of these services, such as the game services, the ads and the user progression,
        // are null without a catalogue, so they are passed as pointers for the menus to check.
        menuSystems = std::make_unique<MenuSystems>(
            setup, canvas, *gameConfig, settings,
            MenuSystems::RootServices{.universe = universe,
                                      .soundPlayer = soundPlayer.Get(),
                                      .activeBuildSettings = activeBuildSettings,
                                      .buildSettings = buildSettings(),
                                      .gameEventService = gameEventService.get(),
                                      .clientApi = clientApi.get(),
                                      .assetBundleDownloader = assetBundleDownloader.get(),
                                      .globalInput = globalInput.get(),
                                      .gameServices = gameServices.get(),
                                      .userProgression = userProgression.get(),
                                      .soundSetup = soundSetup(),
                                      .tweakValues = tweakValues(),
                                      .logUploadManager = logUploadManager.get(),
                                      .adsManager = adsManager.get(),
                                      .consentManager = &GetOrCreateConsentManager(),
                                      .debugMenu = debugMenuServices.get(),
                                      .heroGearManager = heroGearManager.Get()});
    }
    // The popup belongs to the local consent service alone. With another service installed, or
    // none, the cast gives null and nothing is attached.
    if (auto* consent = dynamic_cast<LocalConsentService*>(GetOrCreateConsentManager().GetConsentService())) {
        consent->SetPresenter(Bind(this, [this, consent](const std::vector<ServiceConsent>& current,
                                                         const IConsentService::Dismissed& answer) {
            ConsentPopup* popup = menuSystems ? menuSystems->GetMenu<ConsentPopup>() : nullptr;
            if (popup == nullptr) {
                // Without a popup the current choices are returned unchanged, so whoever asked
                // still gets an answer and is not left waiting.
                answer(current);
                return;
            }
            // Reduces the separate choices to one yes or no: granted and refused together count as
            // refused. For an empty list all_of gives true.
            const bool granted =
                std::ranges::all_of(current, [](const ServiceConsent& choice) { return choice.status; });
            // The player's single answer is spread over all services by AnswerAll, the reverse of
            // the reduction above.
            popup->Show(consent->HasAnswered(), granted,
                        [answer](bool accepted) { answer(LocalConsentService::AnswerAll(accepted)); });
        }));
        // An acceptance is told once; a refusal is not told at all, as nothing may be tracked then.
        consent->onAnswerChanged.Subscribe(this, [this](bool grantsAll) {
            if (grantsAll && gameServices && gameServices->trackingEventService) {
                gameServices->trackingEventService->TrackPrivacyAction("Accept", "DataCollectionConsent", "");
            }
        });
    }
    const BuildType buildType = buildSettings()->buildType;
    engine::DebugLines::SetEnabled(buildType == BuildType::Dev || buildType == BuildType::Qa);
    if (buildType == BuildType::Dev) {
        // Only developer builds show these as toasts. The event is static and not part of this
        // root's synchronizer, so the subscription names this root as its owner.
        GameStateSynchronizer::onSyncWarning.Subscribe(this, [this](std::string_view message) {
            if (NotificationView* view = menuSystems ? menuSystems->NotificationView() : nullptr) {
                view->ShowDevWarningNotification(fmt::format("Sync warning\n{}", message), 5);
            }
        });
        LogToFileMessageFilter::onFilteredLogMessage.Subscribe(this, [this](std::string_view message) {
            // Read for each message, so the toggle takes effect while the game runs.
            if (!settings->GetFeatureToggle(FeatureToggle::NotifyFilteredLog)) {
                return;
            }
            if (NotificationView* view = menuSystems ? menuSystems->NotificationView() : nullptr) {
                // Not logged again: the message was kept out of the log on purpose.
                view->ShowDevWarningNotification(std::string(message), 2, false);
            }
        });
    }
    // Failed bundles and assets are shown in every build except Live.
    if (buildType != BuildType::Live && menuSystems) {
        AssetBundleManager::onFailLoadBundle.Subscribe(this, [this](const std::string& bundleNameWithHash) {
            if (NotificationView* view = menuSystems->NotificationView()) {
                view->ShowQaErrorNotification(fmt::format("Failed to load bundle '{}'", bundleNameWithHash), 10);
            }
        });
        AssetBundleManager::onFailLoadAsset.Subscribe(
            this, [this](const std::string& bundleNameWithHash, const std::string& assetName) {
                if (NotificationView* view = menuSystems->NotificationView()) {
                    view->ShowQaErrorNotification(
                        fmt::format("Failed to load '{}' from bundle '{}'", assetName, bundleNameWithHash), 10);
                }
            });
    }
    // The services' own developer warnings show as toasts; each decides for itself in which builds it warns.
    if (userProgression && userProgression->pvpProgression) {
        userProgression->pvpProgression->onQaNotification.Subscribe(
            this, [this](const std::string& text, float seconds) {
                if (NotificationView* view = menuSystems ? menuSystems->NotificationView() : nullptr) {
                    view->ShowQaWarningNotification(text, seconds);
                }
            });
    }
    if (adsManager) {
        adsManager->onQaNotification.Subscribe(this, [this](const std::string& text, float seconds) {
            if (NotificationView* view = menuSystems ? menuSystems->NotificationView() : nullptr) {
                view->ShowQaInfoNotification(text, seconds);
            }
        });
    }
    if (gameServices) {
        gameServices->trackingService->onTrackingEvent.Subscribe(
            this, [this](const std::string& /*eventType*/, const std::string& json) {
                // The setting is read for each event, so switching it needs no restart. The toast
                // shows the event's raw JSON.
                if (settings->settingsData.showTrackingNotifications && menuSystems) {
                    if (NotificationView* view = menuSystems->NotificationView()) {
                        view->ShowDevInfoNotification(json, 5);
                    }
                }
            });
    }
    // Both handlers need menus to show their messages and services to listen to. The user
    // progression may still be null and goes in as a pointer.
    if (menuSystems && gameServices) {
        appStartAndConnectionHandler = std::make_unique<AppStartAndConnectionResponseHandler>(
            *menuSystems, userProgression.get(), *gameConfig, *gameServices);
        appStartAndConnectionHandler->Dummy();
        refusedActionNotifier =
            std::make_unique<RefusedActionNotifier>(*menuSystems, *gameServices, userProgression.get());
    }
    {
        LoadSection load("LocalNotificationManager");
        if (gameServices && userProgression) {
            localNotificationManager = std::make_unique<LocalNotificationManager>(
                *gameServices->gameTrackingServices->ftueTrackingService,
                *gameServices->gameTrackingServices->localNotificationTracker, *gameConfig, *userProgression,
                *settings);
        }
    }
    {
        LoadSection load("Input");
        if (menuSystems) {
            // The second half of the input's construction, now that the registry exists; from here
            // on it has what its shortcuts work with.
            globalInput->Init(*settings, *menuSystems, buildType, gameServices.get(), userProgression.get(),
                              gameConfig.get(), universe);
        }
    }
    {
        LoadSection load("Misc");
        if (menuSystems) {
            menuSystems->modalManager.onModalAdded.Subscribe(
                this, [this](const std::string& trackingId, Node*, bool trackingEnabled) {
                    // A modal without a tracking id is neither logged nor tracked.
                    if (trackingId.empty()) {
                        return;
                    }
                    if (gameConfig->modalManagerLogModalAdded) {
                        GrixLogger::AddBreadcrumb("Modal Added: {}", trackingId);
                    }
                    // The log entry above depends only on the config, while the tracker also needs
                    // the modal's own consent to tracking and the game services.
                    if (trackingEnabled && gameServices && gameServices->gameTrackingServices != nullptr) {
                        gameServices->gameTrackingServices->uiTracker->Show(trackingId, false, false);
                    }
                });
            menuSystems->modalManager.onModalRemoved.Subscribe(this, [this](const std::string& trackingId, Node*) {
                if (!trackingId.empty() && gameConfig->modalManagerLogModalRemoved) {
                    GrixLogger::AddBreadcrumb("Modal Removed: {}", trackingId);
                }
            });
        }
        LootResultValidator::onLootValidationFailed.Subscribe(this, &Globals::OnLootValidationFailed);
    }
    GetNode().MakePersistent();
    Util::onQuit.Subscribe(this, [this](bool quitApplication) {
        // Set in both cases, since the event also comes with quitApplication false. The automatic
        // log uploads end then too, and only HandleQuit is kept for a real quit.
        autoLogUploadsStopped = true;
        if (lowMemoryLogUploader) {
            lowMemoryLogUploader->OnQuit();
        }
        if (quitApplication) {
            HandleQuit();
        }
    });
    // The install event is sent ahead of the start event below, so the tracking of a first run
    // begins with the install.
    if (platformSettings->ShouldTrackAppInstall()) {
        GrixLogger::LogDebug("Track app install");
        if (gameServices) {
            gameServices->trackingEventService->TrackAppInstall();
        }
    }
    if (gameServices) {
        gameServices->trackingEventService->TrackAppStart();
    }
    if (localNotificationManager) {
        localNotificationManager->TryRegisterForNotifications();
    }
    if (menuSystems && userProgression) {
        rightToBeForgottenHandler =
            std::make_unique<RightToBeForgottenHandler>(*menuSystems, *userProgression, *settings);
    }
    // The reporting tool exists only in builds that allow cheats. It gets plain pointers to the
    // debug data and the upload manager, which this root owns.
    if (buildSettings() != nullptr && buildSettings()->allowCheats && serviceEndpointData) {
        ReportingTool::Init(*buildSettings(), debugData.get(), logUploadManager.get(), *this, *serviceEndpointData);
    }
    // Has to come last: it copies the pointers as they are now, and a part made afterwards would
    // stay null in the debug menu.
    FillDebugMenuServices();
}

// Made at the first request, and only once the menus, the config and the settings exist. A call
// that comes too early gets null and changes nothing, so a later one can still succeed.
GameNavigationBot* Globals::GetGameNavigationBot() {
    if (!gameNavigationBot && menuSystems && gameConfig && settings != nullptr) {
        gameNavigationBot = std::make_unique<GameNavigationBot>(*this, *menuSystems, *gameConfig, *settings);
    }
    return gameNavigationBot.get();
}

void Globals::StartRepeatedAutoGame(std::shared_ptr<StartEncounterContext> context,
                                    std::shared_ptr<Encounter> encounter, int times) {
    // The repeater is made in the constructor and not in Init, so it is there even in a root
    // without views.
    liveGameRepeater->StartRepeatPlay(std::move(context), std::move(encounter), times);
}

// Copies plain pointers while the root keeps the ownership. A null field means that the part was
// not made in this build or run, as with the stress tests in a Live build.
void Globals::FillDebugMenuServices() {
    if (!debugMenuServices) {
        return;
    }
    DebugMenuServices& debug = *debugMenuServices;
    debug.debugData = debugData.get();
    debug.universeService = universeService.get();
    debug.logUploadService = logUploadService.get();
    debug.deviceData = deviceData.get();
    debug.multiConfig = bundledMultiConfigData.get();
    debug.gameStateSynchronizer = gameStateSynchronizer.get();
    debug.localNotificationManager = localNotificationManager.get();
    debug.longPollerStressTest = longPollerStressTest.get();
    debug.syncErrorStressTest = syncErrorStressTest.get();
    debug.serverExceptionStressTest = serverExceptionStressTest.get();
    debug.fullSyncStressTest = fullFullSyncStressTest.get();
    debug.multiverse = multiverse();
    debug.profilerLogPath = GetProfilerLogPath();
    debug.loadWorld = [] { Loader::LoadWorld(); };
    debug.loadGameConfigIfUpdated = Bind(this, [this](std::string_view context) { LoadGameConfigIfUpdated(context); });
    debug.testAppTrackingConsent = [] { Loader::TestAppTrackingConsent(); };
    debug.onAppStartCompleted = Bind(this, [this](const AppStartResponseDto& response) {
        // Checked when called, since the handler is missing without menus or game services. The
        // response is passed on as a success, with no error.
        if (appStartAndConnectionHandler) {
            appStartAndConnectionHandler->OnAppStartCompleted(response, std::nullopt);
        }
    });
    debug.reloadTranslations = Bind(this, [this] {
        // The manager exists only if translations may be downloaded; otherwise both translation
        // commands do nothing.
        if (translationManager) {
            translationManager->Load();
        }
    });
    debug.checkForTranslations = Bind(this, [this] {
        if (translationManager) {
            translationManager->CheckForNewVersions({}, false);
        }
    });
    debug.isLoaderLoading = [] { return Loader::IsLoading(); };
    // Copied from the static state, so a bot or a replay check registered after this point does
    // not reach the debug menu of this root.
    debug.startCampaignBot = State().campaignBot;
    debug.validateReplay = State().replayValidation;
    // Brings the frame rate display back at start-up if the saved setting has it on, but only in
    // builds that allow cheats.
    if (buildSettings() != nullptr && buildSettings()->allowCheats && settings->IsShowFps()) {
        DebugSettingsMenu::ShowFps(true);
    }
}

}  // namespace grix
