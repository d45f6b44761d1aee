#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

/// The stored form of the reference table, written by the build into the built-in resources.
struct AssetBundleReferencesManifest : engine::DataAsset {
    struct Reference {
        std::string guid;
        std::string assetBundleName;
        std::string assetName;

        void Describe(Archive& archive);
    };

    std::vector<Reference> references;

    void Describe(Archive& archive) override;
};

// The menus have a designed asset of the same name.
namespace bundles {

/// For each asset's identifier, its bundle and its name there.
class AssetBundleReferences {
public:
    /// Null for an empty or unknown identifier; only the latter is an error to log.
    const RuntimeAssetBundleReference* Get(std::string_view guid, bool logError) const;
    bool Contains(std::string_view guid) const { return references.contains(guid); }
    /// Ignores an empty identifier. Of two entries for one identifier the first stays.
    void Add(const std::string& guid, std::string assetBundleName, std::string assetName);

    void PopulateFromManifest(const AssetBundleReferencesManifest& manifest);
    void PopulateManifest(AssetBundleReferencesManifest& manifest) const;

private:
    OrderedMap<std::string, RuntimeAssetBundleReference> references;
};

}  // namespace bundles

/// Holds the one reference table of the process.
namespace AssetBundleReferencesDatabase {

/// Creates the empty table on the first call, and returns the table.
bundles::AssetBundleReferences& Init();
bool IsInitialized();
const RuntimeAssetBundleReference* Get(std::string_view guid, bool logErrorIfNotFound);
/// Back to the state before Init.
void Reset();

}  // namespace AssetBundleReferencesDatabase

namespace AssetBundleReferencesDatabaseLoader {
void Load();
}

namespace AssetBundleReferencesManifestLoader {

inline constexpr std::string_view kResourceName = "AssetBundleReferencesManifest";

const AssetBundleReferencesManifest* LoadFromResources();

}  // namespace AssetBundleReferencesManifestLoader
}  // namespace grix
