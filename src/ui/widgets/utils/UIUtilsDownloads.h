#pragma once

#include <functional>
#include <vector>

#include "settings/DownloadGroupId.h"

namespace grix {

class MenuSystems;

namespace UIUtils {

/// Before a screen opens: when bundles of these groups are not on the device yet, the download popup offers them and
/// the answer is true; `downloadFinishedCallback` runs once they are there, `onCancel` when the player leaves the
/// popup first. With everything there the answer is false and nothing is called: the caller opens its screen itself.
bool WaitForDownload(const std::vector<DownloadGroupId>& groupIds, std::function<void()> downloadFinishedCallback,
                     std::function<void()> onCancel, MenuSystems& menuSystems);
bool WaitForDownload(DownloadGroupId groupId, std::function<void()> downloadFinishedCallback,
                     std::function<void()> onCancel, MenuSystems& menuSystems);

}  // namespace UIUtils
}  // namespace grix
