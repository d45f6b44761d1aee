#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace grix {

class AssetBundleDownloader;
class HairConfig;
class HeroGearPart;
class SkinConfig;
class SkinOverlayConfig;

/// What an avatar is to wear, in visual ids of the parts catalogue.
struct HeroGearCustomizationConfig {
    struct PartConfig {
        std::string itemVisualId;
        /// White means no recolouring.
        Color color = Color::White();
    };

    std::vector<PartConfig> gearParts;
    std::string skinConfigId;
    std::string hairConfigId;
    std::string headOverlayConfigId;
    std::string bodyOverlayConfigId;
};

/// What was loaded for one build of an avatar.
struct HeroGearBuildConfig {
    /// In the order in which their loads completed.
    std::vector<Ref<HeroGearPart>> meshParts;
    /// One for each part, at the same index.
    std::vector<Color> meshColors;
    /// The visual id of each part, at the same index.
    std::vector<std::string> meshVisualIds;
    /// The look that was asked for.
    HeroGearCustomizationConfig look;
    const SkinConfig* skinConfig = nullptr;
    const HairConfig* hairConfig = nullptr;
    const SkinOverlayConfig* headOverlayConfig = nullptr;
    const SkinOverlayConfig* bodyOverlayConfig = nullptr;

    /// False when a part is gone, or a part's skinned mesh has lost its mesh.
    bool IsAlive() const;
};

/// How the hero gear loads its templates and assets.
class IBlueprintLoader {
public:
    virtual ~IBlueprintLoader() = default;

    /// Later `onLoaded` with the template, which may be null, or `onAborted`.
    virtual void LoadBlueprintAsync(const AssetBundleBlueprintReference& blueprintReference, const std::string& group,
                                    std::function<void(Node*)> onLoaded, std::function<void()> onAborted) = 0;
    virtual Node* LoadBlueprint(const AssetBundleBlueprintReference& blueprintReference,
                                const std::string& assetBundleGroup) = 0;
    virtual void LoadObjectAsync(const AssetBundleReference& assetReference, const engine::ObjectType& type,
                                 const std::string& assetBundleGroup, std::function<void(engine::Object*)> onDone,
                                 std::function<void()> onAborted) = 0;

    template <class T>
    void LoadAssetAsync(const AssetBundleReference& assetReference, const std::string& assetBundleGroup,
                        std::function<void(T*)> onDone, std::function<void()> onAborted) {
        LoadObjectAsync(
            assetReference, engine::ObjectType::Of<T>(), assetBundleGroup,
            [onDone = std::move(onDone)](engine::Object* asset) { onDone(dynamic_cast<T*>(asset)); },
            std::move(onAborted));
    }
};

/// Loads through GrixAssets, bundles and groups included.
class GrixAssetsBlueprintLoader final : public IBlueprintLoader {
public:
    void LoadBlueprintAsync(const AssetBundleBlueprintReference& blueprintReference, const std::string& group,
                            std::function<void(Node*)> onLoaded, std::function<void()> onAborted) override;
    Node* LoadBlueprint(const AssetBundleBlueprintReference& blueprintReference,
                        const std::string& assetBundleGroup) override;
    void LoadObjectAsync(const AssetBundleReference& assetReference, const engine::ObjectType& type,
                         const std::string& assetBundleGroup, std::function<void(engine::Object*)> onDone,
                         std::function<void()> onAborted) override;
};

/// For development: loads straight from the package, within the call, and never aborts. Yields nothing outside
/// editor mode.
class EditorBlueprintLoader final : public IBlueprintLoader {
public:
    void LoadBlueprintAsync(const AssetBundleBlueprintReference& blueprintReference, const std::string& group,
                            std::function<void(Node*)> onLoaded, std::function<void()> onAborted) override;
    Node* LoadBlueprint(const AssetBundleBlueprintReference& blueprintReference,
                        const std::string& assetBundleGroup) override;
    void LoadObjectAsync(const AssetBundleReference& assetReference, const engine::ObjectType& type,
                         const std::string& assetBundleGroup, std::function<void(engine::Object*)> onDone,
                         std::function<void()> onAborted) override;
};

/// Which bundles of hero gear are still to download, and their download.
class IHeroGearDownloads {
public:
    virtual ~IHeroGearDownloads() = default;

    /// The plain names, without hash, of the bundles (and their dependencies) whose files are not on the device.
    virtual std::vector<std::string> GetPendingBundleNames(const std::vector<std::string>& bundleNames) = 0;
    /// At high priority; `onComplete` tells whether every bundle is on the device afterwards.
    virtual void DownloadHighPrio(const std::vector<std::string>& bundleNames,
                                  std::function<void(bool success)> onComplete) = 0;
};

/// Through the application's downloader. A bundle that the content host keeps refusing is given up after a few
/// transfers, so that the avatar keeps its temporary parts instead of waiting for ever.
class AssetBundleHeroGearDownloads final : public IHeroGearDownloads {
public:
    static constexpr int kMaxTransfers = 2;

    explicit AssetBundleHeroGearDownloads(AssetBundleDownloader* downloader) : downloader(downloader) {}

    std::vector<std::string> GetPendingBundleNames(const std::vector<std::string>& bundleNames) override;
    void DownloadHighPrio(const std::vector<std::string>& bundleNames,
                          std::function<void(bool success)> onComplete) override;

private:
    AssetBundleDownloader* downloader;
};

}  // namespace grix
