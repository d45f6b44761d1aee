/*
 * Builds a list of game modes with unlockable rarity locks and turns a press on a row into a
 * navigation request. Show asks the progression for the modes and creates one row for each, whose
 * callback leads back to NavigateToGameMode. That closes the popup, records the target menu in
 * ForceNavigation and tells the world menu to act on it. Init must come before Show, which uses
 * all three stored pointers unchecked.
 */
#include "features/encounters/screens/UnlockableLockPopup.h"

#include <string>
#include <typeindex>
#include <vector>

#include "base/Archive.h"
#include "content/Rarity.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/bounties/screens/BountyMenu2.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/encounters/screens/UnlockableLockLocation.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"

namespace grix {
namespace {

constexpr int kDepth = 450;

}  // namespace

void UnlockableLockPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, elementRoot, elementsBlueprint);
    GRIX_METHODS(archive, OnBackButton);
}

void UnlockableLockPopup::Init(MenuSystems& registry, UserProgression& progression, const MenuSetup& setup) {
    menuSystems = &registry;
    userProgression = &progression;
    menuSetup = &setup;
}

void UnlockableLockPopup::Show() {
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::Popups);
    Node& root = *elementRoot;
    // The rows are rebuilt at each Show, since the set of modes can change between openings. Close
    // only switches the popup's node off, so the old rows are still there.
    for (Node* child : root.Children()) {
        child->Destroy();
    }
    const std::vector<GameMode> modes = userProgression->userProgressionData.GetGameModesWithUnlockableRarityLocks();
    for (const GameMode mode : modes) {
        if (auto* element = RenderUtil::InstantiateBlueprint<UnlockableLockLocation>(elementsBlueprint.Get(), &root)) {
            element->Setup(mode, *menuSetup, [this](GameMode pressed) { NavigateToGameMode(pressed); });
        }
    }
}

void UnlockableLockPopup::Close() {
    GetNode().SetActive(false);
}

void UnlockableLockPopup::OnModalBackButtonPressed(bool& consume) {
    // Reports the press as consumed, as this popup answers it by closing.
    consume = true;
    Close();
}

void UnlockableLockPopup::NavigateToGameMode(GameMode gameMode) {
    Close();
    ForceNavigateToGameMode(gameMode);
}

void UnlockableLockPopup::ForceNavigateToGameMode(GameMode gameMode) {
    // The old request is cleared before the new one is set; the other way round would drop the new
    // one.
    ForceNavigation::Clear();
    switch (gameMode) {
        case GameMode::DwarvenDwellings:
            ForceNavigation::ForceNavigate(std::type_index(typeid(TreasureCavesMenu)), Rarity::Poor);
            break;
        case GameMode::Crusade:
            ForceNavigation::ForceNavigate(std::type_index(typeid(CrusadeMenu)), Rarity::Poor);
            break;
        case GameMode::Bounties:
            ForceNavigation::ForceNavigate(std::type_index(typeid(BountyMenu2)), Rarity::Poor);
            break;
        // Modes without a case of their own, such as Campaign, lead to the general game modes
        // menu.
        default:
            ForceNavigation::ForceNavigate(std::type_index(typeid(GameModesMenu)), Rarity::Poor);
            break;
    }
    // The target is already recorded at this point, so the world menu finds it when told to
    // navigate. Without a world menu the request is only recorded.
    if (WorldMenu* shell = menuSystems->WorldMenu()) {
        shell->OnForceNavigate();
    }
}

}  // namespace grix
