#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Archive.h"

// A bundle has a plain name ("ui/store"), which the game uses, and a versioned one (the plain name, a divider and a
// hash of its content), under which its file is stored and downloaded.

namespace grix {

/// One bundle of the build. All names are versioned.
struct ZTAssetBundleInfo {
    std::string name;
    std::uint64_t size = 0;
    std::vector<std::string> dependencies;
    /// Direct ones and those through other bundles.
    std::vector<std::string> allDependencies;

    void Describe(Archive& archive);
};

/// Every bundle of the build, built in or downloadable, by versioned name. A lookup that misses logs an error.
struct ZTAssetBundleManifest {
    /// The folder part of every download address.
    std::string platformName;
    OrderedMap<std::string, ZTAssetBundleInfo> assetBundles;
    /// Given to the loader; never part of the file.
    std::optional<std::string> version;

    const ZTAssetBundleInfo* GetInfo(std::string_view assetBundleNameWithHash) const;
    std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundleName) const;
    std::vector<const ZTAssetBundleInfo*> GetAllDependencies(const ZTAssetBundleInfo& info) const;

    void Describe(Archive& archive);
};

namespace ZTAssetBundleManifestLoader {

/// Nothing, with a logged error, for a text that cannot be read.
std::optional<ZTAssetBundleManifest> Load(std::string_view json, std::optional<std::string> version);

}  // namespace ZTAssetBundleManifestLoader

/// Maps plain bundle names to versioned ones and back. The manifest must outlive it.
class AssetBundleManifestInfo {
public:
    static constexpr std::size_t hashLengthExcludingDivider = 32;
    static constexpr std::size_t hashLength = hashLengthExcludingDivider + 1;

    explicit AssetBundleManifestInfo(const ZTAssetBundleManifest* manifest);

    static std::string GetBundleNameWithoutHash(std::string_view bundleNameWithHash);
    /// Sound banks and streams carry the hash in front of their extension. Nothing for any other name.
    static std::optional<std::string> GetWiseBundleNameWithoutHash(std::string_view bundleNameWithHash);

    /// A name that is not a known plain one, such as one that is versioned already, comes back as it is.
    std::string GetNameWithHash(std::string_view bundleName) const;
    std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;
    const ZTAssetBundleManifest* GetAssetBundleManifest() const { return assetBundleManifest; }

private:
    const ZTAssetBundleManifest* assetBundleManifest;
    OrderedMap<std::string, std::string> assetNameToNameWithHash;
};

/// Names the manifest to use and the bundles that ship in the package; all others are downloadable content.
struct BuiltInBundleData {
    std::string bundlesManifestHash;
    std::vector<std::string> bundlesInBuild;

    void Describe(Archive& archive);
};

}  // namespace grix
