#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "settings/DownloadGroupId.h"

namespace grix {

/// Bundles that are downloaded together, such as those of one world or one event.
struct DownloadGroupConfig {
    DownloadGroupId groupId = DownloadGroupId::PlayerUnits;

    /// A localisation term.
    std::string groupName;
    std::vector<std::string> assetBundles;

    bool IsInGroup(std::string_view assetBundleName) const;

    /// None for the first world, which is built in.
    static DownloadGroupId GetDownloadGroupIdForWorldIndex(int worldIndex);

    void Describe(Archive& archive);
};

/// The download groups of the build. Held by ActiveBuildSettings.
class DownloadGroupsConfig : public engine::DataAsset {
public:
    /// What "download everything" offers: all groups but the unreleased units.
    std::vector<const DownloadGroupConfig*> GetDownloadableGroups() const;
    static void RemoveGroups(std::vector<const DownloadGroupConfig*>& groups, const std::vector<DownloadGroupId>& ids);

    const DownloadGroupConfig* GetDownloadGroup(DownloadGroupId id) const;
    const DownloadGroupConfig* GetDownloadGroupForAssetBundle(std::string_view assetBundleName) const;
    bool IsDlcBundle(std::string_view assetBundleName) const;

    void Describe(Archive& archive) override;

    std::vector<DownloadGroupConfig> dlcGroups;

    /// For the build pipeline; the client does not read them.
    std::vector<DownloadGroupConfig> manualDlcGroups;
};

}  // namespace grix
