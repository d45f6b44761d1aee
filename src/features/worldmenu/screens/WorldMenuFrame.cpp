#include <string>

#include "base/TimeSpan.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {
namespace {

// The special offer's hint on the store button comes back this long after the player last looked at the offer.
constexpr TimeSpan kSpecialOfferToolTipInterval = TimeSpan(20, 0, 0);
// The header's world follows the camera's depth and height, less this.
constexpr float kWorldDepthOffset = 130;
constexpr Color kInactiveIconTint{0.45f, 0.45f, 0.5f, 1};

}  // namespace

void WorldMenu::OnFrame() {
    if (menuSystems == nullptr) {
        return;
    }
    const bool inMenus = menuSystems->IsInMenus();
    const bool transition = menuSystems->IsTransitionActive();

    SetActiveNullSafe(testEnvironmentIndicator.Get(), false);
    const bool worldMenuUnlocked = userProgressionData != nullptr && userProgressionData->ftue.HasUnlockedWorldMenu();
    SetActiveNullSafe(headerGroup.Get(), !inMenus && worldMenuUnlocked);
    SetActiveNullSafe(locationPointerRoot.Get(), !inMenus);

    if (!transition) {
        if (!inMenus) {
            UpdateWorldTooltip(IsOnEliteMap(), false);
            UpdateLocationPointers();
        }
        if (extraSwitchScreenCall) {
            extraSwitchScreenCall = false;
            ApplyButtonStates();
        }
        // TODO(WorldMap): WorldMap.SetVisible(IsOnMap()) while a world map is present.
        UpdateIconMaterials();
        UpdateTutorials();
        CheckBackKey();
    }

    popupsController->Update();
    if (!transition) {
        const MainNavigationMenus* navigation = menuSystems->GetMainNavigationMenus();
        const bool inGameModes = navigation != nullptr && navigation->IsInGMS();
        popupsController->OnWorldMenu(currentScreen, inGameModes ? "GameModesMenu" : std::string(uiTrackingId),
                                      appStartState == AppStartState::IsFirstShow);
    }

    const bool newFtueFlow = gameConfig != nullptr && gameConfig->newFtueFlowEnabled;
    SetActiveNullSafe(mainMenuRoot.Get(), inMenus || worldMenuUnlocked || !newFtueFlow);
}

void WorldMenu::UpdateIconMaterials() {
    const std::pair<engine::UiImage*, bool> icons[] = {{guildIcon.Get(), IsGuildDisabled()},
                                                       {storeIcon.Get(), IsStoreDisabled()}};
    for (const auto& [icon, disabled] : icons) {
        if (icon == nullptr) {
            continue;
        }
        icon->SetMaterial(disabled ? inactiveMaterial : defaultMaterial);
        // Without designed materials a locked icon is still told apart.
        icon->SetTint(disabled ? kInactiveIconTint : Color::White());
    }
}

void WorldMenu::UpdateTutorials() {
    if (userProgressionData == nullptr) {
        return;
    }
    const bool offer = userProgressionData->store.ActiveSpecialOfferExists();
    // TODO(WorldFtueTutorialManager): once the first or second unit is summoned, rebuild the director once
    // (WorldFtueTutorialManagerFlow when newFtueFlowEnabled, else a new WorldFtueTutorialManager) and tick it every
    // frame after that.
    SetActiveNullSafe(storeHighlight.Get(), false);
    SetActiveNullSafe(storeSubtleHighlight.Get(), offer);

    const std::optional<DateTime>& viewed = userProgressionData->ftue.activeSpecialOfferViewedDate;
    const bool offerHintDue =
        !viewed.has_value() || TimeManager::ServerTimeUtc() - *viewed >= kSpecialOfferToolTipInterval;
    SetActiveNullSafe(specialOfferToolTip.Get(), offer && offerHintDue);
    SetActiveNullSafe(playHighlight.Get(), userProgression != nullptr && userProgression->ftueProgression->BackToMap());
}

// The world header

int WorldMenu::GetWorldIndex(float cameraDepth) const {
    const float thresholds[] = {world2Position, world3Position, world4Position, world5Position};
    int index = 0;
    for (const float threshold : thresholds) {
        if (cameraDepth < threshold) {
            return index;
        }
        ++index;
    }
    return index;
}

void WorldMenu::UpdateWorldTooltip(bool elite, bool force) {
    if (worldMap == nullptr || !headerAnimator || universe == nullptr) {
        return;
    }
    // TODO(WorldMap): d = camera z + camera y - kWorldDepthOffset of the world map's camera.
    const float cameraDepth = -kWorldDepthOffset;
    const int world = GetWorldIndex(cameraDepth);
    if (world == currentWorld && !force) {
        return;
    }
    // TODO(WorldMap): the exit animators w1Exit..w4Exit of the world map's texts: bool "Show" exactly for world k.
    currentWorld = world;
    if (world < static_cast<int>(universe->worlds.size())) {
        const Universe::World& shown = universe->worlds[static_cast<std::size_t>(world)];
        if (headerText) {
            headerText->SetText(shown.GetDisplayName());
        }
        if (toolTipText) {
            toolTipText->SetText(shown.GetDescription(elite));
        }
    }
    const bool currentWorldOfPlayer = gameConfig != nullptr && userProgressionData != nullptr &&
                                      world == userProgressionData->locations.GetCurrentWorld(*gameConfig, elite);
    SetActiveNullSafe(chestProgressRoot.Get(), hasActiveChestQuest && currentWorldOfPlayer);
}

void WorldMenu::ScrollToWorld(int world) {
    const LocationConfig* location = GetScrollToWorldLocation(world);
    GrixLogger::LogDebug("Scroll to world: {} {}", world, location != nullptr ? location->id : std::string());
    // TODO(WorldMap): focus the world map on that location's marker holder, zoom 0, over 1 s.
}

const LocationConfig* WorldMenu::GetScrollToWorldLocation(int world) const {
    if (gameConfig == nullptr) {
        return nullptr;
    }
    world = std::max(world, 0);
    if (world < static_cast<int>(gameConfig->worldLocations.size())) {
        auto entry = gameConfig->worldLocations.begin();
        std::advance(entry, world);
        const std::vector<const LocationConfig*>& locations = entry->second;
        return locations.empty() ? nullptr : locations[locations.size() / 2];
    }
    const std::vector<const LocationConfig*>& ends = gameConfig->standardLocations.endOfWorld;
    return ends.empty() ? nullptr : ends.back();
}

// The chest progress

void WorldMenu::UpdateChestProgress(bool elite) {
    if (gameConfig == nullptr || userProgressionData == nullptr) {
        return;
    }
    const bool hadActiveChestQuest = hasActiveChestQuest;

    int world = 0;
    int completed = 0;
    int total = 0;
    const LocationsProgressionData& locations = userProgressionData->locations;
    locations.GetCurrentProgressInWorld(*gameConfig, elite, world, completed, total);
    const float fill = total >= 1 ? static_cast<float>(completed) / static_cast<float>(total) : 1.0f;
    if (chestProgressFill) {
        chestProgressFill->SetFillAmount(fill);
    }

    const LocationConfig* end = locations.GetEndLocationForCurrentWorld(*gameConfig, elite);
    hasActiveChestQuest = false;
    for (const auto& quest : userProgressionData->quests.GetActiveQuests()) {
        if (quest == nullptr || quest->config == nullptr || !quest->config->IsEndQuestLocation(end)) {
            continue;
        }
        const std::shared_ptr<const Reward> reward = userProgressionData->quests.GetReward(*quest, 0);
        const Chest* chest = reward != nullptr ? RewardExtension::GetChestVisuals(*reward) : nullptr;
        if (chest == nullptr) {
            continue;
        }
        if (chestProgressChestRoot) {
            RenderUtil::DestroyChildren(chestProgressChestRoot.Get());
            if (const Node* blueprint = chest->LoadBlueprint(std::string(assetBundleGroup))) {
                engine::Instantiate(*blueprint, chestProgressChestRoot.Get());
            }
        }
        hasActiveChestQuest = true;
    }

    if (hasActiveChestQuest != hadActiveChestQuest) {
        UpdateWorldTooltip(elite, true);
    }
}

void WorldMenu::OnCheatLevel() {
    // TODO(WorldFtueTutorialManager): tell the director that a level was cheated.
    UpdateChestProgress(IsOnEliteMap());
}

// The discoverable-units tooltip

void WorldMenu::OnShowTooltipButton() {
    if (!toolTip || gameConfig == nullptr || userProgressionData == nullptr || menuSetup == nullptr) {
        return;
    }
    int added = 0;
    if (discoverableUnitsContainer) {
        added = UIUtils::AddDiscoverableCreatureGems(
            *gameConfig, GameMode::Campaign, *discoverableUnitsContainer, userProgressionData->loot, *menuSetup,
            std::string(toolTipAssetBundleGroup), {}, currentWorld, nullptr, IsOnEliteMap());
    }
    SetActiveNullSafe(discoverableUnitsHeader.Get(), added > 0);
    toolTip->SetActive(true);
    if (menuSystems != nullptr) {
        menuSystems->modalManager.Add(*this, *toolTip, std::string(uiTrackingId) + "_ToolTip", kToolTipDepth, false,
                                      ModalGroup::Popups);
    }
}

void WorldMenu::OnHideTooltipButton() {
    SetActiveNullSafe(toolTip.Get(), false);
    if (discoverableUnitsContainer) {
        RenderUtil::DestroyChildren(discoverableUnitsContainer.Get());
    }
    GrixAssets::UnloadAssetBundleGroup(std::string(toolTipAssetBundleGroup));
}

// Location pointers

void WorldMenu::UpdateLocationPointers() {
    if (worldMap == nullptr) {
        return;
    }
    // TODO(WorldMapLocationPointer): add or refresh the pointers of the rainbow and treasure-hunt live events (z
    // offset 300 - 40 n), of the player's location and of each world's middle location, then place them in the order
    // of their priority for the header's world, hiding those of another location while one is forced and the world
    // pointer of the header's world, and dropping those no longer valid.
    locationPointerPositions.clear();
}

bool WorldMenu::IsLocationPointerVisible(const LocationConfig* /*location*/) const {
    // TODO(WorldMapLocationPointer): some pointer of that very location is visible.
    return false;
}

Vector3 WorldMenu::GetLocationPointerHighlightAnchorPos(const LocationConfig* /*location*/) const {
    // TODO(WorldMapLocationPointer): the world position of the highlight anchor of the first visible pointer of it.
    return {};
}

bool WorldMenu::IsShowingNextLocationTutorial() const {
    // TODO(WorldFtueTutorialManager): the director's state is ShowingNextLocationTutorial.
    return false;
}

// Rewards and the map

void WorldMenu::TriggerReward(const Item& item, int amount, Vector3 position) {
    if (gameConfig == nullptr) {
        return;
    }
    const ItemConfig* config = gameConfig->GetItem(item.id, false);
    if (config == nullptr) {
        return;
    }
    MenuReward* reward = nullptr;
    if (config->itemType == ItemType::AbilityDust) {
        reward = creatureCollectionReward.Get();
    } else if (config->itemType == ItemType::IdolCoreMaterial) {
        reward = idolCollectionReward.Get();
    }
    if (reward == nullptr) {
        return;
    }
    reward->SetCustomIconBlueprint(item.LoadBlueprint(std::string(assetBundleGroup)));
    reward->ShowReward(position, std::string(), amount, 0, {});
}

void WorldMenu::ToMap(bool elite) {
    if (worldMap == nullptr || menuSystems == nullptr) {
        return;
    }
    menuSystems->GetMainNavigationMenus()->ToMap();
    // TODO(WorldMap): WorldMap.OnShowWorld(elite).
    (void)elite;
}

void WorldMenu::ToPreGameMenu(std::shared_ptr<Encounter> encounter, bool showMap, OnPlayCallback onPlay,
                              std::function<void()> onAutoWin) {
    if (worldMap == nullptr || encounter == nullptr) {
        return;
    }
    if (showMap) {
        // TODO(WorldMap): elite is whether the encounter's location is elite.
        ToMap(false);
    }
    // TODO(WorldMap): focus the encounter's location marker holder at once (zoom 0, duration 0) and
    // WorldMap.ShowPreGameMenu(encounter, onPlay, onAutoWin).
    (void)onPlay;
    (void)onAutoWin;
}

}  // namespace grix
