#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace grix {

class DebugData;
class DeviceData;
class FullSyncStressTest;
class GameStateSynchronizer;
class LocalNotificationManager;
class LogUploadService;
class LongPollerStressTest;
class PublicReplayManager;
class ServerExceptionStressTest;
class SyncErrorStressTest;
class UniverseService;
struct AppStartResponseDto;
struct MultiConfigDataDto;
struct ReplayData;
struct Multiverse;

/// What the developer tools need of the composition root beyond the menus' common services: its developer-only
/// objects (each may be null, as in a live build) and the start-up's own actions. The root fills it once and keeps it
/// for the run.
struct DebugMenuServices {
    DebugData* debugData = nullptr;
    UniverseService* universeService = nullptr;
    LogUploadService* logUploadService = nullptr;
    const DeviceData* deviceData = nullptr;
    /// The game configs that the app carries.
    const MultiConfigDataDto* multiConfig = nullptr;
    GameStateSynchronizer* gameStateSynchronizer = nullptr;
    LocalNotificationManager* localNotificationManager = nullptr;
    LongPollerStressTest* longPollerStressTest = nullptr;
    SyncErrorStressTest* syncErrorStressTest = nullptr;
    ServerExceptionStressTest* serverExceptionStressTest = nullptr;
    FullSyncStressTest* fullSyncStressTest = nullptr;
    /// The developers' shared replays.
    PublicReplayManager* publicReplayManager = nullptr;
    /// The designed-asset catalogue, for its upload.
    const Multiverse* multiverse = nullptr;
    /// The folder of the profiler's logs.
    std::string profilerLogPath;

    /// The world scene again, behind the loading screen.
    std::function<void()> loadWorld;
    std::function<void(std::string_view context)> loadGameConfigIfUpdated;
    std::function<void()> testAppTrackingConsent;
    /// As an app start's answer would come: update popups, a suspension or a message.
    std::function<void(const AppStartResponseDto& response)> onAppStartCompleted;
    /// The downloaded translations loaded again.
    std::function<void()> reloadTranslations;
    /// A check for new translations, when its interval has passed.
    std::function<void()> checkForTranslations;
    /// The balancing simulator with the built-in campaign run.
    std::function<void()> startCampaignBot;
    /// Replays a battle headless and says how it went, in one line; empty where the QA tools are not built in.
    std::function<std::string(std::shared_ptr<ReplayData> replay)> validateReplay;
    /// Whether the loader is bringing in a scene.
    std::function<bool()> isLoaderLoading;
};

}  // namespace grix
