/*
 * Reads the asset bundle manifest from JSON and answers lookups in it by versioned name.
 * AssetBundleManifestInfo works on top of a loaded manifest: its constructor strips the hash from
 * each versioned name to build an index by plain name, and its dependency query goes through that
 * index to the versioned name before asking the manifest. The index is built once, so bundles
 * added to the manifest later are not found by their plain names.
 */
#include "core/assets/ZTAssetBundleManifest.h"

#include "core/files/Json.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

const ZTAssetBundleInfo* FindBundleOrLog(const ZTAssetBundleManifest& manifest, std::string_view name,
                                         const LogTags& tags) {
    const ZTAssetBundleInfo* info = manifest.assetBundles.Find(name);
    if (info == nullptr) {
        ZTLogger::LogError(tags, "Can't find bundle: {}", name);
    }
    return info;
}

}  // namespace

void ZTAssetBundleInfo::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, size, dependencies, allDependencies);
}

const ZTAssetBundleInfo* ZTAssetBundleManifest::GetInfo(std::string_view assetBundleNameWithHash) const {
    return FindBundleOrLog(*this, assetBundleNameWithHash, {CommonLogCategory::General, CommonLogTopic::AssetBundles});
}

// An empty list can mean a bundle without dependencies or an unknown one; only the logged error
// tells them apart.
std::vector<std::string> ZTAssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
    const ZTAssetBundleInfo* info = FindBundleOrLog(*this, bundleName, {});
    return info != nullptr ? info->allDependencies : std::vector<std::string>();
}

std::vector<std::string> ZTAssetBundleManifest::GetDirectDependencies(std::string_view bundleName) const {
    const ZTAssetBundleInfo* info = FindBundleOrLog(*this, bundleName, {});
    return info != nullptr ? info->dependencies : std::vector<std::string>();
}

std::vector<const ZTAssetBundleInfo*> ZTAssetBundleManifest::GetAllDependencies(const ZTAssetBundleInfo& info) const {
    std::vector<const ZTAssetBundleInfo*> entries;
    for (const std::string& name : info.allDependencies) {
        // A dependency without an entry is logged by GetInfo and left out, so the result can be
        // shorter than the list of names. The pointers lead into this manifest's own map and must
        // not outlive it.
        if (const ZTAssetBundleInfo* entry = GetInfo(name)) {
            entries.push_back(entry);
        }
    }
    return entries;
}

void ZTAssetBundleManifest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, platformName, assetBundles);
}

std::optional<ZTAssetBundleManifest> ZTAssetBundleManifestLoader::Load(std::string_view json,
                                                                       std::optional<std::string> version) {
    try {
        auto manifest = Json::DeserializeObject<ZTAssetBundleManifest>(json, "ZTAssetBundleManifest");
        // Moved only after the text has been read, so that the handler below still has the version
        // to log.
        manifest.version = std::move(version);
        return manifest;
    } catch (const std::exception& error) {
        ZTLogger::LogError("Failed to deserialize asset bundle manifest with version {}: {}", version.value_or(""),
                           error.what());
        return std::nullopt;
    }
}

AssetBundleManifestInfo::AssetBundleManifestInfo(const ZTAssetBundleManifest* manifest)
    : assetBundleManifest(manifest) {
    if (manifest == nullptr) {
        return;
    }
    for (const auto& [nameWithHash, info] : manifest->assetBundles) {
        // When two versioned names share a plain name, the first in the manifest's order is kept.
        assetNameToNameWithHash.try_emplace(GetBundleNameWithoutHash(nameWithHash), nameWithHash);
    }
}

std::string AssetBundleManifestInfo::GetBundleNameWithoutHash(std::string_view bundleNameWithHash) {
    // Sound files go first because their hash is not at the end: cutting 33 characters off
    // "music_" + 32 hash characters + ".bnk" would leave "music_" and three characters of the
    // hash.
    if (std::optional<std::string> soundName = GetWiseBundleNameWithoutHash(bundleNameWithHash)) {
        return *soundName;
    }
    // Only the length is checked. A name of 41 characters keeps its first 8, such as "ui/store";
    // one of 33 or fewer comes back whole.
    if (bundleNameWithHash.size() > hashLength) {
        bundleNameWithHash.remove_suffix(hashLength);
    }
    return std::string(bundleNameWithHash);
}

std::optional<std::string> AssetBundleManifestInfo::GetWiseBundleNameWithoutHash(std::string_view bundleNameWithHash) {
    for (const std::string_view extension : {".bnk", ".wem"}) {
        if (!bundleNameWithHash.ends_with(extension)) {
            continue;
        }
        const std::size_t divider = bundleNameWithHash.rfind('_');
        if (divider == std::string_view::npos) {
            return std::string(bundleNameWithHash);
        }
        // Cuts at the last underscore, so earlier ones stay in the name: "boss_theme_<hash>.wem"
        // becomes "boss_theme.wem".
        return std::string(bundleNameWithHash.substr(0, divider)).append(extension);
    }
    return std::nullopt;
}

std::string AssetBundleManifestInfo::GetNameWithHash(std::string_view bundleName) const {
    const std::string* nameWithHash = assetNameToNameWithHash.Find(bundleName);
    return nameWithHash != nullptr ? *nameWithHash : std::string(bundleName);
}

// Takes plain and versioned names alike. Without a manifest the list is empty and nothing is
// logged.
std::vector<std::string> AssetBundleManifestInfo::GetAllDependencies(std::string_view bundleName) const {
    const ZTAssetBundleInfo* info =
        assetBundleManifest != nullptr ? assetBundleManifest->GetInfo(GetNameWithHash(bundleName)) : nullptr;
    return info != nullptr ? info->allDependencies : std::vector<std::string>();
}

void BuiltInBundleData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bundlesManifestHash, bundlesInBuild);
}

}  // namespace grix
