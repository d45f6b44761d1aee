/*
 * Loads and reloads the game content, runs the client's work for each frame, and reacts to focus,
 * pause, quit, low memory and crashes. A load parses into the shared gameConfig object and then
 * rebuilds what reads it, while the caller gets back only the version strings. An update check can
 * first wait for translations, then compares hashes, then reloads and syncs with the server.
 * Memory warnings and the editor's reload request are kept as a count and a flag, and Update
 * handles them at a fixed point of the frame.
 */
#include <filesystem>

#include <fmt/format.h>

#include "app/RightToBeForgottenHandler.h"
#include "app/downloads/TranslationManager.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemValueConfigDto.h"
#include "content/loading/ContentCheck.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/loading/GameConfigLoader.h"
#include "content/loading/MultiConfigLoader.h"
#include "content/parser/GameConfigParser.h"
#include "core/assets/AssetBundleAssetCache.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/Profiler.h"
#include "core/events/GlobalEvents.h"
#include "core/files/PathHelper.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/device/Memory.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/qatools/screens/LiveGameRepeater.h"
#include "features/worldmap/logic/LocationMarkerDatabase.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "platform/ads/AdsManager.h"
#include "platform/crash/CrashlyticsInit.h"
#include "platform/crash/LogUploadManager.h"
#include "platform/notifications/LocalNotificationManager.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/TrackingEventService.h"
#include "progress/UserProgressionData.h"
#include "progress/rewards/LootResultValidator.h"
#include "progress/units/UnitUtils.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/config/GameConfigPicker.h"
#include "sdk/config/GameConfigUpgradeManager.h"
#include "services/GameServices.h"
#include "services/LogUploadService.h"
#include "services/developer/StressTests.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "services/downloads/QueuedFileDownloader.h"
#include "services/events/EncounterCrashContext.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/GlobalInput.h"
#include "ui/input/ZTInput.h"

namespace grix {
namespace {

/// A gap in client time longer than this counts as no time for the memory log.
constexpr double kMaxMemoryLogGapSeconds = 5;
constexpr float kTurboTimeScale = 10;

}  // namespace

// Parse fills gameConfig in place and the later steps read it, so their order matters: Init, then
// the marker database, then the progression model. The result is empty when no JSON was found,
// when the message holds no client config, or when a std::exception was thrown on the way. The
// exception is reported here and goes no further, so callers need only test the result.
std::optional<Globals::LoadedGameConfig> Globals::LoadGameConfig(std::string_view context, bool clearDynamicData) {
    try {
        GrixLogger::BeginLoad("GameConfig Loading");
        const std::optional<std::vector<std::string>> overrideVariations =
            settings->ShouldOverrideGameConfig() ? settings->GetGameConfigOverride() : std::nullopt;
        PickedGameConfig picked = gameConfigPicker->PickGameConfig(overrideVariations, false);
        std::optional<GameConfigWrapperDto> message;
        if (const std::optional<std::string> json = gameConfigPicker->LoadGameConfigJson(picked)) {
            message = GameConfigLoader::Load(*json);
        }
        GrixLogger::EndLoad("GameConfig Loading");
        // Stands before Parse, so that a pick without JSON or without a client config leaves
        // gameConfig as it was.
        if (!message || !message->clientGameConfig) {
            return std::nullopt;
        }
        GameConfigParser::Parse(*gameConfig, &*message, activeBuildSettings->StoreName(), ContentCheck::kAppId);
        GrixLogger::AddBreadcrumb("LoadGameConfig: {} {}", message->clientGameConfigVersion, context);

        GrixLogger::BeginLoad("GameConfigInit");
        gameConfig->Init(itemValueConfigDto);
        GameConfigInitExtension::InitVisuals(*gameConfig, universe);
        // The interval is part of the content, so the scheduler has to be given it again after
        // each load.
        memoryDumpScheduler.SetInterval(static_cast<float>(gameConfig->logMemoryIntervalSeconds));
        GrixLogger::EndLoad("GameConfigInit");

        GrixLogger::BeginLoad("LocationMarkerDatabase");
        if (locationMarkerDatabase) {
            locationMarkerDatabase->Init(*gameConfig);
        }
        GrixLogger::EndLoad("LocationMarkerDatabase");

        GrixLogger::BeginLoad("userProgressionData.InitModel");
        // Has to come before InitModel, which would otherwise build on the data that the caller
        // wanted gone.
        if (clearDynamicData) {
            userProgressionData->ClearDynamicData();
        }
        userProgressionData->InitModel(universe, *gameConfig, *settings);
        GrixLogger::EndLoad("userProgressionData.InitModel");

        // Reached only when no step above threw, so a failed load leaves these crash keys at their
        // earlier values.
        GrixCrashlytics::SetCustomKey("multiConfig", picked.multiConfigVersion);
        GrixCrashlytics::SetCustomKey("gameConfig", message->clientGameConfigVersion);
        GrixCrashlytics::SetCustomKey("gameConfigVariation", gameConfig->GetVariationName());
        return LoadedGameConfig{picked.multiConfigVersion, message->clientGameConfigVersion, picked.gameConfigOverride};
    } catch (const std::exception& exception) {
        GrixCrashlytics::TrackException(exception);
        return std::nullopt;
    }
}

// Makes at most two attempts. The first uses the caller's clearDynamicData; if it fails, the
// config is marked as failing and the second attempt picks afresh and clears the dynamic data
// whatever the caller asked for. If that fails too, the result is empty and no third attempt
// follows.
std::optional<Globals::LoadedGameConfig> Globals::LoadGameConfigWithFallback(std::string_view context,
                                                                             bool clearDynamicData) {
    if (std::optional<LoadedGameConfig> loaded = LoadGameConfig(context, clearDynamicData)) {
        return loaded;
    }
    gameConfigUpgradeManager->MarkGameConfigAsFailingToLoad();
    return LoadGameConfig(context, true);
}

// With the translation toggle on and a manager present, the config check runs only from the
// completion callback, and only if didComplete is true. Otherwise it runs at once. The context is
// copied into the callback as a string, because the view's text may be gone by the time the answer
// comes.
void Globals::LoadGameConfigIfUpdated(std::string_view context) {
    if (settings->GetFeatureToggle(FeatureToggle::DownloadTranslations) && translationManager) {
        translationManager->CheckForNewVersions(Bind(this,
                                                     [this, name = std::string(context)](bool didComplete) {
                                                         if (didComplete) {
                                                             CheckGameConfigUpdate(name);
                                                         }
                                                     }),
                                                true);
        // Without this return the config would be checked now and once more from the callback.
        return;
    }
    CheckGameConfigUpdate(std::string(context));
}

void Globals::CheckGameConfigUpdate(std::string context) {
    if (!gameConfigPicker || !clientApi) {
        return;
    }
    const std::optional<std::vector<std::string>> overrideVariations =
        settings->ShouldOverrideGameConfig() ? settings->GetGameConfigOverride() : std::nullopt;
    // Compares against the hashes that ReloadGameConfig stored in the client after the last
    // reload, with the override list built the same way as in LoadGameConfig. The developer flag
    // forces the reload even when the picker sees nothing new.
    if (gameConfigPicker->ShouldLoadNewGameConfig(clientApi->GetMultiConfigHash(), clientApi->GetGameConfigHash(),
                                                  overrideVariations, false) ||
        devAlwaysReloadGameConfigs) {
        ReloadGameConfig(context);
    }
}

// Does nothing until the picker, the progression data and the config object exist. The client is
// optional: without one the content is still reloaded, but no hashes are stored and no sync is
// asked for.
void Globals::ReloadGameConfig(std::string_view context) {
    if (!gameConfigPicker || !userProgressionData || !gameConfig) {
        return;
    }
    const std::string before = clientApi ? clientApi->GetGameConfigHash() : std::string();
    GrixLogger::AddBreadcrumb("ReloadGameConfig from: {} {}", before, context);
    const std::optional<LoadedGameConfig> loaded = LoadGameConfigWithFallback(context, true);
    if (!loaded || !clientApi) {
        return;
    }
    // The hashes and the override go in before the sync, so that the client already holds the
    // values of the new content when it turns to the server.
    clientApi->SetGameConfigHash(loaded->clientGameConfigVersion);
    clientApi->SetCheatOverrideGameConfig(loaded->gameConfigOverride);
    clientApi->SetMultiConfigHash(loaded->multiConfigVersion);
    clientApi->SyncGameStateFromServer();
    GrixLogger::LogDebug("Game config loaded: {} - {}{} from {}", loaded->clientGameConfigVersion,
                         gameConfig->GetVariationName(),
                         loaded->clientGameConfigVersion == before ? " (NO CHANGE)" : "", context);
}

void Globals::ReloadGameConfigFromEditor() {
    // The index is replaced in place, so the pointer to it stays valid. If no index could be
    // loaded, the old one is kept and the reload below still runs with it.
    if (std::optional<MultiConfigDataDto> index = MultiConfigLoader::LoadMultiConfig()) {
        *bundledMultiConfigData = std::move(*index);
    }
    if (clientApi) {
        clientApi->SetBuiltInMultiConfigHash(bundledMultiConfigData->multiConfigHash);
    }
    ReloadGameConfig("GameConfigImporter");
}

// Checks one direction only: a unit in gameConfig without a universe entry is logged as an error,
// while a universe entry without a config goes unreported. Nothing is removed or changed.
void Globals::ValidateGameConfigVsUniverse() const {
    if (universe == nullptr) {
        return;
    }
    for (const auto& [unitId, unit] : gameConfig->units) {
        if (universe->GetUnit(unitId) == nullptr) {
            GrixLogger::LogError("{} exists in gameconfig but not in universe", unitId);
        }
    }
}

void Globals::LogMemoryUsage() {
    // Bytes in one megabyte of 1024 x 1024, so 52428800 bytes are printed as 50.0 MB.
    constexpr double kMb = 1048576.0;
    GrixLogger::LogDebug(LogTags(LogCategory::Memory), "Memory: used {:.1f} MB, reserved {:.1f} MB, resident {:.1f} MB",
                         static_cast<double>(engine::Memory::UsedBytes()) / kMb,
                         static_cast<double>(engine::Memory::ReservedBytes()) / kMb,
                         static_cast<double>(engine::Memory::ResidentBytes()) / kMb);
}

std::string Globals::GetProfilerLogPath() {
    return PathHelper::GetPersistentDataPath().string() + "/ProfilerLog";
}

// Logging is switched off and the log file is let go before the old captures are deleted.
void Globals::ResetProfilerLogging() {
    Profiler::SetEnabled(false);
    Profiler::SetEnableBinaryLog(false);
    Profiler::SetLogFile({});
    // With an error code, a folder that does not exist gives an empty loop instead of an
    // exception. That is the normal case before the first capture, since SaveProfilerData creates
    // the folder.
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(GetProfilerLogPath(), failure)) {
        // Matches the names that SaveProfilerData gives its files, so the two have to change
        // together; other files in the folder stay.
        if (entry.path().filename().string().starts_with("profilerLog")) {
            std::filesystem::remove(entry.path(), failure);
        }
    }
}

// The running capture is stopped first in both cases, so switching on twice never leaves two
// routines writing at once.
void Globals::OnSaveProfilerDataEnabledChanged(bool enabled) {
    saveProfilerRoutine.Stop();
    if (!enabled) {
        Profiler::SetEnabled(false);
        Profiler::SetEnableBinaryLog(false);
        Profiler::SetLogFile({});
        return;
    }
    // A capture stopped halfway leaves the counter at the file it was writing. Raising it here
    // keeps that file: stopped in file 4, the next capture starts with file 5.
    ++numProfilerFiles;
    saveProfilerRoutine = StartRoutine(SaveProfilerData(), "SaveProfilerData");
}

// Runs until saveProfilerRoutine is stopped, as the loop has no exit of its own. Each round points
// the profiler at a new numbered file, which splits a long capture into parts of 300 frames, about
// five seconds each at 60 frames per second.
Routine Globals::SaveProfilerData() {
    constexpr int kFramesPerFile = 300;
    const std::string folder = GetProfilerLogPath();
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    while (true) {
        Profiler::SetLogFile(fmt::format("{0}/profilerLog_{1}", folder, numProfilerFiles));
        Profiler::SetEnableBinaryLog(true);
        Profiler::SetEnabled(true);
        for (int frame = 0; frame < kFramesPerFile; ++frame) {
            co_await Wait::EndOfFrame();
            // Something else may have switched it off; the capture wants every frame.
            if (!Profiler::IsEnabled()) {
                Profiler::SetEnabled(true);
            }
            Profiler::RecordFrame();
        }
        ++numProfilerFiles;
    }
}

void Globals::OnStart() {
    // Nothing waits for the login: the first scene loads from the local record meanwhile.
    if (gameServices) {
        gameServices->AppStart();
    }
    // The handler only counts the warning; the clean-up itself waits for Update.
    engine::Application::onLowMemory.Subscribe(this, &Globals::OnLowMemoryWarning);
}

void Globals::OnFrame() {
    Update();
}

// Most subsystems are optional and are skipped while their pointer is null. settings and
// userProgressionData are used without a check, so both must exist before the first frame, and so
// must gameConfig once memory logging is on.
void Globals::Update() {
    CrashlyticsInit::Update();
    if (globalInput && menuSystems) {
        globalInput->Update();
    }
    if (localNotificationManager) {
        localNotificationManager->Update();
    }
    if (rightToBeForgottenHandler) {
        rightToBeForgottenHandler->Update();
    }
    if (logUploadService) {
        logUploadService->Update();
    }
    if (userProgression) {
        userProgression->Update();
    }
    ZTInput::Update();
    engine::Application::SetTargetFrameRate(60);
    AssetBundleManager::Update();
    if (gameServices) {
        gameServices->Update();
    }
    if (menuSystems) {
        menuSystems->Update();
    }
    if (syncErrorStressTest) {
        // The one check above stands for all three stress tests, so they have to be created
        // together. The three downloaders further down follow the same rule.
        syncErrorStressTest->Update();
        serverExceptionStressTest->Update();
        fullFullSyncStressTest->Update();
    }
    settings->UpdateCachedSettings();

    // Compares with the last frame's state, so BeginLoad and EndLoad are logged once per change
    // and not on every frame of a loading screen.
    const bool isLoading = Loader::IsLoading();
    if (isLoading != loading) {
        if (isLoading) {
            GrixLogger::BeginLoad("Loading screen");
        } else {
            GrixLogger::EndLoad("Loading screen");
        }
        loading = isLoading;
    }
    if (assetBundleDownloader) {
        assetBundleDownloader->Update();
        queuedFileDownloader->Update();
        queuedTranslationFileDownloader->Update();
    }
    GrixAssets::Update();
    if (liveGameRepeater) {
        liveGameRepeater->Update();
    }
    if (translationManager) {
        translationManager->CheckForNewVersions(nullptr, false);
    }

    const DateTime now = TimeManager::CurrentClientTimeUtc();
    // Moving lastDateTime up to now makes the elapsed time below 0. After 600 seconds in the
    // background the scheduler is thus handed 0 seconds, while an ordinary frame of 0.016 seconds
    // passes unchanged.
    if ((now - lastDateTime).TotalSeconds() > kMaxMemoryLogGapSeconds) {
        lastDateTime = now;
    }
    // An interval of 0 or less in the content turns the periodic line off.
    if (settings->IsLogMemoryUsage() && gameConfig->logMemoryIntervalSeconds > 0 &&
        memoryDumpScheduler.IsScheduled(static_cast<float>((now - lastDateTime).TotalSeconds()))) {
        LogMemoryUsage();
    }
    // Work that need not run on each frame: the hero progression and, with its toggle on, the
    // release of unused memory.
    if (slowUpdateScheduler.IsScheduled(engine::Time::Delta())) {
        if (userProgression) {
            userProgression->heroProgression->Update();
        }
        if (settings->GetFeatureToggle(FeatureToggle::AlwaysGC)) {
            engine::Memory::ReleaseUnused();
        }
    }
    if (adsManager) {
        adsManager->Update();
    }
    if (editorReloadGameConfig) {
        // Cleared before the reload, so one request gives one reload, and a request made while it
        // runs is kept for the next frame.
        editorReloadGameConfig = false;
        ReloadGameConfigFromEditor();
    }
    // Each warning is taken off the count before it is handled, so one that arrives meanwhile is
    // not lost. Two warnings between frames give two passes here and raise numLowMemoryWarnings by
    // 2.
    while (pendingMemoryWarnings.load() > 0) {
        pendingMemoryWarnings.fetch_sub(1);
        HandleLowMemoryWarning();
    }
    userProgressionData->Update();
    // Set after the memory log has used the old value, so that the next frame measures from this
    // one.
    lastDateTime = now;
    if (settings->GetFeatureToggle(FeatureToggle::TurboSpeed)) {
        engine::Time::SetScale(kTurboTimeScale);
    }
    if (settings->GetFeatureToggle(FeatureToggle::SaveEveryFrame)) {
        userProgressionData->SaveNow();
    }
    UnitUtils::Update();
}

void Globals::OnFixedStep() {
    if (gameServices) {
        gameServices->FixedUpdate();
    }
    if (menuSystems) {
        menuSystems->FixedUpdate();
    }
}

void Globals::OnApplicationFocus(bool focused) {
    GrixLogger::AddBreadcrumb(focused ? "Application Got Focus" : "Application Lost Focus");
    if (gameServices) {
        gameServices->OnApplicationFocus(focused);
    }
    // Called for both gaining and losing focus, without being told which.
    if (userProgression) {
        userProgression->ftueProgression->OnAppFocus();
    }
    if (lowMemoryLogUploader) {
        lowMemoryLogUploader->OnApplicationFocus(focused);
    }
    GlobalEvents::RequestRedDotUpdate();
}

void Globals::OnApplicationPause(bool paused) {
    GrixLogger::AddBreadcrumb(paused ? "Application Pause" : "Application Unpause");
    if (gameServices) {
        gameServices->OnApplicationPause(paused);
    }
    if (localNotificationManager) {
        localNotificationManager->OnApplicationPause(paused);
    }
    // Mobile systems may end a paused app without a quit call, so unsaved progress is written here
    // and not left to HandleQuit. The same call runs on unpause, where it matters only if
    // something is still unsaved.
    if (userProgressionData) {
        userProgressionData->SaveIfUnsaved();
    }
    if (adsManager) {
        adsManager->OnApplicationPause(paused);
    }
}

void Globals::OnApplicationQuit() {
    HandleQuit();
}

// The flag is set before any work, so a second call, even one made from within the steps below,
// returns at once and the quit is tracked a single time.
void Globals::HandleQuit() {
    if (quitHandled) {
        return;
    }
    quitHandled = true;
    GrixLogger::AddBreadcrumb("Application Quit");
    AssetBundleManager::OnApplicationQuit();
    // The asset cache is asked for only after initialisation, since the app can quit before the
    // assets were set up.
    if (GrixAssets::IsInitialized()) {
        GrixAssets::AssetCache().QuitDetected();
    }
    if (userProgressionData) {
        userProgressionData->SaveIfUnsaved();
    }
    if (gameServices) {
        gameServices->trackingEventService->TrackAppQuit();
    }
}

void Globals::OnDestroy() {
    LootResultValidator::onLootValidationFailed.Unsubscribe(this, &Globals::OnLootValidationFailed);
}

// Does no more than raise the counter, so the callback stays short and the menus are cleaned up
// from Update and not from wherever the engine raises the event.
void Globals::OnLowMemoryWarning() {
    pendingMemoryWarnings.fetch_add(1);
}

void Globals::HandleLowMemoryWarning() {
    ++numLowMemoryWarnings;
    if (lowMemoryLogUploader) {
        lowMemoryLogUploader->OnLowMemoryWarning();
    }
    engine::Memory::ReleaseUnused();
    // The toggle spares the menus, the UI tracker call and the memory line. Counting the warning,
    // releasing unused memory and the crash key happen either way.
    const bool cleanUpMenus = !settings->GetFeatureToggle(FeatureToggle::DisableLowMemMenuCleanup);
    if (gameServices && cleanUpMenus) {
        gameServices->gameTrackingServices->uiTracker->MemoryWarning();
    }
    GrixCrashlytics::SetCustomKey("MemoryWarnings", std::to_string(numLowMemoryWarnings));
    GrixLogger::AddBreadcrumb("Memory warning {}", numLowMemoryWarnings);
    GrixLogger::LogWarning("LOW MEMORY WARNING RECEIVED {}", numLowMemoryWarnings);
    if (menuSystems && cleanUpMenus) {
        // Logged after ReleaseUnused and before the menus react, so the figures show what was
        // still held at that point.
        LogMemoryUsage();
        menuSystems->DidReceiveMemoryWarning();
    }
}

// Two gates apply. Once automatic uploads are stopped, the crash is not even logged here; with
// uploads disallowed or no upload manager, it is logged but nothing is sent.
void Globals::OnCrash(const std::string& logMessage, const std::string& stackTrace) {
    if (autoLogUploadsStopped) {
        return;
    }
    GrixLogger::LogDebug("Crash: {}\n{}", logMessage, stackTrace);
    if (!LogAutoUploadManager::shouldUploadLogs || logUploadManager == nullptr) {
        return;
    }
    if (logAutoUploadManager) {
        logAutoUploadManager->UploadClientLogs("CLIENT_CRASH");
    }
    // The encounter context is optional, and an empty text is passed when there is none. The
    // player's progression and the active replay follow as separate uploads.
    logUploadManager->SaveCrashLogAndTagItForUpload(logMessage, stackTrace,
                                                    CrashContext::GetContextString().value_or(""));
    logUploadManager->UploadUserProgression();
    logUploadManager->UploadActiveReplay();
    if (lowMemoryLogUploader) {
        lowMemoryLogUploader->OnCrash();
    }
}

}  // namespace grix
