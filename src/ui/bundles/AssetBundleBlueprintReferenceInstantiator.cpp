/*
 * Loads a template from an asset bundle and switches an optional pending node and an optional
 * complete node while it does so. There are two routes: Instantiate builds the serialized template
 * under Root itself, while Setup makes sure the bundle is on the device and then passes through
 * SetupNonDlc, which hands the loaded node to the caller's callback. Setup notes the wanted
 * reference in pendingBlueprintReference, and its later steps compare against that to drop results
 * of a superseded call.
 */
#include "ui/bundles/AssetBundleBlueprintReferenceInstantiator.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "progression/Globals.h"
#include "services/downloads/AssetBundleDownloader.h"

namespace grix {
namespace {

// The pending group stays invisible for the first 0.5 s and is fully opaque at 0.75 s, so a load
// that ends within half a second swaps the groups without a flash of the pending graphic.
constexpr float kPendingFadeDelay = 0.5f;
constexpr float kPendingFadeSeconds = 0.25f;

}  // namespace

void AssetBundleBlueprintReferenceInstantiator::Describe(Archive& archive) {
    GRIX_FIELDS(archive, blueprintReference, locator, pendingGroup, completeGroup, assetBundleGroup);
}

// Setup may also run before this and has then already chosen which group shows, so manuallyStarted
// keeps that choice from being undone.
void AssetBundleBlueprintReferenceInstantiator::OnStart() {
    // A template already in the cache arrives before the first frame; its complete group stays.
    if (!manuallyStarted && !instantiated) {
        if (Node* pending = pendingGroup.Get()) {
            pending->SetActive(false);
        }
        if (Node* complete = completeGroup.Get()) {
            complete->SetActive(false);
        }
    }
}

// An empty group means the owner has not set one, and nothing loads. With a group set, each enable
// loads the template again and replaces the content.
void AssetBundleBlueprintReferenceInstantiator::OnEnable() {
    if (!assetBundleGroup.empty()) {
        Instantiate(assetBundleGroup);
    }
}

void AssetBundleBlueprintReferenceInstantiator::ShowPending(bool pending) {
    if (Node* group = pendingGroup.Get()) {
        group->SetActive(pending);
    }
    if (Node* group = completeGroup.Get()) {
        group->SetActive(!pending);
    }
}

// Without a locator the component's own node is the root, and Instantiate then clears that node's
// children.
Node& AssetBundleBlueprintReferenceInstantiator::Root() const {
    Node* root = locator.Get();
    return root != nullptr ? *root : GetNode();
}

void AssetBundleBlueprintReferenceInstantiator::Instantiate(const std::string& group) {
    ShowPending(true);
    for (Node* child : Root().Children()) {
        child->Destroy();
    }
    // Both callbacks end the pending state, so it does not linger when no template comes. The
    // instantiated flag turns true only once a blueprint has arrived, and stays so for later
    // calls.
    GrixAssets::LoadBlueprintAsync(blueprintReference, group,
                                   Bind(this,
                                        [this](Node* blueprint) {
                                            if (blueprint != nullptr) {
                                                engine::Instantiate(*blueprint, &Root());
                                                instantiated = true;
                                            }
                                            ShowPending(false);
                                        }),
                                   Bind(this, [this] { ShowPending(false); }));
}

void AssetBundleBlueprintReferenceInstantiator::Setup(const AssetBundleBlueprintReference& reference,
                                                      const std::string& group,
                                                      std::function<void(Node*)> onBlueprintLoaded) {
    manuallyStarted = true;
    // Written before any request starts, because the callbacks of this and of earlier calls
    // compare their own reference with it.
    pendingBlueprintReference = reference;
    ShowPending(true);
    if (Node* pending = pendingGroup.Get()) {
        if (auto* canvasGroup = pending->GetComponent<engine::CanvasGroup>()) {
            canvasGroup->SetAlpha(0);
            engine::Tweens::Property(*canvasGroup, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f,
                                     kPendingFadeSeconds)
                .Delayed(kPendingFadeDelay)
                .Eased(engine::Ease::ExpoOut);
        }
    }
    // Content still to download, or on its way, is fetched first, and loaded only while it is still the one wanted.
    const Globals* globals = Globals::GetDontCreate();
    AssetBundleDownloader* downloader = globals != nullptr ? globals->assetBundleDownloader.get() : nullptr;
    const std::string bundle = reference.AssetBundleName();
    // A bundle that is on the device but being downloaded again waits too. Without globals, a
    // downloader or a bundle name, the load starts at once.
    if (downloader != nullptr && !bundle.empty() &&
        (!AssetBundleDownloader::AssetBundleIsDownloaded(bundle) || downloader->AssetBundleIsDownloading(bundle))) {
        downloader->DownloadAssetBundlesHighPrio(
            AssetBundleDownloader::GetPendingAssetBundles({bundle}, false),
            Bind(this,
                 [this, reference, group,
                  onBlueprintLoaded = std::move(onBlueprintLoaded)](AssetBundleDownloadResult result) mutable {
                     // After Setup(A) and then Setup(B), the end of A's download finds B pending
                     // and stops here; B's own request carries on.
                     if (result == AssetBundleDownloadResult::Success && reference == pendingBlueprintReference) {
                         SetupNonDlc(reference, group, std::move(onBlueprintLoaded));
                     }
                 }),
            nullptr);
        // The callback now belongs to the download's continuation; falling through would start the
        // load before the bundle is there, with a moved-from callback.
        return;
    }
    SetupNonDlc(reference, group, std::move(onBlueprintLoaded));
}

void AssetBundleBlueprintReferenceInstantiator::SetupNonDlc(const AssetBundleBlueprintReference& reference,
                                                            const std::string& group,
                                                            std::function<void(Node*)> onBlueprintLoaded) {
    GrixAssets::LoadBlueprintAsync(
        reference, group,
        Bind(this, [this, reference, group, onBlueprintLoaded = std::move(onBlueprintLoaded)](Node* blueprint) {
            // Checked again because another Setup may have come in during the load itself. The
            // groups are then left to that later call.
            if (blueprint == nullptr || !(reference == pendingBlueprintReference)) {
                return;
            }
            // The node handed over is the one this call returns; the blueprint argument only tells
            // that the load succeeded.
            Node* loaded = GrixAssetExtensions::LoadBlueprint(reference, group);
            if (onBlueprintLoaded) {
                onBlueprintLoaded(loaded);
            }
            // Comes after the callback, so that what the callback builds is in place when the
            // complete group appears.
            ShowPending(false);
        }));
}

}  // namespace grix
