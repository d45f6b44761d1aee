/*
 * Finds an effect package by its id with a linear search through the catalogue.
 */
#include "presentation/effects/UniverseExtensions.h"

#include "content/catalogue/Universe.h"
#include "presentation/effects/Effects.h"

namespace grix {

const EffectPackage* UniverseExtensions::GetEffectPackage(const Universe& universe, std::string_view effectPackageId) {
    for (const LazyAsset<EffectPackage>& entry : universe.effectPackages) {
        const EffectPackage* package = entry.Get();
        // Entries that yield no package are skipped, and the first match in catalogue order wins
        // over later duplicates.
        if (package != nullptr && package->effectPackageId == effectPackageId) {
            return package;
        }
    }
    return nullptr;
}

}  // namespace grix
