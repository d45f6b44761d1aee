#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/scene/Component.h"
#include "sdk/web/Error.h"

namespace grix::engine {
class CanvasGroup;
class Label;
class SceneLoad;
}  // namespace grix::engine

namespace grix {

class ActiveBuildSettings;
class ConsentManager;
class LoaderData;
class LoadingScreen;
class PrewarmedShaders;
class GameConfig;
class UserProgressionData;
class WorldMap;
struct Encounter;
struct StartEncounterResponse;
struct DownloadGroupConfig;
struct ZTAssetBundleInfo;

/// The one way every scene change of the game runs: it makes the start-up choice between the intro, the first battle
/// and the world, keeps the single queue of scenes to load, and shows the loading overlay while it fades in, swaps the
/// old scenes out, waits for downloads, loads the queued scenes with their activation held, activates them together
/// and fades out again. It lives in the scene "Loader" and survives every later change.
class Loader : public Component {
public:
    struct LoadSceneEntry {
        std::string sceneName;
        std::string assetBundleGroup;
    };

    static constexpr int bonusFrames = 12;
    static inline const std::vector<std::string> worldScenes = {"World_Area_01", "World_Area_02", "World_Area_04",
                                                                "World_Area_Helheim", "World_Area_Niflheim"};
    static inline const std::vector<std::string> winterEventScenes = {"World_WinterEvent_01", "World_WinterEvent_02"};

    void Describe(Archive& archive) override;

    static void LoadWorld();
    /// The first cut-scene of a new player.
    static void LoadIntro();
    /// For a developer scene that starts the game in place of the start-up's decision: the scenes it loads need not
    /// wait for a platform sign-in that the decision would have tried.
    static void SkipStartUpDecision();
    static void LoadLevel(const std::string& levelBackgroundScene, int world,
                          const std::vector<std::string>* dependentBundles);
    static void LoadScene(const std::string& scene, const std::string& assetBundleGroup);
    /// The world map of the loaded world scene, which registers itself on its first frame; null otherwise.
    static inline WorldMap* worldMap = nullptr;

    static bool IsLoading();
    static bool IsLoadedAndFadedOut();
    static bool Started();
    /// The running loader, or null.
    static Loader* Get();
    static bool IsInGame();
    static int64_t GetAppStartDurationMs();
    static std::vector<const DownloadGroupConfig*> GetRequiredAssetBundleDownloads(
        const ActiveBuildSettings& activeBuildSettings, const UserProgressionData& userProgressionData,
        const GameConfig& gameConfig, bool appStart);
    static std::vector<const DownloadGroupConfig*> GetRequiredAssetBundleDownloadsForWorldProgress(
        const ActiveBuildSettings& activeBuildSettings, int currentWorld);
    static std::vector<const DownloadGroupConfig*> GetRequiredAssetBundleDownloadsForHeroLevel(
        const ActiveBuildSettings& activeBuildSettings, int currentHeroLevel, const GameConfig& gameConfig);
    static std::vector<const DownloadGroupConfig*> GetRequiredAssetBundleDownloadsForLiveEvents(
        const UserProgressionData& userProgressionData, const ActiveBuildSettings& activeBuildSettings);
    /// Registers the bundles still missing for the next load cycle, in addition to those registered already.
    static void TryDownload(const std::vector<const DownloadGroupConfig*>& downloadGroupConfigs);
    static void TryDownload(const std::vector<std::string>& assetBundles);
    static std::vector<std::string> GetAssetBundlesFromGroups(const std::vector<const DownloadGroupConfig*>& groups);
    /// The popup that the platform shows for its tracking-permission request, parented to `canvasRoot`. This platform
    /// asks for no such permission, so there is none.
    static Node* RequestAppTrackingConsent(Node& canvasRoot);
    /// Developer check of the advertising identifier: shows what the platform answers.
    static void TestAppTrackingConsent();
    /// The loading-screen template that a load shows for this encounter, picked by `second` (0 to 59) among those of
    /// its game mode and world. Null when the data has none for it.
    static const AssetBundleBlueprintReference* PickLoadingScreen(const LoaderData& data, const Encounter* encounter,
                                                                  int second);
    /// The bundles that the next cycle downloads before it loads.
    static const std::vector<const ZTAssetBundleInfo*>& PendingBundles();

    /// The queued scenes, in their order.
    static const std::vector<LoadSceneEntry>& QueuedScenes();
    /// Forgets the queue and the flags, for the end of a test.
    static void Reset();

    float Fade() const { return fade; }

    /// The overlay's root, active while a load runs.
    Ref<Node> root;
    /// Its alpha is the fade.
    Ref<engine::CanvasGroup> canvasGroup;
    /// The progress text of a loader without a loading screen.
    OptionalRef<engine::Label> loadingProgress;
    /// The loading-screen templates.
    const LoaderData* data = nullptr;
    /// The shaders and materials whose programs are compiled at start.
    const PrewarmedShaders* shadersToPrewarm = nullptr;

    /// The loading screen on show, or null.
    LoadingScreen* CurrentLoadingScreen() const { return loadingScreen.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void StartUpDecision();
    void PrewarmShaderVariants();
    void LoadIntroOrFirstLevel(bool hasSeenIntro);
    void LoadFirstLevel();
    void OnFirstLevelStarted(const std::shared_ptr<Encounter>& encounter,
                             const std::optional<StartEncounterResponse>& response, const MaybeError& error);
    void AdvanceSceneChange();
    void FinishCycle();
    void ShowProgress(float percent);
    void SetFade(float value);
    void ShowDownloadPopup();
    /// The collection's and the pickers' first screens take their unit cards from the pool rather than make them.
    static void PrewarmUnitCards();
    void OnDownloadPopupComplete();
    Routine Load();
    Routine AcceptTermsSequence();
    /// `setUp` initialises and shows the made popup; `shown` tells whether it did.
    Routine ShowTermsPopup(const AssetBundleBlueprintReference* blueprint, std::function<bool(Node&)> setUp,
                           bool& shown);
    Routine AppTrackingConsentSequence();
    /// Asks for data-collection consent and waits for the answer; the start-up does not run it.
    Routine CollectConsentSequence();
    void InstantiateLoadingScreen();
    void DestroyLoadingScreen();
    void UpdateUserId();
    void CopyUserId();
    void LingerInEmptyScene();

    bool isDone = true;
    bool isDownloading = false;
    std::vector<std::shared_ptr<engine::SceneLoad>> loadingOperations;
    float fade = 1;
    int bonusFramesLeft = 0;
    int baseProgress = 30;
    bool appStart = true;
    bool firstLoad = true;
    bool preStarted = false;
    bool started = false;
    bool isUserIdSet = false;
    std::string shownUserId;
    OptionalRef<LoadingScreen> loadingScreen;
    OptionalRef<Node> connectHint;
    DateTime appStartTime;
    int64_t appStartDurationMs = 0;
    float debugEmptyTime = 0;
    bool debugClearMemory = false;
    ConsentManager* consentManager = nullptr;
};

}  // namespace grix
