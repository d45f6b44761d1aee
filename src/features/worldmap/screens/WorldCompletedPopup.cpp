/*
 * Fills the celebration for one world and shows it as a modal, with the quest toasts held back
 * meanwhile. Init has to run before Show, which uses the config, progression, menu setup and menu
 * systems without a check; only the sound player may be null. Close ends the subscription to the
 * map's level cheat, switches the node off and unloads the asset bundle group, while the toasts
 * are released in OnDisable.
 */
#include "features/worldmap/screens/WorldCompletedPopup.h"

#include <string>

#include "base/Archive.h"
#include "content/GameMode.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/WorldMap.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {
namespace {

constexpr int kDepth = 450;

}  // namespace

void WorldCompletedPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, worldContentRoots, animator, creatureContainer, creatureGroup);
    GRIX_METHODS(archive, OnCloseButton);
}

void WorldCompletedPopup::Init(MenuSystems& registry, const GameConfig& config, UserProgression& progression,
                               SoundPlayer* player, const MenuSetup& setup) {
    menuSystems = &registry;
    gameConfig = &config;
    userProgression = &progression;
    soundPlayer = player;
    menuSetup = &setup;
}

void WorldCompletedPopup::Show(int worldIndex, bool elite) {
    if (soundPlayer != nullptr) {
        soundPlayer->PvpTierUp();
    }
    // Subscribes once for each map: a second Show without a Close in between finds the same map in
    // cheatingMap and skips this.
    if (WorldMap* map = Loader::worldMap; map != nullptr && cheatingMap.Get() != map) {
        map->onCheatLevel.Subscribe(this, &WorldCompletedPopup::OnCheatLevel);
        cheatingMap = map;
    }
    GetNode().SetActive(true);
    if (engine::Animator* shown = animator.Get()) {
        shown->SetTrigger("Show");
    }
    for (size_t index = 0; index < worldContentRoots.size(); ++index) {
        if (Node* root = worldContentRoots[index].Get()) {
            // std::cmp_equal compares the unsigned index with the int by value, so a negative
            // worldIndex matches no root. With worldIndex 1 only the second root is active; an
            // index beyond the list leaves them all off.
            root->SetActive(std::cmp_equal(index, worldIndex));
        }
    }
    Node* container = creatureContainer.Get();
    Node* group = creatureGroup.Get();
    if (container != nullptr && group != nullptr) {
        // Close only deactivates the node, so the creatures of an earlier Show can still be here
        // and would mix with the new ones.
        for (Node* child : container->Children()) {
            child->Destroy();
        }
        // The index is moved on by one to reach the next world: worldIndex 0 asks for the
        // creatures of index 1. When nothing is added, the whole group is hidden.
        const int added = UIUtils::AddDiscoverableCreatures(
            *gameConfig, GameMode::Campaign, "", *container, userProgression->userProgressionData.loot, *menuSetup,
            false, std::string(kAssetBundleGroup), worldIndex + 1, nullptr, elite);
        group->SetActive(added > 0);
    }
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::Popups);
    // The celebration stands alone: toasts of the quests that the last battle moved on wait until it has gone.
    if (NotificationView* notifications = MenuOf(menuSystems->notificationView, false)) {
        notifications->Hide(*this);
    }
}

void WorldCompletedPopup::OnDisable() {
    AModal::OnDisable();
    // The popup can be disabled before Init has set menuSystems, hence the null check.
    if (NotificationView* notifications =
            menuSystems != nullptr ? MenuOf(menuSystems->notificationView, false) : nullptr) {
        notifications->UnHide(*this);
    }
}

void WorldCompletedPopup::Close() {
    if (WorldMap* map = cheatingMap.Get()) {
        map->onCheatLevel.Unsubscribe(this, &WorldCompletedPopup::OnCheatLevel);
    }
    // Forgetting the map lets the next Show subscribe again.
    cheatingMap = nullptr;
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

void WorldCompletedPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Close();
}

}  // namespace grix
