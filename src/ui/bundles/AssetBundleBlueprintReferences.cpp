/*
 * Finds downloadable templates and assets by string id with a linear search over lists that
 * Describe exposes to the archive, and lists the fixed template references. The lookups return
 * pointers into the data asset itself, so callers own nothing and must not keep them beyond the
 * asset or a change to its list.
 */
#include "ui/bundles/AssetBundleBlueprintReferences.h"

#include <algorithm>

#include "base/Archive.h"

namespace grix {

void NamedAssetBundleBlueprintReference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, reference);
}

void NamedAssetBundleReference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, reference);
}

void AssetBundleBlueprintReferences::Describe(Archive& archive) {
    GRIX_FIELDS(archive, namedReferences, zozazIntro, dragonIntro, dragonMap, rizaredi, pvpBossIconUnit,
                guildChallangeBossIconUnit, dwarf, sacrificerUI, sacrificerUIStencil, raraUIStencil, rara,
                creatureBoxRed, creatureBoxYellow, creatureBoxGreen, creatureBoxPurple);
}

// With duplicate ids the first entry wins.
const AssetBundleBlueprintReference* AssetBundleBlueprintReferences::GetNamed(std::string_view id) const {
    const auto found = std::ranges::find(namedReferences, id, &NamedAssetBundleBlueprintReference::id);
    return found == namedReferences.end() ? nullptr : &found->reference;
}

// The list is written by hand: a new fixed reference has to be added here as well as in Describe,
// or callers that walk all references miss it. The pointers are never null, since they address
// members.
std::vector<const AssetBundleBlueprintReference*> AssetBundleBlueprintReferences::GetAll() const {
    return {&zozazIntro,
            &dragonIntro,
            &dragonMap,
            &rizaredi,
            &pvpBossIconUnit,
            &guildChallangeBossIconUnit,
            &dwarf,
            &sacrificerUI,
            &sacrificerUIStencil,
            &raraUIStencil,
            &rara,
            &creatureBoxRed,
            &creatureBoxYellow,
            &creatureBoxGreen,
            &creatureBoxPurple};
}

void AssetBundleReferences::Describe(Archive& archive) {
    GRIX_FIELDS(archive, namedReferences);
}

const AssetBundleReference* AssetBundleReferences::GetNamed(std::string_view id) const {
    const auto found = std::ranges::find(namedReferences, id, &NamedAssetBundleReference::id);
    return found == namedReferences.end() ? nullptr : &found->reference;
}

void AssertComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, assertEnabled, assertDisabled);
}

}  // namespace grix
