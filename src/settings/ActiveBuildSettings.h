#pragma once

#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/assets/Asset.h"
#include "engine/assets/LazyAsset.h"
#include "settings/DownloadGroupId.h"

namespace grix {

class BuildSettings;
class DownloadGroupsConfig;
struct DownloadGroupConfig;

/// The store that a build is published in.
GRIX_ENUM(NativeStore, GooglePlayStore, AppleAppStore, SamsungGalaxyStore);

/// This very build: its version, where it came from, where it downloads from, and the BuildSettings in force. The asset
/// is assets/resources/ActiveBuildSettings.json.
class ActiveBuildSettings : public engine::DataAsset {
public:
    /// Throws when the package has none, since nothing can start without it.
    static const ActiveBuildSettings& Load();

    /// "1.2.3.45" for build 45 of version 1.2.3.
    std::string GameVersion() const;

    /// "101.2.7" for beta patch 7 of version 1.2.3.
    std::string GetBetaVersion() const;

    /// The store's name as the game config names it: "Google", "Apple" or "Samsung".
    std::string_view StoreName() const;

    /// The address that bundle paths are appended to.
    std::string GetDlcHost() const;
    const DownloadGroupConfig* GetDownloadGroup(DownloadGroupId groupId) const;

    void Describe(Archive& archive) override;
    void OnLoaded() override;

    const BuildSettings* buildSettings = nullptr;

    /// Major, minor and patch, joined by points.
    std::string version;
    int buildNumber = 0;
    int betaPatchNumber = 0;
    NativeStore store = NativeStore::GooglePlayStore;

    /// Outside live builds, a new player starts with everything unlocked.
    bool demoBuild = false;
    std::string facebookUrl;

    std::string dlcHost;
    /// The address that a game-config version is appended to, for its download. It ends in a slash.
    std::string gameConfigHost;
    std::string assetBundleS3Bucket;
    bool useAssetBundlesOnDevice = false;
    const DownloadGroupsConfig* downloadGroups = nullptr;

    // Where the build came from, for the settings' version line, debug data and crash reports. What the asset leaves
    // empty comes from the resource "BuildOrigin", which the build writes from its checkout.
    std::string branch;
    std::string commit;
    std::string buildTime;
    std::string jenkinsBuildNumber;
    bool missingTranslations = false;
    bool translationsImported = false;

    /// From BuildSecrets, never from the asset.
    std::string adjustAppToken;
};

/// The shaders that the loader compiles at start, so that their first use does not stutter.
class PrewarmedShaders : public engine::DataAsset {
public:
    void Describe(Archive& archive) override;

    std::vector<LazyAsset<engine::Asset>> prewarmedShaderVariantCollections;
};

/// Lets asset files name the classes of this folder.
void RegisterSettingsTypes();

}  // namespace grix
