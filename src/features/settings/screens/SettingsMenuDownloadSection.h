#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class Toggle;
}  // namespace grix::engine

namespace grix {

class AssetBundleDownloader;
class DownloadGroupsConfig;
class ProgressBar;
class Settings;
struct DownloadGroupConfig;
struct ZTAssetBundleInfo;

/// The settings screen's optional content: how much is left to download, a button that downloads it at once, its
/// progress, and the switches for downloading in the background and only over Wi-Fi. The background download starts
/// once per run at start-up, before the screen was ever opened; closing the screen never stops it.
class SettingsMenuDownloadSection : public engine::Component {
public:
    struct DownloadStatus {
        bool started = false;
        bool done = false;
        uint64_t downloaded = 0;
        uint64_t total = 0;
    };

    static constexpr int backgroundPriority = 10;
    static constexpr int downloadNowPriority = 1;

    void Describe(Archive& archive) override;

    /// Once per run, from the composition root's settings, downloader and build; later calls do nothing.
    static void InitBackgroundDownloads();
    static void InitBackgroundDownloads(Settings& settings, AssetBundleDownloader& downloader,
                                        const DownloadGroupsConfig* groups);
    static void CalculateDownloads();
    static bool AllowedToBackgroundDownload();
    static void StartDownload(int priority);
    static const DownloadStatus& Status() { return downloadStatus; }
    /// Forgets the run's downloads, as a new process starts.
    static void ResetRun();

    /// Each time the settings screen shows.
    void Show();
    void Refresh();
    static std::string GetContentString(const std::vector<const DownloadGroupConfig*>& groups);

    void Button_DownloadNow();
    void Button_ToggleBackground();
    void Button_ToggleWifi();

    Ref<Node> startGroup;
    Ref<Node> progressGroup;
    Ref<Node> doneGroup;
    Ref<engine::Toggle> backgroundToggle;
    Ref<engine::Toggle> wifiToggle;
    OptionalRef<Node> backgroundOn;
    OptionalRef<Node> backgroundOff;
    OptionalRef<Node> wifiOn;
    OptionalRef<Node> wifiOff;
    Ref<ProgressBar> progressBar;
    Ref<engine::Label> progressBarText;
    Ref<engine::Label> contentText;
    Ref<engine::Label> totalSizeText;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Step(float deltaSeconds);

    // The run's download, shared by every showing of the screen.
    static DownloadStatus downloadStatus;
    static std::vector<const DownloadGroupConfig*> downloadGroups;
    static std::vector<const ZTAssetBundleInfo*> downloadBundles;
    static Settings* settings;
    static AssetBundleDownloader* assetBundleDownloader;
    static const DownloadGroupsConfig* groupsConfig;
    static bool inited;

    IntervalScheduler updateTimer{0.25f};
};

}  // namespace grix
