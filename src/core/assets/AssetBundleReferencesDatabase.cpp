/*
 * Keeps the one table that maps an asset's guid to its bundle and its name there. The loader
 * creates the table, then fills it from a manifest in the built-in resources; lookups go through
 * the static Get. PopulateManifest goes the other way and turns a table back into a manifest.
 * Pointers that Get returns lead into the table, so they end with Reset or the next fill.
 */
#include "core/assets/AssetBundleReferencesDatabase.h"

#include <algorithm>
#include <optional>

#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// Optional, so that a table never created can be told from an empty one.
std::optional<bundles::AssetBundleReferences> assetBundleReferences;

}  // namespace

void AssetBundleReferencesManifest::Reference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guid, assetBundleName, assetName);
}

void AssetBundleReferencesManifest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, references);
}

namespace bundles {

// An empty guid means no reference rather than a missing one, so it returns null without an error.
const RuntimeAssetBundleReference* AssetBundleReferences::Get(std::string_view guid, bool logError) const {
    if (guid.empty()) {
        return nullptr;
    }
    const RuntimeAssetBundleReference* reference = references.Find(guid);
    if (reference == nullptr && logError) {
        ZTLogger::LogError("Can't find asset reference for guid: {} (asset path if in editor: ???", guid);
    }
    return reference;
}

// try_emplace keeps the first entry for a guid: if "ui/Shop.xml" is added for bundle "a" and then
// for "b", it stays with "a".
void AssetBundleReferences::Add(const std::string& guid, std::string assetBundleName, std::string assetName) {
    if (!guid.empty()) {
        references.try_emplace(guid, RuntimeAssetBundleReference{std::move(assetBundleName), std::move(assetName)});
    }
}

void AssetBundleReferences::PopulateFromManifest(const AssetBundleReferencesManifest& manifest) {
    // Clearing first makes a reload replace the old entries; otherwise Add would keep them over
    // the new ones.
    references.clear();
    for (const AssetBundleReferencesManifest::Reference& reference : manifest.references) {
        Add(reference.guid, reference.assetBundleName, reference.assetName);
    }
}

void AssetBundleReferences::PopulateManifest(AssetBundleReferencesManifest& manifest) const {
    manifest.references.clear();
    for (const auto& [guid, reference] : references) {
        manifest.references.push_back({guid, reference.assetBundleName, reference.assetName});
    }
    // Sorting by guid makes the manifest's order independent of the order in which the table is
    // walked.
    std::ranges::stable_sort(manifest.references, {}, &AssetBundleReferencesManifest::Reference::guid);
}

}  // namespace bundles

// A table that exists is returned as it is, with its entries, so a second call loses nothing.
bundles::AssetBundleReferences& AssetBundleReferencesDatabase::Init() {
    return assetBundleReferences ? *assetBundleReferences : assetBundleReferences.emplace();
}

bool AssetBundleReferencesDatabase::IsInitialized() {
    return assetBundleReferences.has_value();
}

const RuntimeAssetBundleReference* AssetBundleReferencesDatabase::Get(std::string_view guid, bool logErrorIfNotFound) {
    // This error is logged even when `logErrorIfNotFound` is false, since it concerns the table
    // and not one guid.
    if (!IsInitialized()) {
        ZTLogger::LogError("AssetBundleReferencesDatabase is not initialized");
        return nullptr;
    }
    return assetBundleReferences->Get(guid, logErrorIfNotFound);
}

void AssetBundleReferencesDatabase::Reset() {
    assetBundleReferences.reset();
}

void AssetBundleReferencesDatabaseLoader::Load() {
    // The table is created before the manifest is looked for. If the manifest is missing,
    // IsInitialized is still true, a new table stays empty and an earlier one keeps its entries.
    bundles::AssetBundleReferences& table = AssetBundleReferencesDatabase::Init();
    if (const AssetBundleReferencesManifest* manifest = AssetBundleReferencesManifestLoader::LoadFromResources()) {
        table.PopulateFromManifest(*manifest);
    }
}

const AssetBundleReferencesManifest* AssetBundleReferencesManifestLoader::LoadFromResources() {
    engine::RegisterDataAssets<AssetBundleReferencesManifest>();
    const auto* manifest = engine::Resources::Load<AssetBundleReferencesManifest>(kResourceName);
    if (manifest == nullptr) {
        ZTLogger::LogError("Failed to find manifest");
    }
    return manifest;
}

}  // namespace grix
