/*
 * Finds the download group that an asset bundle, a group id or a world index belongs to. The
 * lookups by id and by bundle walk `dlcGroups` from the front and return a pointer into that
 * vector, so the pointer holds only until the vector is changed or the config goes. Null means
 * that no group matched, and IsDlcBundle is built on that answer.
 */
#include "settings/DownloadGroupsConfig.h"

#include <algorithm>

#include "core/collections/ListExtensions.h"

namespace grix {

bool DownloadGroupConfig::IsInGroup(std::string_view assetBundleName) const {
    return Contains(assetBundles, assetBundleName);
}

// The world in the id runs one ahead of the index: 1 gives World2 and 2 gives World3. Index 0
// falls to None, as does a negative one.
DownloadGroupId DownloadGroupConfig::GetDownloadGroupIdForWorldIndex(int worldIndex) {
    switch (worldIndex) {
        case 1:
            return DownloadGroupId::World2;
        case 2:
            return DownloadGroupId::World3;
        case 3:
        case 4:
            return DownloadGroupId::World4;
        default:
            return DownloadGroupId::None;
    }
}

void DownloadGroupConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, groupId, groupName, assetBundles);
}

// The pointers keep the order of `dlcGroups` and point into it, so the list must not outlive a
// change to that vector.
std::vector<const DownloadGroupConfig*> DownloadGroupsConfig::GetDownloadableGroups() const {
    static const std::vector<DownloadGroupId> excludedDownloadableGroups = {DownloadGroupId::UnreleasedPlayerUnits};

    std::vector<const DownloadGroupConfig*> groups;
    for (const DownloadGroupConfig& group : dlcGroups) {
        groups.push_back(&group);
    }
    RemoveGroups(groups, excludedDownloadableGroups);
    return groups;
}

void DownloadGroupsConfig::RemoveGroups(std::vector<const DownloadGroupConfig*>& groups,
                                        const std::vector<DownloadGroupId>& ids) {
    // Drops every entry whose id is listed, duplicates included. Only pointers are erased; the
    // groups themselves stay in the config.
    std::erase_if(groups, [&](const DownloadGroupConfig* group) { return Contains(ids, group->groupId); });
}

const DownloadGroupConfig* DownloadGroupsConfig::GetDownloadGroup(DownloadGroupId id) const {
    const auto group = std::ranges::find(dlcGroups, id, &DownloadGroupConfig::groupId);
    return group == dlcGroups.end() ? nullptr : &*group;
}

const DownloadGroupConfig* DownloadGroupsConfig::GetDownloadGroupForAssetBundle(
    std::string_view assetBundleName) const {
    // When two groups name the same bundle, the one stored earlier wins.
    const auto group =
        std::ranges::find_if(dlcGroups, [&](const auto& each) { return each.IsInGroup(assetBundleName); });
    return group == dlcGroups.end() ? nullptr : &*group;
}

bool DownloadGroupsConfig::IsDlcBundle(std::string_view assetBundleName) const {
    return GetDownloadGroupForAssetBundle(assetBundleName) != nullptr;
}

void DownloadGroupsConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, dlcGroups, manualDlcGroups);
}

}  // namespace grix
