#include "ui/widgets/utils/UIUtilsPopups.h"

#include <algorithm>

#include "content/loot/Reward.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "features/store/screens/ChestDetailsPopup.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "services/downloads/DownloadUtils.h"
#include "ui/bundles/DownloadPopup.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"

namespace grix::UIUtils {

bool CanShowPopup(const MenuSystems& menuSystems) {
    if (WorldMenu::IsShowingWorldTutorial(menuSystems)) {
        return false;
    }
    const WorldMenu* shell = menuSystems.worldMenu != nullptr ? menuSystems.worldMenu->GetOrCreate(false) : nullptr;
    const WorldMap* map = shell != nullptr ? shell->GetWorldMap() : nullptr;
    if (shell != nullptr && shell->IsOnWorldMap() && map->FollowingDragon()) {
        return false;
    }
    // The arrival of a new world, the guide's words over the whole screen with the map put away, is read before any
    // popup: its first words come after a pause, in which a popup would open under them.
    if (map != nullptr && map->IsShowingCutscene()) {
        return false;
    }
    // The festival grounds do not count as a screen over the world, nor does the list of game modes, which is the
    // play screen as the map is.
    std::vector<AModal*> world;
    if (const FestivalGroundsMenu* grounds =
            menuSystems.festivalGroundsMenu != nullptr ? menuSystems.festivalGroundsMenu->GetOrCreate(false) : nullptr;
        grounds != nullptr && grounds->GetModal() != nullptr) {
        world.push_back(grounds->GetModal());
    }
    if (const MainNavigationMenus* navigation =
            menuSystems.mainNavigationMenus != nullptr ? menuSystems.mainNavigationMenus->GetOrCreate(false) : nullptr;
        navigation != nullptr && navigation->GetPlayArea() != nullptr) {
        world.push_back(navigation->GetPlayArea());
    }
    return !menuSystems.modalManager.IsModalVisible(&world, false);
}

bool ShouldShowLootNodeChestDetails(const Reward* reward) {
    return reward != nullptr && reward->GetLootNodeReward() != nullptr;
}

void ShowChestDetails(const Reward& reward, const std::string& displayName, int multiBuyAmount,
                      ChestDetailsPopupHolder* holder, MenuSystems& menuSystems, bool draftChestVisualization) {
    if (holder != nullptr && !ShouldShowLootNodeChestDetails(&reward)) {
        holder->Show();
        return;
    }
    if (LootNodePopup* popup = menuSystems.GetLootNodePopup()) {
        popup->Show(reward, displayName, std::max(1, multiBuyAmount), multiBuyAmount > 1, draftChestVisualization);
    }
}

bool WaitForDownload(const std::vector<DownloadGroupId>& groupIds, std::function<void()> downloadFinishedCallback,
                     std::function<void()> onCancel, MenuSystems& menuSystems) {
    std::vector<const ZTAssetBundleInfo*> pendingBundles;
    std::vector<const DownloadGroupConfig*> groups;
    if (!DownloadUtils::HasThingsToDownload(groupIds, pendingBundles, groups)) {
        return false;
    }
    // A client without a downloader has no popup: its screens open with what they have.
    DownloadPopup* popup = menuSystems.GetDownloadPopup();
    if (popup == nullptr) {
        return false;
    }
    const auto back = [cancel = std::move(onCancel)](bool completed) {
        if (!completed && cancel) {
            cancel();
        }
    };
    popup->Show(pendingBundles, std::move(downloadFinishedCallback), groups, std::string(), false, nullptr, false,
                back);
    return true;
}

bool WaitForDownload(DownloadGroupId groupId, std::function<void()> downloadFinishedCallback,
                     std::function<void()> onCancel, MenuSystems& menuSystems) {
    return WaitForDownload(std::vector<DownloadGroupId>{groupId}, std::move(downloadFinishedCallback),
                           std::move(onCancel), menuSystems);
}

}  // namespace grix::UIUtils
