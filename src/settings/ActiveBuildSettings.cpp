/*
 * Loads the asset that describes the running build and derives version texts, store name and
 * download address from its fields. Load registers the settings types, fetches the asset and
 * refuses an incomplete one. Describe names the fields that the asset supplies, while OnLoaded
 * adds what comes from elsewhere: a token from BuildSecrets and the build's origin from a separate
 * resource.
 */
#include "settings/ActiveBuildSettings.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "base/Json.h"
#include "base/Require.h"
#include "base/Strings.h"
#include "engine/assets/Assets.h"
#include "settings/BuildSecrets.h"
#include "settings/BuildSettings.h"
#include "settings/DownloadGroupsConfig.h"

namespace grix {

const ActiveBuildSettings& ActiveBuildSettings::Load() {
    // This is the first asset of a run, loaded before anything else has had a chance to register its types.
    RegisterSettingsTypes();

    const auto* settings = engine::Resources::Load<ActiveBuildSettings>("ActiveBuildSettings");
    // An asset without buildSettings is refused as well, so callers of Load may follow that
    // pointer without a null test.
    if (settings == nullptr || settings->buildSettings == nullptr) {
        throw engine::AssetError("The resource ActiveBuildSettings is missing or incomplete");
    }
    return *settings;
}

std::string ActiveBuildSettings::GameVersion() const {
    return fmt::format("{}.{}", version, buildNumber);
}

std::string ActiveBuildSettings::GetBetaVersion() const {
    // Only the first two parts are used, so the patch number of "1.2.3" is dropped. The literal
    // "10" is put directly before the major number as text: major 1 gives "101", and major 12
    // gives "1012".
    const std::vector<std::string> parts = Split(version, '.');
    Require(parts.size() >= 2, "the version has a major and a minor number");
    return fmt::format("10{}.{}.{}", parts[0], parts[1], betaPatchNumber);
}

std::string_view ActiveBuildSettings::StoreName() const {
    switch (store) {
        case NativeStore::AppleAppStore:
            return "Apple";
        case NativeStore::SamsungGalaxyStore:
            return "Samsung";
        case NativeStore::GooglePlayStore:
        default:
            return "Google";
    }
}

std::string ActiveBuildSettings::GetDlcHost() const {
    // Nothing is inserted between the two fields, so dlcHost has to bring its own separator:
    // "host/" and "bucket" give "host/bucket/".
    return dlcHost + assetBundleS3Bucket + "/";
}

const DownloadGroupConfig* ActiveBuildSettings::GetDownloadGroup(DownloadGroupId groupId) const {
    // Null when the asset names no download groups; otherwise the result is whatever the config
    // returns for the id.
    return downloadGroups == nullptr ? nullptr : downloadGroups->GetDownloadGroup(groupId);
}

void ActiveBuildSettings::Describe(Archive& archive) {
    // adjustAppToken is deliberately absent from these lists, since a field named here would be
    // read from the asset.
    GRIX_FIELDS(archive, buildSettings, version, buildNumber, betaPatchNumber, store, demoBuild, facebookUrl);
    GRIX_FIELDS(archive, dlcHost, gameConfigHost, assetBundleS3Bucket, useAssetBundlesOnDevice, downloadGroups);
    GRIX_FIELDS(archive, branch, commit, buildTime, jenkinsBuildNumber, missingTranslations, translationsImported);
}

namespace {

/// The resource that the build writes: cmake/assets/BuildOrigin.cmake.
struct BuildOrigin {
    std::string branch;
    std::string commit;
    std::string buildTime;
    // A text that ends up in jenkinsBuildNumber, not in the integer buildNumber that GameVersion
    // uses.
    std::string buildNumber;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, branch, commit, buildTime, buildNumber); }
};

// Lets a value from the asset win over the one from the build's resource.
void FillIfEmpty(std::string& field, const std::string& value) {
    if (field.empty()) {
        field = value;
    }
}

}  // namespace

void ActiveBuildSettings::OnLoaded() {
    // Set before the early return below, so the token does not depend on the BuildOrigin resource
    // being there.
    adjustAppToken = BuildSecrets::Load().Get("GRIX_ATTRIBUTION_APP_TOKEN");

    const std::optional<std::string> text = engine::Resources::ReadText("BuildOrigin");
    if (!text) {
        return;
    }
    const auto origin = FromJson<BuildOrigin>(*text, {.source = "BuildOrigin"});
    FillIfEmpty(branch, origin.branch);
    FillIfEmpty(commit, origin.commit);
    FillIfEmpty(buildTime, origin.buildTime);
    FillIfEmpty(jenkinsBuildNumber, origin.buildNumber);
}

void PrewarmedShaders::Describe(Archive& archive) {
    GRIX_FIELDS(archive, prewarmedShaderVariantCollections);
}

// Must run before the first settings asset is loaded, which is why Load calls it. A further asset
// class of this folder needs an entry in this list.
void RegisterSettingsTypes() {
    engine::RegisterDataAssets<ActiveBuildSettings, BuildSettings, DownloadGroupsConfig, PrewarmedShaders>();
}

}  // namespace grix
