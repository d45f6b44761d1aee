#pragma once

#include <string>
#include <vector>

#include "settings/DownloadGroupId.h"

namespace grix {

struct DownloadGroupConfig;
struct Level;
struct ZTAssetBundleInfo;

/// What the menus ask before they show content that may still have to be downloaded.
namespace DownloadUtils {

/// Every bundle of every group, in order, duplicates kept.
std::vector<std::string> GetAssetBundles(const std::vector<const DownloadGroupConfig*>& groups);
std::vector<std::string> GetAssetBundles(const DownloadGroupConfig* group);
/// The build's groups of these ids (unknown ids are skipped) and their bundles still missing on the device.
bool HasThingsToDownload(const std::vector<DownloadGroupId>& groupIds,
                         std::vector<const ZTAssetBundleInfo*>& pendingBundles,
                         std::vector<const DownloadGroupConfig*>& groups);
bool HasThingsToDownload(DownloadGroupId groupId);
/// The bundles of every template of every unit that the level's waves and spawners can bring, each once, in the order
/// first met: the enemy side's waves, the player side's, then the enemy side's spawners and the player side's.
std::vector<std::string> GetUnitAssetBundlesInLevel(const Level& level);

}  // namespace DownloadUtils
}  // namespace grix
