/*
 * Leads the player through a modal download in three phases: start, progress and done. Show stores
 * the bundles and callbacks and opens the modal, Button_Start passes the bundles to the
 * downloader, and its result moves the popup to done or back to start. The popup ends either
 * through the completion callback or through Back, which reports whether the download had
 * finished. Init has to run before Show, since both the menu systems and the downloader are used
 * without a null check.
 */
#include "ui/bundles/DownloadPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/text/LocalizationUtil.h"
#include "engine/net/Network.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "settings/DownloadGroupsConfig.h"
#include "ui/bundles/DownloadScreen.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kOfflineCheckSeconds = 2;
constexpr int kPopupDepth = 450;
constexpr int kSortedPopupDepth = 100;

}  // namespace

void DownloadPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, downloadScreen, startGroup, progressGroup, doneGroup, closeButton, offlineIcon,
                startDescriptionText, startNoSpaceText, descriptionText, descriptionForcedText, contentText);
    GRIX_METHODS(archive, Button_Start, Button_Close, Button_Done);
}

void DownloadPopup::Init(MenuSystems& registry, GameEventService* eventService, AssetBundleDownloader& downloader) {
    menuSystems = &registry;
    gameEventService = eventService;
    assetBundleDownloader = &downloader;
}

// The vector is copied but the bundle infos are not, so they must outlive the popup's use of them,
// including a later retry.
void DownloadPopup::Show(const std::vector<const ZTAssetBundleInfo*>& bundles, std::function<void()> onDownloadComplete,
                         const std::vector<const DownloadGroupConfig*>& groups, const std::string& fixedContentName,
                         bool isForced, Node* root, bool startImmediately, std::function<void(bool)> back) {
    // The popup is reused, so state from an earlier showing is reset first; otherwise Back could
    // report an old success.
    downloadDone = false;
    offlineTimer.Set(kOfflineCheckSeconds);
    offlineIcon->SetActive(false);
    forced = isForced;
    onBack = std::move(back);
    downloadBundles = bundles;
    continueAfterDownloadDoneCallback = std::move(onDownloadComplete);

    downloadScreen->Show(downloadBundles);
    ShowPhase(true, false, false);
    // An earlier attempt may have ended with a full disk and left the no-space text showing in
    // place of the description.
    startDescriptionText->SetActive(true);
    startNoSpaceText->SetActive(false);
    contentText->SetText(GetContentString(groups, fixedContentName));
    descriptionText->SetActive(!forced);
    descriptionForcedText->SetActive(forced);
    closeButton->SetActive(!forced);

    if (root != nullptr) {
        GetNode().SetParent(root, Keep::Local);
        Vector3 position = GetNode().Position();
        position.z = 0;
        GetNode().SetPosition(position);
        // The canvases move to the sorting layer of the loading screen, so that the popup is
        // sorted together with the overlay it now sits in.
        for (engine::Canvas* canvas : GetNode().GetComponentsInChildren<engine::Canvas>(true)) {
            canvas->sortingLayer = engine::SortingLayer("UI Loading");
        }
        menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kPopupDepth, true, true, false, false,
                                       ModalGroup::Popups);
    } else {
        GetNode().SetParent(menuSystems->menuCanvas.safeCanvas.Get(), Keep::Local);
        menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kSortedPopupDepth, false, true, false, false,
                                       ModalGroup::Popups);
        menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kPopupDepth, true, true, false, false,
                                       ModalGroup::Popups);
    }
    // Has to come last: Button_Start switches to the progress phase, which the start phase set
    // above would otherwise overwrite.
    if (startImmediately) {
        Button_Start();
    }
}

std::string DownloadPopup::GetContentString(const std::vector<const DownloadGroupConfig*>& groups,
                                            const std::string& fixedContentName) {
    // A fixed name takes precedence over the groups, and is returned as it is, without a lookup or
    // the surrounding sentence.
    if (!fixedContentName.empty()) {
        return fixedContentName;
    }
    if (groups.empty()) {
        return LocalizationUtil::GetString("ui/download_content_static");
    }
    std::string names;
    for (size_t index = 0; index < groups.size(); ++index) {
        if (groups[index] == nullptr) {
            continue;
        }
        const std::string name = LocalizationUtil::GetString(groups[index]->groupName);
        if (name.empty()) {
            continue;
        }
        names += name;
        if (index != groups.size() - 1) {
            names += ", ";
        }
    }
    return LocalizationUtil::GetString2("ui/download_content").Replace("content", names).ToString();
}

// Serves as the retry as well: a failed download returns to the start phase, and downloadBundles
// still holds the same request. The phase changes before the request, so a result that came back
// at once would not be overwritten.
void DownloadPopup::Button_Start() {
    ShowPhase(false, true, false);
    assetBundleDownloader->DownloadAssetBundlesHighPrio(downloadBundles,
                                                        Bind(this, &DownloadPopup::OnDownloadCompleted),
                                                        Bind(this, &DownloadPopup::OnDownloadProgress));
}

void DownloadPopup::OnDownloadProgress(uint64_t remaining, uint64_t total) {
    downloadScreen->UpdateProgress(remaining, total);
}

void DownloadPopup::OnDownloadCompleted(AssetBundleDownloadResult result) {
    const bool success = result == AssetBundleDownloadResult::Success;
    if (result == AssetBundleDownloadResult::OutOfDisk) {
        startDescriptionText->SetActive(false);
        startNoSpaceText->SetActive(true);
    }
    // Success shows only the done group; every other result shows only the start group, from which
    // the player can try again.
    ShowPhase(!success, false, success);
    // Set before the callback runs, so that DownloadDone already gives the new result there.
    downloadDone = success;
    if (forced && success) {
        Close();
        // The callback may call Show again, which assigns the member; running a copy keeps the
        // function alive until it returns.
        const std::function<void()> onComplete = continueAfterDownloadDoneCallback;
        if (onComplete) {
            onComplete();
        }
    }
}

void DownloadPopup::Button_Close() {
    if (!forced) {
        Back();
    }
}

// Closes before calling back, so a callback that shows the popup again is not undone by a late
// Close. The back callback is not called on this route.
void DownloadPopup::Button_Done() {
    Close();
    const std::function<void()> onComplete = continueAfterDownloadDoneCallback;
    if (onComplete) {
        onComplete();
    }
}

// Reports false when the player leaves before the download has succeeded and true when leaving
// from the done phase. The completion callback is not called here.
void DownloadPopup::Back() {
    Close();
    const std::function<void(bool)> back = onBack;
    if (back) {
        back(downloadDone);
    }
}

void DownloadPopup::OnModalBackButtonPressed(bool& consume) {
    if (!forced) {
        Back();
    }
    // Consumed for a forced download too, so the press is swallowed instead of being left for
    // others to act on.
    consume = true;
}

// Only hides the node and calls neither callback; those are up to the callers.
void DownloadPopup::Close() {
    GetNode().SetActive(false);
}

// Show hides the offline icon, and it can appear only once the timer fires, so reachability is not
// queried on every frame.
void DownloadPopup::OnFrame() {
    if (offlineTimer.IsRunning() && offlineTimer.Update(engine::Time::Delta())) {
        offlineIcon->SetActive(engine::Network::Reachability() == engine::NetworkReachability::NotReachable);
    }
}

void DownloadPopup::ShowPhase(bool start, bool progress, bool done) {
    startGroup->SetActive(start);
    progressGroup->SetActive(progress);
    doneGroup->SetActive(done);
}

}  // namespace grix
