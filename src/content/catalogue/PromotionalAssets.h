#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ZTContentAsset.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

struct IdToAssetBundleBlueprintReference {
    std::string id;
    AssetBundleBlueprintReference blueprint;

    void Describe(Archive& archive);
};

/// The templates that offers and events name by id, and that the UI composer fills.
struct PromotionalAssets : ZTContentAsset {
    std::string assetBundle;
    std::vector<IdToAssetBundleBlueprintReference> promotionalAssets;

    /// Null for an unknown id, and for an entry without a template.
    Node* LoadBlueprintForId(std::string_view id, const std::string& assetBundleGroup) const;

    void Describe(Archive& archive) override;
};

/// Marks a set of products for the special-offer tester.
struct ProductVisualConfig : ZTContentAsset {};

}  // namespace grix
