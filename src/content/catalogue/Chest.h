#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ZTContentAsset.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

/// The look of a chest. A `ChestConfig` is bound to it by id.
struct Chest : ZTContentAsset {
    std::string id;
    AssetBundleBlueprintReference blueprintReference;

    Node* LoadBlueprint(const std::string& assetBundleGroup) const;
    std::string ToString() const;

    void Describe(Archive& archive) override;
};

/// All chest looks of the catalogue.
struct Chests : ZTContentAsset {
    std::vector<const Chest*> chests;

    /// Null for an empty id, and with a logged error for an unknown one.
    const Chest* GetChest(std::string_view chestId) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
