/*
 * Finds the look of a chest by id in a plain list and loads its template from the asset bundle
 * group that the caller names.
 */
#include "content/catalogue/Chest.h"

#include "content/catalogue/FindEntry.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"

namespace grix {

Node* Chest::LoadBlueprint(const std::string& assetBundleGroup) const {
    return GrixAssetExtensions::LoadBlueprint(blueprintReference, assetBundleGroup);
}

std::string Chest::ToString() const {
    return "[Chest, id: " + id + "]";
}

void Chest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, blueprintReference);
}

const Chest* Chests::GetChest(std::string_view chestId) const {
    if (chestId.empty()) {
        return nullptr;
    }
    // Searches from the front and passes over null entries. Of two chests with one id the first is
    // returned, without a report.
    const Chest* chest = FindEntry(chests, &Chest::id, chestId);
    if (chest == nullptr) {
        GrixLogger::LogError("Failed to find chest: {}", chestId);
    }
    return chest;
}

void Chests::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chests);
}

}  // namespace grix
