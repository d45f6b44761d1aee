#pragma once

#include <functional>
#include <vector>

#include "settings/DownloadGroupId.h"

namespace grix {

class MenuSystems;
struct Reward;

/// When menus may raise popups, and the downloads that screens wait for.
namespace UIUtils {

/// Whether a popup may come up now: no screen is showing over the world and no tutorial runs there.
bool CanShowPopup(const MenuSystems& menuSystems);

/// Whether the reward's contents are shown as a loot node rather than a chest.
bool ShouldShowLootNodeChestDetails(const Reward* reward);

// TODO(ChestDetailsPopupHolder): ShowChestDetails of a product or a reward, which opens the chest details popup or,
// for a loot-node reward, the loot-node popup with the reward's name and multi-buy amount.

/// Before a screen opens: when bundles of these groups are not on the device yet, the download popup offers them and
/// the answer is true; `downloadFinishedCallback` runs once they are there, `onCancel` when the player leaves the
/// popup first. With everything there the answer is false and nothing is called: the caller opens its screen itself.
bool WaitForDownload(const std::vector<DownloadGroupId>& groupIds, std::function<void()> downloadFinishedCallback,
                     std::function<void()> onCancel, MenuSystems& menuSystems);
bool WaitForDownload(DownloadGroupId groupId, std::function<void()> downloadFinishedCallback,
                     std::function<void()> onCancel, MenuSystems& menuSystems);

}  // namespace UIUtils
}  // namespace grix
