/*
 * Does the shell's work of each frame and keeps what lies over the campaign map in step with the
 * player's progress. OnFrame leads: it shows or hides the overlay, lets the header choose the
 * world from the camera, then places the location pointers, and leaves most of this out during a
 * transition. The header's world, currentWorld, is the state shared between the parts, since the
 * pointers, the chest progress and the tooltip depend on it. The chest progress is refreshed on
 * request rather than per frame, and forces the header to update when a chest quest appears or
 * goes. The remaining methods answer taps, questions about the pointers and requests to open the
 * map or a pre-game screen.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/TimeSpan.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/store/ChestConfigExtension.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Shapes.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/LocationMarkerPlate.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {
namespace {

// The special offer's hint on the store button comes back this long after the player last looked at the offer.
constexpr TimeSpan kSpecialOfferToolTipInterval = TimeSpan(20, 0, 0);
// The header's world follows the camera's depth and height, less this.
constexpr float kWorldDepthOffset = 130;
constexpr float kScrollToWorldSeconds = 1;
// The live-event pointers stand in front of each other in the order they are placed.
constexpr float kLiveEventPointerDepth = 300;
// The n-th live-event pointer placed in a pass gets 300 less 40 for each one before it: 300, 260,
// 220 and so on. From the ninth on the depth is negative.
constexpr float kLiveEventPointerDepthStep = 40;
constexpr Color kInactiveIconTint{0.45f, 0.45f, 0.5f, 1};

/// The box as the camera shows it, from the middle of the view and in `scale` of the view's size each way; nothing
/// for a box that is not wholly in front of the camera.
std::optional<Rect> ViewportRectOf(const engine::Camera& camera, const engine::Bounds& bounds, Vector2 scale) {
    // The limits start inverted, the lowest corner at the largest float and the highest at the
    // smallest, so that the first projected corner replaces both.
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    // The three bits of `corner` choose the far or near end of each axis, which covers all eight
    // corners. Corner 5, binary 101, takes the largest x, the smallest y and the largest z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point((corner & 1) != 0 ? bounds.Max().x : bounds.Min().x,
                            (corner & 2) != 0 ? bounds.Max().y : bounds.Min().y,
                            (corner & 4) != 0 ? bounds.Max().z : bounds.Min().z);
        const Vector3 viewport = camera.WorldToViewportPoint(point);
        // A point behind the camera has no meaningful place in the view, so one such corner
        // rejects the whole box instead of stretching the rectangle to a wrong place.
        if (viewport.z <= 0) {
            return std::nullopt;
        }
        // Viewport coordinates run from 0 to 1 and are moved here to have 0 in the middle. For a
        // canvas of 1920 by 1080 and a pointer area of 1600 by 900 the scale is 1.2 each way, so a
        // corner at the right edge of the view becomes (1 - 0.5) * 1.2 = 0.6, where half the
        // area's width is 0.5.
        const Vector2 centred = (Vector2(viewport) - Vector2(0.5f)) * scale;
        low = glm::min(low, centred);
        high = glm::max(high, centred);
    }
    return Rect::FromMinMax(low, high);
}

}  // namespace

// Nothing runs before the menu systems are set. Plain visibility is set in every frame, even
// during a transition, while work that reads the map or reacts to input waits until the transition
// is over.
void WorldMenu::OnFrame() {
    if (menuSystems == nullptr) {
        return;
    }
    const bool inMenus = menuSystems->IsInMenus();
    const bool transition = menuSystems->IsTransitionActive();

    SetActiveNullSafe(testEnvironmentIndicator.Get(), false);
    const bool worldMenuUnlocked = userProgressionData != nullptr && userProgressionData->ftue.HasUnlockedWorldMenu();
    // The header names the world that the map's camera looks at: there is none to name without a map.
    SetActiveNullSafe(headerGroup.Get(), !inMenus && worldMenuUnlocked && worldMap != nullptr);
    // While menus are open the pointers are hidden through their root and not updated. They keep
    // their last state and are brought up to date in the first frame without menus or a
    // transition.
    SetActiveNullSafe(locationPointerRoot.Get(), !inMenus);

    if (!transition) {
        if (!inMenus) {
            // The header goes first because it sets currentWorld, by which the pointers are then
            // sorted and the pointer of the world in view is hidden. In the other order they would
            // lag a frame behind the camera.
            UpdateWorldTooltip(IsOnEliteMap(), false);
            UpdateLocationPointers();
        }
        // A request for a second pass over the button states is kept through a transition and
        // served once, in the first frame after it.
        if (extraSwitchScreenCall) {
            extraSwitchScreenCall = false;
            ApplyButtonStates();
        }
        // The map's visibility is derived anew in each frame outside a transition, so a value set
        // elsewhere does not last; what decides it is IsOnMap.
        if (worldMap != nullptr) {
            worldMap->SetVisible(IsOnMap());
        }
        UpdateIconMaterials();
        UpdateTutorials();
        CheckBackKey();
    }

    // The controller is updated during transitions too, but it is told that the shell is in front
    // only outside them, so that call is no heartbeat to rely on.
    popupsController->Update();
    if (!transition) {
        const MainNavigationMenus* navigation = menuSystems->MainNavigationMenus();
        const bool inGameModes = navigation != nullptr && navigation->IsInGMS();
        // The game modes share the shell's Play screen, so the name passed along tells the two
        // apart. The last argument is true just while the state is IsFirstShow, not before the
        // first showing.
        popupsController->OnWorldMenu(currentScreen, inGameModes ? "GameModesMenu" : std::string(uiTrackingId),
                                      appStartState == AppStartState::IsFirstShow);
    }

    const bool newFtueFlow = gameConfig != nullptr && gameConfig->newFtueFlowEnabled;
    // The bottom bar is hidden in one case: no menu is open, the world menu is not unlocked yet
    // and the new first-time flow is enabled. Without a game config the flow counts as disabled,
    // and the bar shows.
    SetActiveNullSafe(mainMenuRoot.Get(), inMenus || worldMenuUnlocked || !newFtueFlow);
}

// Both icons are set again in each frame outside a transition, so an unlock shows without any
// event having to announce it.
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
    // The tutorial director is not ticked until one of the first two units has been summoned. From
    // then on it is ticked at each call, starting with the one that replaces it.
    if (userProgressionData->units.SummonedFirstUnit() || userProgressionData->units.SummonedSecondUnit()) {
        if (!reinited) {
            reinited = true;
            // The old director is moved away before the new one is made, so that filling the
            // emptied pointer destroys nothing.
            replacedTutorialManager = std::move(worldFtueTutorialManager);
            CreateTutorialDirector();
        }
        if (worldFtueTutorialManager) {
            worldFtueTutorialManager->Update();
        }
    }
    SetActiveNullSafe(storeHighlight.Get(), false);
    SetActiveNullSafe(storeSubtleHighlight.Get(), offer);

    const std::optional<DateTime>& viewed = userProgressionData->ftue.activeSpecialOfferViewedDate;
    // An offer never looked at is due at once. One viewed at 08:00 is due again from 04:00 the
    // next day, as exactly 20 hours already count. Server time is used, so changing the device's
    // clock does not bring the hint back.
    const bool offerHintDue =
        !viewed.has_value() || TimeManager::ServerTimeUtc() - *viewed >= kSpecialOfferToolTipInterval;
    SetActiveNullSafe(specialOfferToolTip.Get(), offer && offerHintDue);
    SetActiveNullSafe(playHighlight.Get(), userProgression != nullptr && userProgression->ftueProgression->BackToMap());
}

// The world header

int WorldMenu::GetWorldIndex(float cameraDepth) const {
    // The first threshold above the depth decides, so the template must give them in ascending
    // order. With 100, 200, 300 and 400, a depth of 99 gives world 0, 100 gives world 1 and 400 or
    // more gives world 4. Left at their default of 0, they give world 4 for any depth from 0 up
    // and world 0 below it.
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

// Does its work only when the camera has reached another world, unless `force` is set.
// UpdateChestProgress forces it because the chest quest can change while the camera stands still,
// and the bar's visibility is decided at the end of this method.
void WorldMenu::UpdateWorldTooltip(bool elite, bool force) {
    if (worldMap == nullptr || !headerAnimator || universe == nullptr) {
        return;
    }
    const engine::Camera* camera = worldMap->GetWorldCamera();
    if (camera == nullptr) {
        return;
    }
    const Vector3 cameraPosition = camera->GetNode().Position();
    // Height counts as depth here: a camera at z 200 and y 60 gives 200 + 60 - 130 = 130, which is
    // compared with the thresholds.
    const int world = GetWorldIndex(cameraPosition.z + cameraPosition.y - kWorldDepthOffset);
    if (world == currentWorld && !force) {
        return;
    }
    if (const WorldMapTexts* texts = worldMap->worldMapTexts.Get()) {
        const OptionalRef<engine::Animator>* exits[] = {&texts->w1Exit, &texts->w2Exit, &texts->w3Exit, &texts->w4Exit};
        // The array starts at 0 but the worlds compared start at 1: w1Exit shows for world index
        // 1, w4Exit for index 4, and for world 0 all four are off.
        for (int k = 1; k <= 4; ++k) {
            if (engine::Animator* exit = exits[k - 1]->Get()) {
                exit->SetBool("Show", k == world);
            }
        }
    }
    currentWorld = world;
    // GetWorldIndex can return up to 4 whatever the universe holds. For a world beyond its list
    // the texts of the last named world stay, while currentWorld has already moved on.
    if (world < static_cast<int>(universe->worlds.size())) {
        const Universe::World& shown = universe->worlds[static_cast<std::size_t>(world)];
        if (headerText) {
            headerText->SetText(shown.GetDisplayName());
        }
        if (toolTipText) {
            toolTipText->SetText(shown.GetDescription(elite));
        }
    }
    // The progress counts the locations of the player's own world, so the bar hides while the
    // header names a different one.
    const bool currentWorldOfPlayer = gameConfig != nullptr && userProgressionData != nullptr &&
                                      world == userProgressionData->locations.GetCurrentWorld(*gameConfig, elite);
    SetActiveNullSafe(chestProgressRoot.Get(), hasActiveChestQuest && currentWorldOfPlayer);
}

// The buttons pass currentWorld plus or minus one without checking the range; the lookup brings it
// into range. A missing location or map leaves the camera where it is.
void WorldMenu::ScrollToWorld(int world) {
    const LocationConfig* location = GetScrollToWorldLocation(world);
    GrixLogger::LogDebug("Scroll to world: {} {}", world, location != nullptr ? location->id : std::string());
    if (worldMap != nullptr && location != nullptr) {
        worldMap->FocusLocation(worldMap->GetLocationMarker(location), 0, kScrollToWorldSeconds);
    }
}

// `world` is the position of an entry in worldLocations, in the container's order, not its key.
// UpdateLocationPointers uses the same lookup, so a world's pointer and the scroll buttons lead to
// the same location.
const LocationConfig* WorldMenu::GetScrollToWorldLocation(int world) const {
    if (gameConfig == nullptr) {
        return nullptr;
    }
    world = std::max(world, 0);
    if (world < static_cast<int>(gameConfig->worldLocations.size())) {
        auto entry = gameConfig->worldLocations.begin();
        std::advance(entry, world);
        const std::vector<const LocationConfig*>& locations = entry->second;
        // The middle is rounded up for an even count: of 5 locations it is index 2, of 4 also
        // index 2. An empty world gives null, which callers must check.
        return locations.empty() ? nullptr : locations[locations.size() / 2];
    }
    const std::vector<const LocationConfig*>& ends = gameConfig->standardLocations.endOfWorld;
    return ends.empty() ? nullptr : ends.back();
}

// The chest progress

namespace {

/// Scales a chest's look, drawn at the size of the loot opening's, down to the holder at the bar's end.
void FitInto(Node& look, const Node& holder) {
    const engine::RectTransform* own = look.FindRect();
    const engine::RectTransform* room = holder.FindRect();
    if (own == nullptr || room == nullptr) {
        return;
    }
    const Vector2 ownSize = own->LocalRect().Size();
    const Vector2 roomSize = room->LocalRect().Size();
    // A look that has no size yet would divide by zero, so its scale is left alone.
    if (ownSize.x > 0 && ownSize.y > 0) {
        // One factor for both axes keeps the proportions, and the 1 keeps a small look from being
        // enlarged. A look of 400 by 200 in a holder of 100 by 100 gives the smallest of 1, 0.25
        // and 0.5, so it is scaled to 0.25.
        look.SetLocalScale(std::min({1.0f, roomSize.x / ownSize.x, roomSize.y / ownSize.y}));
    }
}

}  // namespace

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
    // The casts avoid an integer division: 3 of 8 locations fill 0.375 of the bar, not 0. A world
    // without locations to count shows a full bar.
    const float fill = total >= 1 ? static_cast<float>(completed) / static_cast<float>(total) : 1.0f;
    if (chestProgressFill) {
        chestProgressFill->SetFillAmount(fill);
    }

    const LocationConfig* end = locations.GetEndLocationForCurrentWorld(*gameConfig, elite);
    // The flag and the reward are cleared before the search and set together in it, so an active
    // chest quest implies that chestQuestReward is set, and a finished quest leaves nothing
    // behind.
    hasActiveChestQuest = false;
    chestQuestReward = nullptr;
    const Chest* shown = nullptr;
    for (const auto& quest : userProgressionData->quests.GetActiveQuests()) {
        if (quest == nullptr || quest->config == nullptr || !quest->config->IsEndQuestLocation(end)) {
            continue;
        }
        const std::shared_ptr<const Reward> reward = userProgressionData->quests.GetReward(*quest, 0);
        // A quest for the end location whose reward has no chest to show is passed over and does
        // not count as a chest quest.
        if (const Chest* chest = reward != nullptr ? RewardExtension::GetChestVisuals(*reward) : nullptr) {
            shown = chest;
            hasActiveChestQuest = true;
            chestQuestReward = reward;
        }
    }
    // Without a chest to show, the one placed earlier is not removed; the whole bar is hidden by
    // the header's update instead.
    if (shown != nullptr && chestProgressChestRoot) {
        ShowChestOfProgress(*shown);
    }

    if (hasActiveChestQuest != hadActiveChestQuest) {
        UpdateWorldTooltip(elite, true);
    }
}

void WorldMenu::ShowChestOfProgress(const Chest& chest) {
    // The last quest's chest is the one that stays. The same chest, from the same template, is not placed again at
    // every showing of the shell: it stands as it was placed.
    Node& root = *chestProgressChestRoot;
    const Node* blueprint = chest.LoadBlueprint(std::string(assetBundleGroup));
    // Each test guards against a different change: another template, a chest destroyed meanwhile,
    // one moved to another parent, or further children in the holder. If any fails, the holder is
    // emptied and filled again.
    if (blueprint != nullptr && placedChestBlueprint.Get() == blueprint && placedChest &&
        placedChest->Parent() == &root && root.ChildCount() == 1) {
        return;
    }
    RenderUtil::DestroyChildren(&root);
    // Both references are emptied before the new chest is placed. With no template the holder
    // stays empty, and the next call tries again, since a null blueprint never passes the test
    // above.
    placedChest = nullptr;
    placedChestBlueprint = nullptr;
    if (blueprint != nullptr) {
        Node& placed = engine::Instantiate(*blueprint, &root);
        FitInto(placed, root);
        placedChest = &placed;
        // The template is kept just to compare its address at the next call; the cast is needed
        // because the reference holds a non-const node.
        placedChestBlueprint = const_cast<Node*>(blueprint);
    }
}

void WorldMenu::OnChestProgressButton() {
    if (gameConfig == nullptr || userProgressionData == nullptr || menuSystems == nullptr || !hasActiveChestQuest) {
        return;
    }
    int world = 0;
    int completed = 0;
    int total = 0;
    userProgressionData->locations.GetCurrentProgressInWorld(*gameConfig, IsOnEliteMap(), world, completed, total);
    // The count is taken afresh at the tap, not from the bar's last refresh, and never shows below
    // 0.
    const int left = std::max(total - completed, 0);
    // What the chest holds, under a header that names it and the battles that earn it.
    LootNodePopup* contents = chestQuestReward != nullptr ? menuSystems->GetLootNodePopup() : nullptr;
    if (contents != nullptr) {
        const std::string header =
            LocalizationUtil::GetString2("term:worldmenu/chest_progress_header")
                .Replace("chest", ChestConfigExtension::GetDisplayName(chestQuestReward->GetChest()))
                .Replace("left", left)
                .ToString();
        contents->Show(*chestQuestReward, header, 1, false, false);
        return;
    }
    // Without a reward or a contents popup the tap is still answered, by a message with the number
    // of battles left.
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(
            LocalizationUtil::GetString2("term:worldmenu/chest_progress_left").Replace("left", left).ToString());
    }
}

void WorldMenu::OnCheatLevel() {
    if (worldFtueTutorialManager) {
        worldFtueTutorialManager->OnCheatLevel();
    }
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
    // The count stays 0 without a container, so the heading appears only above gems that were
    // really added.
    SetActiveNullSafe(discoverableUnitsHeader.Get(), added > 0);
    toolTip->SetActive(true);
    if (menuSystems != nullptr) {
        // The tooltip joins the modal stack as an entry of its own, at depth 300 against the
        // shell's 50, so that it stands in front.
        menuSystems->modalManager.Add(*this, *toolTip, std::string(uiTrackingId) + "_ToolTip", kToolTipDepth, false,
                                      ModalGroup::Popups);
    }
}

void WorldMenu::OnHideTooltipButton() {
    SetActiveNullSafe(toolTip.Get(), false);
    if (discoverableUnitsContainer) {
        // The gems go before their asset group is unloaded below, since they were built from that
        // group and would otherwise lose assets still in use.
        RenderUtil::DestroyChildren(discoverableUnitsContainer.Get());
    }
    GrixAssets::UnloadAssetBundleGroup(std::string(toolTipAssetBundleGroup));
}

// Location pointers

void WorldMenu::UpdateLocationPointers() {
    // A pass has two halves. First the live events, the player and the worlds each claim or create
    // their pointer; then the whole list is sorted, pointers that are no longer valid are removed
    // and the rest are placed. All of it needs the map, the progress and the config.
    if (worldMap == nullptr || userProgressionData == nullptr || gameConfig == nullptr) {
        return;
    }
    const bool elite = IsOnEliteMap();
    // Collects whether any pointer was made or changed in this pass, so that the modal stack is
    // updated once at the end and not per pointer.
    bool dirty = false;

    if (!elite) {
        const DateTime now = TimeManager::ServerTimeUtc();
        int placed = 0;
        for (const auto& liveEvent : userProgressionData->liveEvents.liveEvents) {
            // The catalogue's rifts and hunts come as encounter events, told apart by their first encounter.
            const bool pointed = liveEvent != nullptr && (liveEvent->type == LiveEventType::Rainbow ||
                                                          liveEvent->type == LiveEventType::TreasureHunt ||
                                                          liveEvent->IsRainbow() || liveEvent->IsTreasureHunt());
            if (!pointed || !liveEvent->IsActive(now) || !liveEvent->IsStarted() || liveEvent->location == nullptr ||
                !IsValidPointer(WorldMapLocationPointerType::LiveEvent, liveEvent->location)) {
                continue;
            }
            if (WorldMapLocationPointer* pointer = GetLocationPointer(*liveEvent->location, dirty)) {
                // ShowLiveEvent stands left of the `||` on purpose: with `dirty` first, the short
                // circuit would skip the call for each event after the first change.
                dirty =
                    pointer->ShowLiveEvent(*liveEvent, kLiveEventPointerDepth - kLiveEventPointerDepthStep * placed) ||
                    dirty;
                // Only events that got a pointer are counted, so skipped ones leave no gaps in the
                // depths.
                ++placed;
            }
        }
    }
    // The worlds' targets are gathered before anything is shown for the player, because the
    // player's pointer must know whether a world will claim the same location.
    std::vector<std::pair<int, const LocationConfig*>> worldTargets;
    const int worlds = static_cast<int>(gameConfig->worldLocations.size());
    for (int world = 0; world < worlds; ++world) {
        const LocationConfig* location = GetScrollToWorldLocation(world);
        if (location != nullptr && IsValidPointer(WorldMapLocationPointerType::World, location)) {
            worldTargets.emplace_back(world, location);
        }
    }
    // Until the player has reached a location of the main story there is no pointer of their own. Where the player
    // stands on the location that a world's pointer shows, that pointer takes the location further down this pass:
    // shown as the player's first, it would swap its picture twice and build it again in every frame.
    const LocationConfig* player = userProgressionData->locationStateResolver.GetLastReachedMainStoryLocation(elite);
    const bool playerTakenByWorld =
        player != nullptr &&
        std::ranges::any_of(worldTargets, [player](const auto& target) { return target.second->id == player->id; });
    if (player != nullptr && !playerTakenByWorld) {
        if (WorldMapLocationPointer* pointer = GetLocationPointer(*player, dirty)) {
            pointer->ShowPlayer(*player);
        }
    }
    for (const auto& [world, location] : worldTargets) {
        if (WorldMapLocationPointer* pointer = GetLocationPointer(*location, dirty)) {
            pointer->ShowWorld(world, *location);
        }
    }
    if (dirty && menuSystems != nullptr) {
        menuSystems->modalManager.UpdateModalStack();
    }

    // The list is rebuilt in each pass and grows as pointers are placed, so a pointer gives way to
    // those before it and never to those after it.
    locationPointerPositions.clear();
    const std::vector<Rect> plates = PlatesInView();
    // Lower priority values are placed first and so choose their place freely. The sort is stable
    // so that pointers of equal priority keep their order from frame to frame and do not trade
    // places.
    std::stable_sort(locationPointers.begin(), locationPointers.end(), [this](const auto& a, const auto& b) {
        return a && b && a->GetPositionPriority(currentWorld) < b->GetPositionPriority(currentWorld);
    });
    for (auto pointer = locationPointers.begin(); pointer != locationPointers.end();) {
        // Validity is tested again here because the list still holds pointers from earlier frames.
        // When the player reaches the next location, for instance, a player pointer left on the
        // old one fails the test and is destroyed.
        if (!*pointer || !IsValidPointer((*pointer)->GetLocationPointerType(), (*pointer)->GetLocation())) {
            if (*pointer) {
                (*pointer)->GetNode().Destroy();
            }
            // erase returns the element after the removed one, so the loop must continue without
            // advancing, or it would skip a pointer.
            pointer = locationPointers.erase(pointer);
            continue;
        }
        if (IsHiddenPointer(**pointer)) {
            (*pointer)->SetVisible(false);
        } else {
            (*pointer)->UpdatePosition(locationPointerPositions);
            // The position recorded is the one after moving clear of the plates, which later
            // pointers have to avoid, not the one UpdatePosition chose. Hidden pointers record
            // none and take up no room.
            locationPointerPositions.push_back((*pointer)->StandClearOf(plates, locationPointerPositions));
        }
        ++pointer;
    }
}

std::vector<Rect> WorldMenu::PlatesInView() const {
    std::vector<Rect> plates;
    const engine::Camera* camera = worldMap != nullptr ? worldMap->GetWorldCamera() : nullptr;
    const Node* area = locationPointerArea ? locationPointerArea.Get() : &GetNode();
    const Node* canvas = canvasRectTransform ? canvasRectTransform.Get() : &GetNode();
    const RectTransform* areaRect = area->GetComponent<RectTransform>();
    const RectTransform* canvasRect = canvas->GetComponent<RectTransform>();
    // The area's size is the divisor of the scale below, so an area not laid out yet gives an
    // empty list, and the pointers then have no plates to avoid.
    if (camera == nullptr || areaRect == nullptr || canvasRect == nullptr || areaRect->Width() <= 0 ||
        areaRect->Height() <= 0) {
        return plates;
    }
    // As a pointer reads its target's place: from the middle of the view, in the pointer area's size each way.
    const Vector2 scale = canvasRect->Size() / areaRect->Size();
    for (const LocationMarkerHolder* holder : worldMap->GetWorldLocationMarkers()) {
        const LocationMarker* marker =
            holder != nullptr && holder->locationMarker ? holder->locationMarker.Get() : nullptr;
        // A marker that is not shown also drops its location's name plate, which is handled
        // further down in the same round.
        if (marker == nullptr || !marker->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        const std::array<const Node*, 2> shown{
            marker->GetPlate() != nullptr ? &marker->GetPlate()->GetNode() : nullptr,
            marker->GetSmallStandardPlate() != nullptr ? &marker->GetSmallStandardPlate()->GetNode() : nullptr};
        for (const Node* plate : shown) {
            if (plate == nullptr || !plate->IsActiveInHierarchy()) {
                continue;
            }
            // Each renderer gives its own rectangle instead of one around the whole plate, so gaps
            // between its parts remain free for pointers.
            for (engine::Renderer* renderer : plate->GetComponentsInChildren<engine::Renderer>()) {
                if (const std::optional<Rect> inView = ViewportRectOf(*camera, renderer->WorldBounds(), scale)) {
                    plates.push_back(*inView);
                }
            }
        }
        // And the plate of the place's name below it, so that no pointer hides part of the name.
        if (engine::SpriteRenderer* name = holder->locationTextPlate ? holder->locationTextPlate.Get() : nullptr;
            name != nullptr && name->GetNode().IsActiveInHierarchy()) {
            if (const std::optional<Rect> inView = ViewportRectOf(*camera, name->WorldBounds(), scale)) {
                plates.push_back(*inView);
            }
        }
    }
    return plates;
}

WorldMapLocationPointer* WorldMenu::GetLocationPointer(const LocationConfig& location, bool& dirty) {
    WorldMapLocationPointer* found = nullptr;
    for (const Ref<WorldMapLocationPointer>& pointer : locationPointers) {
        // Locations are matched by id, whatever kind of pointer stands there. This keeps one
        // pointer per location, and a later Show call in the pass takes over the one an earlier
        // call used.
        if (pointer && pointer->GetLocation() != nullptr && pointer->GetLocation()->id == location.id) {
            found = pointer.Get();
            break;
        }
    }
    if (found == nullptr) {
        // A template without a blueprint or a root for the pointers yields null, so each caller
        // checks the result before showing anything.
        if (!locationPointerBlueprint || !locationPointerRoot) {
            return nullptr;
        }
        found = &engine::Instantiate(*locationPointerBlueprint, locationPointerRoot.Get());
        found->GetNode().SetActive(true);
        // The new pointer has no location until the caller shows something on it, which must
        // happen in the same pass: the sweep removes pointers without a location.
        locationPointers.emplace_back(*found);
        dirty = true;
    }
    Node* area = locationPointerArea ? locationPointerArea.Get() : &GetNode();
    Node* canvas = canvasRectTransform ? canvasRectTransform.Get() : &GetNode();
    // Runs for pointers found as well as for new ones, so that an old pointer is given the present
    // map and not the one it was made for.
    found->Init(menuReference, worldMap, *area, *canvas);
    return found;
}

Rect WorldMenu::GetClearViewArea() const {
    // The pointers stand on the edge of their area, which the template keeps clear of the bars and the header.
    const Node* area = locationPointerArea ? locationPointerArea.Get() : nullptr;
    // The canvas may fall back to the shell's own node, but the area may not: without one there is
    // nothing that tells which part is clear.
    const Node* canvas = canvasRectTransform ? canvasRectTransform.Get() : &GetNode();
    const RectTransform* areaRect = area != nullptr ? area->GetComponent<RectTransform>() : nullptr;
    const RectTransform* canvasRect = canvas->GetComponent<RectTransform>();
    if (!IsOpen() || areaRect == nullptr || canvasRect == nullptr) {
        return {};
    }
    const std::array<Vector3, 4> screen = canvasRect->WorldCorners();
    const std::array<Vector3, 4> clear = areaRect->WorldCorners();
    const Vector2 origin(screen[0]);
    const Vector2 size = Vector2(screen[2]) - origin;
    // Both sizes are divisors below, so a canvas without width or height gives the empty result.
    if (size.x <= 0 || size.y <= 0) {
        return {};
    }
    // Corner 0 is the lower left and corner 2 the upper right. On a canvas from (0, 0) to (2000,
    // 1000), an area from (100, 100) to (1900, 800) gives the shares (0.05, 0.1) to (0.95, 0.8).
    return Rect::FromMinMax((Vector2(clear[0]) - origin) / size, (Vector2(clear[2]) - origin) / size);
}

// Asked twice per pass: for live events and worlds before a pointer is made, and for each listed
// pointer in the sweep. Both must use the same rule, or pointers would be made and destroyed again
// in every frame.
bool WorldMenu::IsValidPointer(WorldMapLocationPointerType type, const LocationConfig* location) const {
    if (location == nullptr || userProgressionData == nullptr) {
        return false;
    }
    const bool elite = IsOnEliteMap();
    switch (type) {
        case WorldMapLocationPointerType::World: {
            const LocationConfig* player =
                userProgressionData->locationStateResolver.GetLastReachedMainStoryLocation(elite);
            // A world has a pointer once the player has reached it: with the last reached location
            // in world 2, worlds 0, 1 and 2 pass. A player without a reached location counts as
            // being in world 0.
            return (player != nullptr ? player->world : 0) >= location->world;
        }
        case WorldMapLocationPointerType::Player:
            return location == userProgressionData->locationStateResolver.GetLastReachedMainStoryLocation(elite);
        case WorldMapLocationPointerType::LiveEvent: {
            if (elite) {
                return false;
            }
            // Other kinds of location need no state of their own here; whether their event is
            // active is tested before the pointer is made.
            if (location->type != LocationType::RainbowEvent && location->type != LocationType::TreasureHuntEvent) {
                return true;
            }
            const auto state = userProgressionData->locationStateResolver.GetLocationState(location);
            return state != nullptr && state->canStart;
        }
    }
    GrixLogger::LogWarning("Unknown location pointer type: {}", EnumName(type));
    return true;
}

bool WorldMenu::IsHiddenPointer(const WorldMapLocationPointer& pointer) const {
    // A forced location comes before the other rule and hides pointers of each type, not just
    // those of worlds.
    if (forcedOnlyPointerLocation != nullptr && pointer.GetLocation() != forcedOnlyPointerLocation) {
        return true;
    }
    // The world in view needs no pointer to itself. Its pointer is hidden and not removed, so it
    // can return without being built again when the camera moves on.
    return pointer.GetLocationPointerType() == WorldMapLocationPointerType::World && pointer.GetLocation() != nullptr &&
           pointer.GetLocation()->world == currentWorld;
}

bool WorldMenu::HasLocationPointer(const LocationConfig* location) const {
    // Compares addresses, unlike GetLocationPointer, which compares ids. The caller has to pass
    // the same config object that the pointer was shown with.
    return std::ranges::any_of(locationPointers, [location](const Ref<WorldMapLocationPointer>& pointer) {
        return pointer && pointer->GetLocation() == location;
    });
}

bool WorldMenu::IsLocationPointerVisible(const LocationConfig* location) const {
    return std::ranges::any_of(locationPointers, [location](const Ref<WorldMapLocationPointer>& pointer) {
        return pointer && pointer->GetLocation() == location && pointer->locationPointer->IsActive();
    });
}

Vector3 WorldMenu::GetLocationPointerHighlightAnchorPos(const LocationConfig* location) const {
    for (const Ref<WorldMapLocationPointer>& pointer : locationPointers) {
        if (pointer && pointer->GetLocation() == location && pointer->locationPointer->IsActive()) {
            const Node* anchor = pointer->GetHighlightAnchor();
            // A missing anchor and a missing or hidden pointer both give the zero vector, which
            // can't be told from a real position. Ask IsLocationPointerVisible first.
            return anchor != nullptr ? anchor->Position() : Vector3{};
        }
    }
    return {};
}

bool WorldMenu::IsShowingNextLocationTutorial() const {
    return worldFtueTutorialManager && worldFtueTutorialManager->GetTutorialState() ==
                                           WorldFtueTutorialManager::TutorialState::ShowingNextLocationTutorial;
}

bool WorldMenu::IsShowingWorldTutorial(const MenuSystems& menus) {
    const WorldMenu* shell = menus.worldMenu != nullptr ? menus.worldMenu->GetOrCreate(false) : nullptr;
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    return director != nullptr && director->IsShowingTutorial();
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
    // Only these two item types have a button to fly to; any other item ends here without an
    // animation.
    if (config->itemType == ItemType::AbilityDust) {
        reward = creatureCollectionReward.Get();
    } else if (config->itemType == ItemType::IdolCoreMaterial) {
        reward = idolCollectionReward.Get();
    }
    if (reward == nullptr) {
        return;
    }
    // The icon must be set before the reward is shown, since the same MenuReward serves different
    // items and could still hold the icon of the last one.
    reward->SetCustomIconBlueprint(item.LoadBlueprint(std::string(assetBundleGroup)));
    reward->ShowReward(position, std::string(), amount, 0, {});
}

void WorldMenu::ToMap(bool elite) {
    if (menuSystems == nullptr) {
        return;
    }
    // The map is the play screen: the header, the pointers and the map's lessons show once the shell is on it.
    OnSwitchScreen(Screen::Play);
    menuSystems->MainNavigationMenus()->ToMap();
    // Without a map the screen and the navigation have still switched; only the choice between the
    // standard and the elite world is left out.
    if (worldMap != nullptr) {
        worldMap->OnShowWorld(elite);
    }
}

void WorldMenu::ToPreGameMenu(std::shared_ptr<Encounter> encounter, bool showMap, OnPlayCallback onPlay,
                              std::function<void()> onAutoWin) {
    if (worldMap == nullptr || encounter == nullptr) {
        return;
    }
    // Read before the encounter is moved into ShowPreGameMenu below, after which `encounter` must
    // not be used.
    const LocationConfig* location = encounter->location;
    if (showMap) {
        // An encounter without a location leads to the standard map, as there is no elite flag to
        // read.
        ToMap(location != nullptr && location->elite);
    }
    // Without a location no pre-game screen opens and neither callback is passed on, though the
    // map may already have been shown.
    if (location != nullptr) {
        // The duration of 0, against the one second of ScrollToWorld, puts the location in view
        // without a camera ride before the screen opens over it.
        worldMap->FocusLocation(worldMap->GetLocationMarker(location), 0, 0);
        worldMap->ShowPreGameMenu(std::move(encounter), std::move(onPlay), std::move(onAutoWin));
    }
}

}  // namespace grix
