/*
 * Checks that a loaded set of gear parts can still be built, and carries out the loading and
 * downloading that precede a build. One loader hands requests, callbacks included, on to
 * GrixAssets; the other resolves references in the editor and runs the callback before it returns,
 * so callers must cope with both timings. The download class keeps no record of what is missing:
 * it asks AssetBundleDownloader each time, before a transfer and again when it ends.
 */
#include "presentation/hero/avatar/HeroGearLoading.h"

#include "core/assets/AssetBundleManager.h"
#include "core/assets/GrixAssets.h"
#include "engine/render/components/MeshRenderer.h"
#include "presentation/hero/avatar/HeroGearPart.h"
#include "services/downloads/AssetBundleDownloader.h"

namespace grix {

// A part without a skinned mesh renderer passes, since it has no mesh to lose, and an empty part
// list counts as alive. The colours, ids and skin, hair and overlay configs are not looked at.
bool HeroGearBuildConfig::IsAlive() const {
    for (const Ref<HeroGearPart>& part : meshParts) {
        if (part == nullptr) {
            return false;
        }
        const engine::SkinnedMeshRenderer* mesh = part->SkinnedMeshRenderer();
        if (mesh != nullptr && mesh->mesh == nullptr) {
            return false;
        }
    }
    return true;
}

void GrixAssetsBlueprintLoader::LoadBlueprintAsync(const AssetBundleBlueprintReference& blueprintReference,
                                                   const std::string& group, std::function<void(Node*)> onLoaded,
                                                   std::function<void()> onAborted) {
    GrixAssets::LoadBlueprintAsync(blueprintReference, group, std::move(onLoaded), std::move(onAborted));
}

Node* GrixAssetsBlueprintLoader::LoadBlueprint(const AssetBundleBlueprintReference& blueprintReference,
                                               const std::string& assetBundleGroup) {
    return GrixAssets::LoadBlueprint(blueprintReference, assetBundleGroup);
}

void GrixAssetsBlueprintLoader::LoadObjectAsync(const AssetBundleReference& assetReference,
                                                const engine::ObjectType& type, const std::string& assetBundleGroup,
                                                std::function<void(engine::Object*)> onDone,
                                                std::function<void()> onAborted) {
    GrixAssets::LoadObjectAsync(assetReference, type, assetBundleGroup, std::move(onDone), std::move(onAborted));
}

// The callback runs inside this call, so whatever it reads must be set up beforehand. A null
// template is passed on to it like any other result.
void EditorBlueprintLoader::LoadBlueprintAsync(const AssetBundleBlueprintReference& blueprintReference,
                                               const std::string& group, std::function<void(Node*)> onLoaded,
                                               std::function<void()> /*onAborted*/) {
    onLoaded(LoadBlueprint(blueprintReference, group));
}

Node* EditorBlueprintLoader::LoadBlueprint(const AssetBundleBlueprintReference& blueprintReference,
                                           const std::string& /*assetBundleGroup*/) {
    return blueprintReference.GetBlueprintInEditor();
}

void EditorBlueprintLoader::LoadObjectAsync(const AssetBundleReference& assetReference, const engine::ObjectType& type,
                                            const std::string& /*assetBundleGroup*/,
                                            std::function<void(engine::Object*)> onDone,
                                            std::function<void()> /*onAborted*/) {
    onDone(assetReference.GetAssetInEditor(type));
}

std::vector<std::string> AssetBundleHeroGearDownloads::GetPendingBundleNames(
    const std::vector<std::string>& bundleNames) {
    std::vector<std::string> names;
    if (bundleNames.empty()) {
        return names;
    }
    // The result can hold names that the caller did not pass in, because dependencies count too;
    // do not match it to the input by index.
    for (const ZTAssetBundleInfo* bundle : AssetBundleDownloader::GetPendingAssetBundles(bundleNames, true)) {
        if (bundle != nullptr) {
            names.push_back(AssetBundleManager::GetBundleNameWithoutHash(bundle->name));
        }
    }
    return names;
}

void AssetBundleHeroGearDownloads::DownloadHighPrio(const std::vector<std::string>& bundleNames,
                                                    std::function<void(bool success)> onComplete) {
    // Without a downloader the failure is reported before this method returns, even when nothing
    // is pending.
    if (downloader == nullptr) {
        onComplete(false);
        return;
    }
    const std::vector<const ZTAssetBundleInfo*> pending =
        AssetBundleDownloader::GetPendingAssetBundles(bundleNames, true);
    // The names are captured by copy because the caller's list may be gone when the batch ends,
    // and this object must live until then. For two bundles of which one never arrives, the result
    // may be Success, yet one name is still pending, so the caller gets false.
    downloader->DownloadAssetBundlesHighPrio(
        pending,
        [this, bundleNames, onComplete = std::move(onComplete)](AssetBundleDownloadResult result) {
            // A batch reports its end whether or not each file arrived, so what is still missing decides.
            onComplete(result == AssetBundleDownloadResult::Success && GetPendingBundleNames(bundleNames).empty());
        },
        [](uint64_t, uint64_t) {}, kMaxTransfers);
}

}  // namespace grix
