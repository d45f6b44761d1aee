/*
 * Turns download group ids into the asset bundles still to be fetched. The ids are looked up in
 * the active build settings, the bundle lists of the groups found are joined, and the downloader
 * reports which of them are pending. The form for a single id runs the same check and keeps only
 * the answer.
 */
#include "app/downloads/DownloadUtils.h"

#include "app/Globals.h"
#include "app/downloads/AssetBundleDownloader.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/DownloadGroupsConfig.h"

namespace grix {

std::vector<std::string> DownloadUtils::GetAssetBundles(const std::vector<const DownloadGroupConfig*>& groups) {
    std::vector<std::string> bundles;
    for (const DownloadGroupConfig* group : groups) {
        if (group != nullptr) {
            bundles.insert(bundles.end(), group->assetBundles.begin(), group->assetBundles.end());
        }
    }
    // Bundles stay in group order and are not deduplicated, so one listed by two groups appears
    // twice.
    return bundles;
}

std::vector<std::string> DownloadUtils::GetAssetBundles(const DownloadGroupConfig* group) {
    return group != nullptr ? group->assetBundles : std::vector<std::string>();
}

bool DownloadUtils::HasThingsToDownload(const std::vector<DownloadGroupId>& groupIds,
                                        std::vector<const ZTAssetBundleInfo*>& pendingBundles,
                                        std::vector<const DownloadGroupConfig*>& groups) {
    const ActiveBuildSettings& buildSettings = Globals::ActiveBuildSettingsSingleton::Get();
    // Both output vectors are replaced rather than added to, and ids for which the build has no
    // group are left out.
    groups.clear();
    for (DownloadGroupId id : groupIds) {
        if (const DownloadGroupConfig* group = buildSettings.GetDownloadGroup(id)) {
            groups.push_back(group);
        }
    }
    pendingBundles = AssetBundleDownloader::GetPendingAssetBundles(GetAssetBundles(groups), true);
    return !pendingBundles.empty();
}

bool DownloadUtils::HasThingsToDownload(DownloadGroupId groupId) {
    std::vector<const ZTAssetBundleInfo*> pending;
    std::vector<const DownloadGroupConfig*> groups;
    return HasThingsToDownload({groupId}, pending, groups);
}

}  // namespace grix
