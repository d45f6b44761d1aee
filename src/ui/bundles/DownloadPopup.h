#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/time/Timer.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class AssetBundleDownloader;
class DownloadScreen;
class GameEventService;
class MenuSystems;
enum class AssetBundleDownloadResult;
struct DownloadGroupConfig;
struct ZTAssetBundleInfo;

/// Asks for the content that is still missing on the device: names it, shows its size, downloads it with progress, and
/// tells when it is done or the disk is full. A forced download cannot be dismissed and goes on by itself once done.
class DownloadPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "DownloadPopup";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, GameEventService* eventService, AssetBundleDownloader& downloader);
    /// `root`, when given, is the loading screen's overlay, which the popup then sits in.
    void Show(const std::vector<const ZTAssetBundleInfo*>& bundles, std::function<void()> onDownloadComplete,
              const std::vector<const DownloadGroupConfig*>& groups, const std::string& fixedContentName, bool forced,
              Node* root, bool startImmediately, std::function<void(bool)> back);
    static std::string GetContentString(const std::vector<const DownloadGroupConfig*>& groups,
                                        const std::string& fixedContentName);

    void Button_Start();
    void Button_Close();
    void Button_Done();
    void Back();

    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    bool DownloadDone() const { return downloadDone; }
    bool Forced() const { return forced; }

    Ref<DownloadScreen> downloadScreen;
    Ref<Node> startGroup;
    Ref<Node> progressGroup;
    Ref<Node> doneGroup;
    Ref<Node> closeButton;
    Ref<Node> offlineIcon;
    Ref<Node> startDescriptionText;
    Ref<Node> startNoSpaceText;
    Ref<Node> descriptionText;
    Ref<Node> descriptionForcedText;
    Ref<engine::Label> contentText;

protected:
    void OnFrame() override;

private:
    void OnDownloadProgress(uint64_t remaining, uint64_t total);
    void OnDownloadCompleted(AssetBundleDownloadResult result);
    void ShowPhase(bool start, bool progress, bool done);

    std::vector<const ZTAssetBundleInfo*> downloadBundles;
    std::function<void()> continueAfterDownloadDoneCallback;
    bool forced = false;
    GameEventService* gameEventService = nullptr;
    Timer offlineTimer;
    MenuSystems* menuSystems = nullptr;
    AssetBundleDownloader* assetBundleDownloader = nullptr;
    std::function<void(bool)> onBack;
    bool downloadDone = false;
};

}  // namespace grix
