#pragma once

#include <functional>
#include <string>

#include "core/assets/AssetBundleReference.h"
#include "engine/scene/Component.h"

namespace grix {

/// Fills a locator of a screen with a template from an asset bundle, showing a pending group while it loads and a
/// complete group once it is there.
class AssetBundleBlueprintReferenceInstantiator : public Component {
public:
    void Describe(Archive& archive) override;

    /// Nested references load from the same group as the template that holds them.
    void SetAssetBundleGroup(std::string group) { assetBundleGroup = std::move(group); }
    /// Replaces the locator's content with the template.
    void Instantiate(const std::string& group);
    /// Loads a template, downloading its bundle first when needed, and hands it over without instantiating it. A
    /// later call supersedes an earlier one that has not finished.
    void Setup(const AssetBundleBlueprintReference& reference, const std::string& group,
               std::function<void(Node*)> onBlueprintLoaded);
    /// The loading half of Setup, for a bundle that is on the device.
    void SetupNonDlc(const AssetBundleBlueprintReference& reference, const std::string& group,
                     std::function<void(Node*)> onBlueprintLoaded);

    bool IsInstantiated() const { return instantiated; }

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void ShowPending(bool pending);
    Node& Root() const;

    AssetBundleBlueprintReference blueprintReference;
    OptionalRef<Node> locator;
    OptionalRef<Node> pendingGroup;
    OptionalRef<Node> completeGroup;
    std::string assetBundleGroup;
    bool instantiated = false;
    bool manuallyStarted = false;
    AssetBundleBlueprintReference pendingBlueprintReference;
};

}  // namespace grix
