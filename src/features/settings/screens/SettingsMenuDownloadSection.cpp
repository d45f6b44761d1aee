/*
 * Fetches the asset bundles still missing on the device and shows how far that has got, with
 * switches for background and Wi-Fi-only downloading. The download state is static, so it belongs
 * to the run and not to one screen: a fetch can begin before the section is shown and go on after
 * it is gone. Initialisation has to come first, as it supplies the settings and the downloader and
 * works out what is missing. The downloader's callbacks write only to the shared status; Step
 * polls that status each frame, and Refresh turns it into visible groups and texts.
 */
#include "features/settings/screens/SettingsMenuDownloadSection.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/MemorySizeFormatter.h"
#include "engine/net/Network.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Toggle.h"
#include "progression/Globals.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "services/downloads/DownloadUtils.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/DownloadGroupsConfig.h"
#include "settings/Settings.h"
#include "ui/widgets/progress/ProgressBar.h"

namespace grix {

namespace {

constexpr std::string_view kSizeFormat = "0.#";

// Either node may be unset, so a layout can supply both pictures, one or none.
void ShowTwoStates(bool isOn, OptionalRef<Node>& on, OptionalRef<Node>& off) {
    if (on) {
        on->SetActive(isOn);
    }
    if (off) {
        off->SetActive(!isOn);
    }
}

}  // namespace

SettingsMenuDownloadSection::DownloadStatus SettingsMenuDownloadSection::downloadStatus;
std::vector<const DownloadGroupConfig*> SettingsMenuDownloadSection::downloadGroups;
std::vector<const ZTAssetBundleInfo*> SettingsMenuDownloadSection::downloadBundles;
Settings* SettingsMenuDownloadSection::settings = nullptr;
AssetBundleDownloader* SettingsMenuDownloadSection::assetBundleDownloader = nullptr;
const DownloadGroupsConfig* SettingsMenuDownloadSection::groupsConfig = nullptr;
bool SettingsMenuDownloadSection::inited = false;

void SettingsMenuDownloadSection::Describe(Archive& archive) {
    engine::Component::Describe(archive);
    GRIX_FIELDS(archive, startGroup, progressGroup, doneGroup, backgroundToggle, wifiToggle, backgroundOn,
                backgroundOff, wifiOn, wifiOff, progressBar, progressBarText, contentText, totalSizeText);
    GRIX_METHODS(archive, Button_DownloadNow, Button_ToggleBackground, Button_ToggleWifi);
}

// Does nothing while a needed global is absent and leaves `inited` false, so a later Show can try
// again.
void SettingsMenuDownloadSection::InitBackgroundDownloads() {
    Globals* globals = Globals::GetDontCreate();
    if (inited || globals == nullptr || globals->settings == nullptr || !globals->assetBundleDownloader ||
        globals->activeBuildSettings == nullptr) {
        return;
    }
    InitBackgroundDownloads(*globals->settings, *globals->assetBundleDownloader,
                            globals->activeBuildSettings->downloadGroups);
}

void SettingsMenuDownloadSection::InitBackgroundDownloads(Settings& localSettings, AssetBundleDownloader& downloader,
                                                          const DownloadGroupsConfig* groups) {
    if (inited) {
        return;
    }
    inited = true;
    settings = &localSettings;
    assetBundleDownloader = &downloader;
    groupsConfig = groups;
    // The downloader gets the player's two choices before anything is queued, so the first request
    // already runs under them.
    assetBundleDownloader->SetBackgroundDownloadsNeedsWifi(settings->GetBackgroundDlcWifiOnly());
    assetBundleDownloader->SetBackgroundDownloadsPaused(!settings->GetBackgroundDlcEnabled());
    CalculateDownloads();
    // With nothing missing, the status goes straight to done and no request is sent.
    if (downloadBundles.empty()) {
        downloadStatus.done = true;
    } else if (AllowedToBackgroundDownload()) {
        StartDownload(backgroundPriority);
    }
}

void SettingsMenuDownloadSection::ResetRun() {
    downloadStatus = {};
    downloadGroups.clear();
    downloadBundles.clear();
    settings = nullptr;
    assetBundleDownloader = nullptr;
    groupsConfig = nullptr;
    inited = false;
}

// Keeps the groups that still lack bundles and gathers those bundles in the same pass. If one
// group lacks two bundles and another none, the second is erased and the list holds two.
void SettingsMenuDownloadSection::CalculateDownloads() {
    downloadGroups =
        groupsConfig != nullptr ? groupsConfig->GetDownloadableGroups() : std::vector<const DownloadGroupConfig*>();
    std::vector<const ZTAssetBundleInfo*> bundles;
    std::erase_if(downloadGroups, [&bundles](const DownloadGroupConfig* group) {
        const std::vector<const ZTAssetBundleInfo*> missing =
            AssetBundleDownloader::GetPendingAssetBundles(DownloadUtils::GetAssetBundles(group), true);
        bundles.insert(bundles.end(), missing.begin(), missing.end());
        return missing.empty();
    });
    downloadBundles = std::move(bundles);
    downloadStatus.total = AssetBundleDownloader::CalculateTotalSize(downloadBundles);
}

// Without settings the answer is no. With Wi-Fi only on, a mobile data connection gives no; with
// it off, the kind of connection isn't looked at.
bool SettingsMenuDownloadSection::AllowedToBackgroundDownload() {
    return settings != nullptr && settings->GetBackgroundDlcEnabled() &&
           (!settings->GetBackgroundDlcWifiOnly() ||
            engine::Network::Reachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

void SettingsMenuDownloadSection::StartDownload(int priority) {
    if (assetBundleDownloader == nullptr) {
        return;
    }
    downloadStatus.started = true;
    // The callbacks capture nothing and touch only static state, so they don't depend on a section
    // object still existing.
    assetBundleDownloader->DownloadAssetBundlesInBackground(
        downloadBundles, [](AssetBundleDownloadResult /*result*/) { downloadStatus.done = true; },
        [](uint64_t remainingSize, uint64_t totalSize) {
            // The downloader reports what is left, so 30 remaining of 100 is stored as 70
            // downloaded.
            downloadStatus.downloaded = totalSize - remainingSize;
            downloadStatus.total = totalSize;
        },
        priority);
}

void SettingsMenuDownloadSection::Show() {
    if (!inited) {
        InitBackgroundDownloads();
    }
    // Refresh goes before Step because Step reads which groups are active.
    Refresh();
    Step(0);
    contentText->SetText(GetContentString(downloadGroups));
}

std::string SettingsMenuDownloadSection::GetContentString(const std::vector<const DownloadGroupConfig*>& /*groups*/) {
    return LocalizationUtil::GetString("ui/download_content_static");
}

void SettingsMenuDownloadSection::Refresh() {
    const bool background = settings == nullptr || settings->GetBackgroundDlcEnabled();
    const bool wifiOnly = settings == nullptr || settings->GetBackgroundDlcWifiOnly();
    // Set silently, since a change event would run the toggle handlers, which call Refresh again.
    backgroundToggle->SetOnSilently(background);
    wifiToggle->SetOnSilently(wifiOnly);
    ShowTwoStates(background, backgroundOn, backgroundOff);
    ShowTwoStates(wifiOnly, wifiOn, wifiOff);
    // Starting comes before the groups are switched, so a download begun here shows its progress
    // group in this same pass.
    if (!downloadStatus.started && !downloadStatus.done && AllowedToBackgroundDownload()) {
        StartDownload(backgroundPriority);
    }
    // The three conditions exclude one another, so one group shows at a time; done wins over
    // started.
    startGroup->SetActive(!downloadStatus.started && !downloadStatus.done);
    progressGroup->SetActive(downloadStatus.started && !downloadStatus.done);
    doneGroup->SetActive(downloadStatus.done);
    totalSizeText->SetText(
        LocalizationUtil::GetString2("ui/download_popup_size")
            .Replace("dl_total", MemorySizeFormatter::GetReadableSize(downloadStatus.total, kSizeFormat))
            .ToString());
}

void SettingsMenuDownloadSection::OnCreate() {
    // The handlers read the toggle themselves, so the event's value isn't needed.
    backgroundToggle->onValueChanged.Subscribe(this, [this](bool /*isOn*/) { Button_ToggleBackground(); });
    wifiToggle->onValueChanged.Subscribe(this, [this](bool /*isOn*/) { Button_ToggleWifi(); });
}

void SettingsMenuDownloadSection::OnFrame() {
    Step(engine::Time::Delta());
}

void SettingsMenuDownloadSection::Step(float deltaSeconds) {
    // The completion callback only sets a flag, which is picked up here. Refresh then activates
    // the done group, so this doesn't repeat on the next frame.
    if (!doneGroup->IsActive() && downloadStatus.done) {
        Refresh();
    }
    if (!progressGroup->IsActive()) {
        return;
    }
    if (!updateTimer.IsScheduled(deltaSeconds)) {
        return;
    }
    // Multiplying before the integer division keeps the percentage: 30 of 120 gives 3000 / 120 =
    // 25, where dividing first would give 0. A total of zero shows as 0 and avoids dividing by it.
    progressBar->progress =
        downloadStatus.total == 0 ? 0 : static_cast<int64_t>(downloadStatus.downloaded * 100 / downloadStatus.total);
    progressBar->maxProgress = 100;
    progressBarText->SetText(MemorySizeFormatter::GetReadableSize(downloadStatus.downloaded, kSizeFormat) + " / " +
                             MemorySizeFormatter::GetReadableSize(downloadStatus.total, kSizeFormat));
}

// Makes the request without asking AllowedToBackgroundDownload, and with its own priority.
void SettingsMenuDownloadSection::Button_DownloadNow() {
    StartDownload(downloadNowPriority);
    Refresh();
}

void SettingsMenuDownloadSection::Button_ToggleBackground() {
    const bool on = backgroundToggle->IsOn();
    // The setting is written only when it differs, but the downloader is told either way.
    if (settings != nullptr && settings->GetBackgroundDlcEnabled() != on) {
        settings->SetBackgroundDlcEnabled(on);
    }
    if (assetBundleDownloader != nullptr) {
        assetBundleDownloader->SetBackgroundDownloadsPaused(!on);
    }
    // Refresh may also start the download, if the switch has just made it allowed and none has
    // started.
    Refresh();
}

void SettingsMenuDownloadSection::Button_ToggleWifi() {
    const bool on = wifiToggle->IsOn();
    if (settings != nullptr && settings->GetBackgroundDlcWifiOnly() != on) {
        settings->SetBackgroundDlcWifiOnly(on);
    }
    if (assetBundleDownloader != nullptr) {
        assetBundleDownloader->SetBackgroundDownloadsNeedsWifi(on);
    }
    // Turning Wi-Fi only off on mobile data can start the download here, provided background
    // downloading is on.
    Refresh();
}

}  // namespace grix
