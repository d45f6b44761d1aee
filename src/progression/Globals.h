#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/IntervalScheduler.h"

namespace grix {

class LootRecorder;
class ActiveBuildSettings;
class AdsManager;
class LocalNotificationManager;
class UserProgression;
class RedDotCalculator;
class AppStartAndConnectionResponseHandler;
class RefusedActionNotifier;
class AssetBundleDownloader;
class BatchResponseProcessor;
class BuildSettings;
class ClientAPI;
class ClientSaveData;
class DebugData;
struct DebugMenuServices;
class DeviceData;
class EffectManager;
class EnvironmentData;
class GameConfig;
class GameConfigDownloadManager;
class GameConfigDownloadStorage;
class GameConfigPicker;
class GameConfigUpgradeManager;
class GameConfigUpgradeStorage;
class GameEventSender;
class GameEventService;
class GameServices;
class GameStateSynchronizer;
class GlobalInput;
class HeroGearManager;
class InstallAttributionManager;
class ItemValueConfigDto;
class ConsentManager;
class IFileDownloader;
class ServiceEndpointData;
class LocationLevelOverrider;
class LogAutoUploadManager;
class LogManager;
class LogUploadManager;
class MenuSetup;
class LogUploadService;
class LowMemoryLogUploader;
class LongPoller;
class MenuCanvas;
class MenuSystems;
class PlayerEventSender;
class PlayerEventService;
class PublicReplayManager;
class GameNavigationBot;
class LiveGameRepeater;
class QueuedFileDownloader;
class RightToBeForgottenHandler;
class LocationMarkerDatabase;
class Settings;
class SoundPlayer;
class SoundSetup;
class TrackingQueue;
class TranslationManager;
class UniverseService;
class UserProgressionData;
class WebSender;
class BundledGameConfigLoader;
class FullSyncStressTest;
class LongPollerStressTest;
class ServerExceptionStressTest;
class SyncErrorStressTest;
struct GameEventServiceSettings;
struct MultiConfigDataDto;
struct GameLogicConfig;
struct GlobalData;
struct Multiverse;
struct PlatformSettings;
struct Encounter;
struct ReplayData;
struct StartEncounterContext;
struct TweakValues;
struct Universe;

/// The composition root of the client: one per run, on the persistent node "Globals". It builds every model and
/// service in one fixed order, owns them for the run, drives them each frame and fixed step, forwards the device's
/// focus, pause, low-memory and quit notices, and starts the timed routines of plain objects.
class Globals final : public RoutineStarter {
public:
    /// The result of one content load.
    struct LoadedGameConfig {
        std::string multiConfigVersion;
        std::string clientGameConfigVersion;
        bool gameConfigOverride = false;
    };

    /// The build settings of this build, loaded once.
    struct ActiveBuildSettingsSingleton {
        static const ActiveBuildSettings& Get();
    };

    /// The one Settings object of a run, which the splash scene, the logging set-up and the root share.
    struct SettingsSingleton {
        static Settings& Get();
    };

    /// The root, made and initialised on the first call. Null while the application shuts down.
    static Globals* Get(bool createViews = true, bool persistGameEventQueue = true,
                        bool throwErrorIfAlreadyInited = false);
    static Globals* GetDontCreate();
    /// False once the root has been destroyed, so that code running at shutdown does not build a second one.
    static bool CanGetGlobals();
    /// Builds the logging set-up once per run.
    static void InitLogManager();
    /// While the root has a menu registry and the settings ask for it, shows a save as a developer notification.
    static void ShowSaveNotification(const std::string& message);
    /// Writes one line of memory figures.
    static void LogMemoryUsage();
    /// The folder of the profiler's capture files.
    static std::string GetProfilerLogPath();
    /// Deletes every capture file.
    static void ResetProfilerLogging();

    /// The data-collection consent of the run, made on the first call and shared.
    static ConsentManager& GetOrCreateConsentManager();

    /// The address of the back end that every service talks to, in place of the environment's; for a local server.
    /// Set before the root is made.
    static void SetServerAddress(std::string address);
    /// What the debug menu's campaign bot starts: the balancing simulator, which only the programs that carry the QA
    /// tools have. Set by them before the root is made, and kept for the run.
    static void SetCampaignBot(std::function<void()> start);
    /// `times` battles of the encounter on screen, the player's side played by the hard AI.
    void StartRepeatedAutoGame(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter,
                               int times);
    /// What the replay browser's validation runs: the QA tools' headless replay check, which the programs that carry
    /// those tools hand in.
    static void SetReplayValidation(std::function<std::string(std::shared_ptr<ReplayData>)> validate);
    /// Forgets the root and the singletons, for the end of a test.
    static void Reset();

    Globals();
    ~Globals() override;

    // What the global data holds.
    const BuildSettings* buildSettings() const;
    const Multiverse* multiverse() const;
    const TweakValues* tweakValues() const;
    const GameLogicConfig* gameLogicConfig() const;
    const SoundSetup* soundSetup() const;
    /// The designed asset of the menus; null without global data.
    const MenuSetup* menuSetup() const;
    int raycastableLayers() const;

    /// Runs the action once after `delaySeconds` of game time.
    void InvokeDelayedDelegate(std::function<void()> action, float delaySeconds);

    /// Reloads the content when a different game config now applies.
    void LoadGameConfigIfUpdated(std::string_view context);
    /// Asks the next frame to re-read the built-in configs and reload.
    void EDITOR_ONLY_ReloadGameConfig() { editorReloadGameConfig = true; }
    void ValidateGameConfigVsUniverse() const;

    /// The global input ignores the keyboard for the next frame.
    void DisableKeyboardInput();
    /// The navigation bot over this root's menus; null without views.
    GameNavigationBot* GetGameNavigationBot();
    bool IsKeyboardInputEnabled() const;

    /// The device's low-memory notice; safe from any thread.
    void OnLowMemoryWarning();
    /// The engine log handler's first unhandled exception.
    void OnCrash(const std::string& logMessage, const std::string& stackTrace);
    /// While there are menus, a developer warning that the server's loot differs from the local one.
    void OnLootValidationFailed();
    /// Starts or stops the continuous capture of profiler files, a new file every 300 frames.
    void OnSaveProfilerDataEnabledChanged(bool enabled);

    bool HasViews() const { return createViews; }

    const GlobalData* globalData = nullptr;
    const ActiveBuildSettings* activeBuildSettings = nullptr;
    Settings* settings = nullptr;
    std::unique_ptr<PlatformSettings> platformSettings;
    /// Writes received loot down while the developer setting asks for it.
    std::unique_ptr<LootRecorder> lootRecorder;
    std::unique_ptr<UserProgressionData> userProgressionData;
    const Universe* universe = nullptr;
    std::unique_ptr<GameConfig> gameConfig;
    /// The built-in item values, handed to every content load; null when the package has none.
    std::shared_ptr<const ItemValueConfigDto> itemValueConfigDto;
    std::unique_ptr<MultiConfigDataDto> bundledMultiConfigData;
    std::unique_ptr<EnvironmentData> environmentData;
    std::unique_ptr<ClientSaveData> clientSaveData;
    std::unique_ptr<TrackingQueue> trackingQueue;
    std::unique_ptr<GameConfigUpgradeStorage> gameConfigUpgradeStorage;
    std::unique_ptr<GameConfigUpgradeManager> gameConfigUpgradeManager;
    std::unique_ptr<GameConfigDownloadStorage> gameConfigDownloadStorage;
    std::unique_ptr<BundledGameConfigLoader> bundledGameConfigLoader;
    std::unique_ptr<GameConfigPicker> gameConfigPicker;
    std::unique_ptr<IFileDownloader> gameConfigFileDownloader;
    std::unique_ptr<GameConfigDownloadManager> gameConfigDownloadManager;
    std::unique_ptr<GameStateSynchronizer> gameStateSynchronizer;
    std::unique_ptr<BatchResponseProcessor> batchResponseProcessor;
    std::unique_ptr<WebSender> webSender;
    std::unique_ptr<ServiceEndpointData> serviceEndpointData;
    std::unique_ptr<PlayerEventSender> playerEventSender;
    std::unique_ptr<DeviceData> deviceData;
    std::unique_ptr<ClientAPI> clientApi;
    std::unique_ptr<GameEventSender> gameEventSender;
    std::unique_ptr<GameEventServiceSettings> gameEventServiceSettings;
    std::unique_ptr<GameEventService> gameEventService;
    std::unique_ptr<PlayerEventService> playerEventService;
    std::unique_ptr<LongPoller> longPoller;
    std::unique_ptr<GameServices> gameServices;
    /// Which content locations each world-map marker shows; rebuilt at every content load.
    std::unique_ptr<LocationMarkerDatabase> locationMarkerDatabase;
    /// The developers' shared replays, over the game services.
    std::unique_ptr<PublicReplayManager> publicReplayManager;
    std::unique_ptr<UniverseService> universeService;
    /// The facts for bug reports.
    std::unique_ptr<DebugData> debugData;
    /// What the developer tools reach of this root.
    std::unique_ptr<DebugMenuServices> debugMenuServices;
    std::unique_ptr<LogUploadService> logUploadService;
    std::unique_ptr<LogUploadManager> logUploadManager;
    std::unique_ptr<LowMemoryLogUploader> lowMemoryLogUploader;
    std::unique_ptr<LogAutoUploadManager> logAutoUploadManager;
    /// The facade of all progression logic, built after the game services.
    std::unique_ptr<UserProgression> userProgression;
    std::unique_ptr<IFileDownloader> bundleFileDownloader;
    std::unique_ptr<QueuedFileDownloader> queuedFileDownloader;
    std::unique_ptr<IFileDownloader> translationFileDownloader;
    std::unique_ptr<QueuedFileDownloader> queuedTranslationFileDownloader;
    std::unique_ptr<AssetBundleDownloader> assetBundleDownloader;
    std::unique_ptr<InstallAttributionManager> installAttributionManager;
    std::unique_ptr<AdsManager> adsManager;
    /// Plays one encounter on screen again and again, for the developers.
    std::unique_ptr<LiveGameRepeater> liveGameRepeater;
    std::unique_ptr<LongPollerStressTest> longPollerStressTest;
    std::unique_ptr<SyncErrorStressTest> syncErrorStressTest;
    std::unique_ptr<ServerExceptionStressTest> serverExceptionStressTest;
    std::unique_ptr<FullSyncStressTest> fullFullSyncStressTest;

    // With views only.
    std::unique_ptr<EffectManager> effectManager;
    std::unique_ptr<GlobalInput> globalInput;
    Ref<MenuCanvas> menuCanvas;
    std::unique_ptr<MenuSystems> menuSystems;
    /// The developers' walker of the screens, made on first use.
    std::unique_ptr<GameNavigationBot> gameNavigationBot;
    Ref<SoundPlayer> soundPlayer;
    Ref<Node> audioListener;
    /// The badge counts, shared with the headless root.
    std::unique_ptr<RedDotCalculator> redDotCalculator;
    /// Registered for notifications at the end of Init.
    std::unique_ptr<LocalNotificationManager> localNotificationManager;
    /// Only while the toggle DownloadTranslations is on.
    std::unique_ptr<TranslationManager> translationManager;
    /// Builds the hero's 3-D avatars; a component on the root's node.
    Ref<HeroGearManager> heroGearManager;
    std::unique_ptr<AppStartAndConnectionResponseHandler> appStartAndConnectionHandler;
    std::unique_ptr<RefusedActionNotifier> refusedActionNotifier;
    /// Only with a menu registry and the progression facade.
    std::unique_ptr<RightToBeForgottenHandler> rightToBeForgottenHandler;

    IntervalScheduler memoryDumpScheduler{3600};
    IntervalScheduler slowUpdateScheduler{1};
    DateTime lastDateTime;
    bool editorReloadGameConfig = false;
    /// Makes LoadGameConfigIfUpdated reload even when the picker sees no change; never set by the system.
    bool devAlwaysReloadGameConfigs = false;
    bool loading = false;
    int numLowMemoryWarnings = 0;
    std::atomic<int> pendingMemoryWarnings = 0;
    /// The number of the profiler file being written; it keeps counting over the captures of a run.
    int numProfilerFiles = 0;
    RoutineHandle saveProfilerRoutine;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Init(bool devSizedBatches, bool persistGameEventQueue);
    void InitModel(bool devSizedBatches, bool persistGameEventQueue);
    void InitViews();
    void FillDebugMenuServices();
    /// Where bundles and translations are downloaded from, ending in a slash.
    std::string ContentHost() const;

    std::optional<LoadedGameConfig> LoadGameConfig(std::string_view context, bool clearDynamicData);
    std::optional<LoadedGameConfig> LoadGameConfigWithFallback(std::string_view context, bool clearDynamicData);
    void ReloadGameConfig(std::string_view context);
    void ReloadGameConfigFromEditor();
    void CheckGameConfigUpdate(std::string context);
    void HandleLowMemoryWarning();
    void HandleQuit();
    Routine SaveProfilerData();
    void Update();

    bool createViews = true;
    bool quitHandled = false;
    bool autoLogUploadsStopped = false;
    std::unique_ptr<LocationLevelOverrider> locationLevelOverrider;
};

}  // namespace grix
