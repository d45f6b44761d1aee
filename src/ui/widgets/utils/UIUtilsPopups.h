#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/DownloadGroupId.h"

namespace grix {

class ChestDetailsPopupHolder;
class MenuSystems;
struct Reward;

/// When menus may raise popups, and the downloads that screens wait for.
namespace UIUtils {

/// Whether a popup may come up now: no screen is showing over the world and no tutorial runs there.
bool CanShowPopup(const MenuSystems& menuSystems);

/// Whether the reward's contents are shown as a loot node rather than a chest.
bool ShouldShowLootNodeChestDetails(const Reward* reward);

/// What a reward can give: the holder's chest details popup, prepared for it, or for a loot-node reward (and without a
/// holder) the loot-node popup with `displayName` and the multi-buy amount.
void ShowChestDetails(const Reward& reward, const std::string& displayName, int multiBuyAmount,
                      ChestDetailsPopupHolder* holder, MenuSystems& menuSystems, bool draftChestVisualization);

/// Before a screen opens: when bundles of these groups are not on the device yet, the download popup offers them and
/// the answer is true; `downloadFinishedCallback` runs once they are there, `onCancel` when the player leaves the
/// popup first. With everything there the answer is false and nothing is called: the caller opens its screen itself.
bool WaitForDownload(const std::vector<DownloadGroupId>& groupIds, std::function<void()> downloadFinishedCallback,
                     std::function<void()> onCancel, MenuSystems& menuSystems);
bool WaitForDownload(DownloadGroupId groupId, std::function<void()> downloadFinishedCallback,
                     std::function<void()> onCancel, MenuSystems& menuSystems);

}  // namespace UIUtils
}  // namespace grix
