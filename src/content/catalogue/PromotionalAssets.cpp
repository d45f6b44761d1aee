/*
 * Looks up a promotional template by id and loads it from its asset bundle reference.
 */
#include "content/catalogue/PromotionalAssets.h"

#include "content/catalogue/FindEntry.h"
#include "core/assets/GrixAssets.h"

namespace grix {

void IdToAssetBundleBlueprintReference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, blueprint);
}

Node* PromotionalAssets::LoadBlueprintForId(std::string_view id, const std::string& assetBundleGroup) const {
    const auto* entry = FindEntry(promotionalAssets, &IdToAssetBundleBlueprintReference::id, id);
    // Stops an entry with an empty reference before the loader is asked. The search has already
    // settled on one entry, so a later one with the same id is not tried.
    if (entry == nullptr || AssetReferenceExtension::IsNullOrEmpty(&entry->blueprint)) {
        return nullptr;
    }
    return GrixAssetExtensions::LoadBlueprint(entry->blueprint, assetBundleGroup);
}

void PromotionalAssets::Describe(Archive& archive) {
    GRIX_FIELDS(archive, assetBundle, promotionalAssets);
}

}  // namespace grix
