/*
 * Shows and places one pointer at the edge of the map screen. A Show method first picks the target
 * and its icon, label, frame or lock; UpdatePosition then projects the target through the map's
 * camera, decides whether the pointer is shown, and moves, turns and spaces it. StandClearOf may
 * afterwards slide it off the plates, relying on the edges that UpdatePosition stored. Positions
 * are fractions of the pointer area around its centre and become canvas units only when written to
 * the transform. Init has to come first, as it supplies the map, the area and the overlap
 * distances.
 */
#include "features/worldmenu/screens/WorldMapLocationPointer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "features/gamemodes/screens/PosterSection.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// A target is brought onto the square of this half-size around the centre of the viewport...
constexpr float kEdgeSquare = 0.55f;
// ...and counts as out of view beyond this.
constexpr float kOffScreen = 0.6f;
// Half the pointer area in normalised units. Placed positions are clamped to it, and both searches
// for a free spot end at it.
constexpr float kAreaEdge = 0.5f;
// The overlap is undone in this many steps across one pointer's width.
constexpr float kOverlapStepsPerPointer = 20;

// A missing node or transform counts as width 0, which Init checks before it divides.
float Width(const Node* node) {
    const RectTransform* rect = node != nullptr ? node->GetComponent<RectTransform>() : nullptr;
    return rect != nullptr ? rect->Width() : 0;
}

// A missing node or transform gives a zero size; FromViewport then skips its scaling and
// StandClearOf gives up.
Vector2 Size(const Node* node) {
    const RectTransform* rect = node != nullptr ? node->GetComponent<RectTransform>() : nullptr;
    return rect != nullptr ? rect->Size() : Vector2{};
}

// Zero counts as plus, so the result is never 0. AdjustXPositionForOverlaps depends on that: with
// a direction of 0 its loop would shift by nothing and never end.
float SignOrPlus(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

// Sets the rotation rather than adding to it, so placing the pointer again does not accumulate
// turns.
void Turn(Node* node, float degrees) {
    if (node != nullptr) {
        node->SetLocalEulerAngles({0, 0, degrees});
    }
}

}  // namespace

void WorldMapLocationPointer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, locationPointer, locationPointerGraphics, locationPointerShadow, locationPointerLockAnchor,
                locationPointerIcon, locationPointerLock, locationPointerHighlightAnchor, frameImage, label,
                treasureEventIcon, rainbowEventIcon, playerIcon, blueprintIconContainer, dynamicIcon, overlapRatio,
                goToAnimationDuration);
    GRIX_METHODS(archive, OnPressed);
}

// The map, the area, the canvas and the data reached through the menu reference are kept as plain
// pointers, so they must outlive the pointer or, for the map, stay valid until Close.
void WorldMapLocationPointer::Init(const MenuReference& menuReference, WorldMap* map, Node& pointerArea, Node& canvas) {
    menuSetup = menuReference.menuSetup;
    gameConfig = menuReference.gameConfig;
    userProgressionData =
        menuReference.userProgression != nullptr ? &menuReference.userProgression->userProgressionData : nullptr;
    worldMap = map;
    locationPointerArea = &pointerArea;
    canvasRectTransform = &canvas;

    const float graphics = Width(locationPointerGraphics.Get());
    const float area = Width(locationPointerArea);
    // With graphics 120 wide, an area of 1200 and an overlapRatio of 0.15, the threshold is 0.1 *
    // 0.85 = 0.085 and the step 0.1 / 20 = 0.005. An area without width leaves both at 0, which
    // turns the overlap handling off.
    if (area > 0) {
        overlapThreshold = graphics / area * (1 - overlapRatio);
        overlapAdjustStep = graphics / area / kOverlapStepsPerPointer;
    }
}

// What it shows

bool WorldMapLocationPointer::ShowLiveEvent(const LiveEventProgressionData& liveEvent, float pointerZOffset) {
    // Locations are compared by address. On a match nothing is updated, neither the lock nor the
    // depth offset.
    if (type == WorldMapLocationPointerType::LiveEvent && location != nullptr && location == liveEvent.location) {
        return false;
    }
    type = WorldMapLocationPointerType::LiveEvent;
    zOffset = pointerZOffset;
    // Must be set before the icon is chosen, since GetLiveEventIconObject reads the stored
    // location.
    location = liveEvent.location;
    UpdateIcon(GetLiveEventIconObject(), nullptr, nullptr);
    ShowLabel(false);
    // An event without a first encounter has no rarity to show, so the frame keeps its present
    // material.
    if (menuSetup != nullptr && !liveEvent.encounters.empty() && liveEvent.encounters.front() != nullptr) {
        SetFrameMaterial(menuSetup->GetRarityMaterial(liveEvent.encounters.front()->rarity, false));
    }
    return UpdateLock(liveEvent);
}

// Has no early exit for an unchanged target, so each call goes through the picture replacement
// again. The result is false because no collection lock is touched here.
bool WorldMapLocationPointer::ShowPlayer(const LocationConfig& target) {
    type = WorldMapLocationPointerType::Player;
    location = &target;
    UpdateIcon(playerIcon.Get(), nullptr, nullptr);
    if (playerIcon) {
        HeroAvatarView::ReplacePicture(*playerIcon, true);
    }
    ShowLabel(false);
    if (menuSetup != nullptr) {
        SetFrameMaterial(menuSetup->goldLutMaterial);
    }
    return false;
}

bool WorldMapLocationPointer::ShowWorld(int world, const LocationConfig& target) {
    // Compares by id, not by address, and reads the stored location to do so; that location must
    // therefore still be alive.
    if (type == WorldMapLocationPointerType::World && location != nullptr && location->id == target.id) {
        return false;
    }
    type = WorldMapLocationPointerType::World;
    location = &target;
    const engine::Sprite* icon = nullptr;
    // The icon is that of the first encounter's level. If the encounter or its level is missing,
    // the sprite stays null and UpdateIcon hides the dynamic icon.
    if (!target.encounters.empty() && target.encounters.front() != nullptr) {
        if (const Level* level = EncounterConfigExtension::GetLevelAsset(target.encounters.front().get())) {
            icon = GrixAssets::LoadAsset<engine::Sprite>(level->icon, false);
        }
    }
    UpdateIcon(nullptr, icon, nullptr);
    // Worlds count from 0 but are labelled from 1, so world 0 shows "1".
    ShowLabel(true, std::to_string(world + 1));
    return false;
}

Node* WorldMapLocationPointer::GetLiveEventIconObject() const {
    if (location == nullptr) {
        return nullptr;
    }
    if (location->type == LocationType::RainbowEvent) {
        return rainbowEventIcon.Get();
    }
    if (location->type == LocationType::TreasureHuntEvent) {
        return treasureEventIcon.Get();
    }
    // Other event types have no fixed icon; the null makes UpdateIcon hide all three.
    return nullptr;
}

// Switches between three kinds of icon: a fixed node, a sprite and an instantiated blueprint.
// Whatever is passed as null is hidden, so a reused pointer does not keep the icon of its former
// target.
void WorldMapLocationPointer::UpdateIcon(Node* icon, const engine::Sprite* sprite, const Node* iconBlueprint) {
    for (Node* fixed : {treasureEventIcon.Get(), rainbowEventIcon.Get(), playerIcon.Get()}) {
        SetActiveNullSafe(fixed, fixed != nullptr && fixed == icon);
    }
    if (dynamicIcon) {
        dynamicIcon->GetNode().SetActive(sprite != nullptr);
        if (sprite != nullptr) {
            dynamicIcon->SetSprite(sprite);
        }
    }
    if (blueprintIconContainer) {
        // The old children go first, or icons would pile up in the container with each change.
        RenderUtil::DestroyChildren(blueprintIconContainer.Get());
        if (iconBlueprint != nullptr) {
            engine::Instantiate(*iconBlueprint, blueprintIconContainer.Get());
        }
        blueprintIconContainer->SetActive(iconBlueprint != nullptr);
    }
}

bool WorldMapLocationPointer::UpdateLock(const LiveEventProgressionData& liveEvent) {
    const bool locked =
        userProgressionData != nullptr && PosterSection::HasCollectionLock(liveEvent, *userProgressionData);
    // The lock is rebuilt only when its state flips. As hasLock starts false, a first event
    // without a lock changes nothing.
    if (locked == hasLock) {
        return false;
    }
    if (locationPointerLock) {
        RenderUtil::DestroyChildren(locationPointerLock.Get());
    }
    hasLock = locked;
    // A true `locked` implies that userProgressionData is not null, so it can be dereferenced
    // here.
    if (locked && locationPointerLock && menuSetup != nullptr) {
        PosterSection::SetupCollectionLock(*locationPointerLock, liveEvent, *userProgressionData, *menuSetup, true);
    }
    return true;
}

void WorldMapLocationPointer::SetFrameMaterial(std::shared_ptr<engine::Material> material) {
    if (frameImage) {
        frameImage->SetMaterial(std::move(material));
    }
}

void WorldMapLocationPointer::ShowLabel(bool show, const std::string& text) {
    if (!label) {
        return;
    }
    label->GetNode().SetActive(show);
    // A hidden label keeps its old text, as the text is only replaced when shown.
    if (show) {
        label->SetText(text);
    }
}

// Where it sits

WorldMapLocationPointer::ScreenCoordinates WorldMapLocationPointer::FromViewport(Vector3 viewport, bool worldPointer,
                                                                                 Vector2 canvasSize, Vector2 areaSize) {
    ScreenCoordinates coordinates;
    Vector3 p{viewport.x - 0.5f, viewport.y - 0.5f, viewport.z};
    // A pointer to a world stays on the vertical centre line, so it can only be out of view at the
    // top or the bottom.
    if (worldPointer) {
        p.x = 0;
    }
    // A point behind the camera projects mirrored through the centre; flipping both axes puts the
    // pointer on the side where the target really lies.
    if (p.z < 0) {
        p.x = -p.x;
        p.y = -p.y;
        p.z = -p.z;
    }
    // Scales both axes by one factor, which keeps the direction from the centre: (1.1, 0.4) is
    // halved to (0.55, 0.2). Points already inside the square stay put, and the check for 0 avoids
    // a division by zero at the exact centre.
    const float largest = std::max(std::abs(p.x), std::abs(p.y));
    if (largest > 0 && std::abs(kEdgeSquare / largest) < 1) {
        p *= kEdgeSquare / largest;
    }
    // Converts fractions of the canvas into fractions of the area. With a canvas of 1000 and an
    // area of 800, 0.55 becomes 0.6875 and passes kOffScreen, so the ratio of the two sizes also
    // decides what counts as out of view.
    if (areaSize.x > 0 && areaSize.y > 0) {
        p.x *= canvasSize.x / areaSize.x;
        p.y *= canvasSize.y / areaSize.y;
    }
    coordinates.position = p;
    coordinates.bottom = p.y < -kOffScreen;
    coordinates.top = p.y > kOffScreen;
    coordinates.left = p.x < -kOffScreen;
    coordinates.right = p.x > kOffScreen;
    return coordinates;
}

WorldMapLocationPointer::ScreenCoordinates WorldMapLocationPointer::GetScreenCoordinates(
    const LocationConfig& target) const {
    const engine::Camera* camera = worldMap != nullptr ? worldMap->GetWorldCamera() : nullptr;
    const LocationMarkerHolder* holder = worldMap != nullptr ? worldMap->GetLocationMarker(&target) : nullptr;
    // The default coordinates have no edge set and so count as on screen, which keeps the pointer
    // hidden while the camera or the marker is missing.
    if (camera == nullptr || holder == nullptr) {
        return {};
    }
    const Vector3 viewport = camera->WorldToViewportPoint(holder->GetNode().Position());
    return FromViewport(viewport, type == WorldMapLocationPointerType::World, Size(canvasRectTransform),
                        Size(locationPointerArea));
}

// Angles run from 0 at the bottom through 90 at the right and 180 at the top to 270 at the left,
// with corners halfway between. Without any edge the result is 0 too.
float WorldMapLocationPointer::AngleFor(const ScreenCoordinates& c) {
    if (c.bottom && c.right) {
        return 45;
    }
    if (c.top && c.right) {
        return 135;
    }
    if (c.top && c.left) {
        return 225;
    }
    if (c.bottom && c.left) {
        return 315;
    }
    if (c.right && !c.top && !c.bottom) {
        return 90;
    }
    if (c.left && !c.top && !c.bottom) {
        return 270;
    }
    if (c.top && !c.left && !c.right) {
        return 180;
    }
    return 0;
}

float WorldMapLocationPointer::AdjustXPositionForOverlaps(float x, float y, float direction,
                                                          const std::vector<Vector2>& occupied, float threshold,
                                                          float step) {
    if (occupied.empty() || step <= 0) {
        return x;
    }
    // Each shift may run into a position checked earlier, so the list is gone through again until
    // a whole pass moves nothing. Leaving the area also ends the search, and the caller has to
    // clamp the result.
    while (std::abs(x) <= kAreaEdge) {
        bool shifted = false;
        for (const Vector2& other : occupied) {
            const float apart = std::abs(other.x - x);
            if (apart < threshold && std::abs(other.y - y) < threshold) {
                // Jumps by the whole steps that are lacking. At threshold 0.085 and step 0.005, an
                // x of 0.222 beside 0.2 lacks 0.063, so it moves 13 steps to 0.287 when the
                // direction is plus.
                x += direction * step * std::ceil((threshold - apart) / step);
                shifted = true;
            }
        }
        if (!shifted) {
            break;
        }
    }
    return x;
}

float WorldMapLocationPointer::GetOverlapAdjustDirection(Vector2 position, const std::vector<Vector2>& occupied) const {
    // Worlds spread out in their order: of five, worlds 0 and 1 give way to the left, worlds 2 to
    // 4 to the right. A single world goes left.
    if (type == WorldMapLocationPointerType::World) {
        const int worlds = gameConfig != nullptr ? static_cast<int>(gameConfig->worldLocations.size()) : 0;
        const int world = location != nullptr ? location->world : 0;
        const float share = worlds > 1 ? static_cast<float>(world) / static_cast<float>(worlds - 1) : 0;
        return SignOrPlus(share - 0.5f);
    }
    float sum = 0;
    int near = 0;
    for (const Vector2& other : occupied) {
        // Only pointers at about the same height matter here, however far away they are sideways.
        if (std::abs(other.y - position.y) < overlapThreshold) {
            sum += other.x;
            ++near;
        }
    }
    if (near == 0) {
        // With no neighbours it heads for the centre, where there is more room.
        return SignOrPlus(-position.x);
    }
    // Otherwise it moves away from the neighbours' average: at 0.25 with others at 0.1 and 0.3,
    // the average is 0.2 and it goes right.
    return SignOrPlus(position.x - sum / static_cast<float>(near));
}

Vector2 WorldMapLocationPointer::UpdatePosition(const std::vector<Vector2>& occupied) {
    if (location == nullptr) {
        SetVisible(false);
        return {};
    }
    const ScreenCoordinates coordinates = GetScreenCoordinates(*location);
    // Kept for StandClearOf, which needs to know along which edge the pointer was placed.
    placedFor = coordinates;
    const bool shown =
        type == WorldMapLocationPointerType::World ? coordinates.top || coordinates.bottom : !coordinates.IsOnScreen();
    // A hidden pointer is still placed below, so the returned position is worked out in the same
    // way whether it is shown or not.
    SetVisible(shown);

    // Has to be clamped before the overlap pass, whose loop does not run at all for an x beyond
    // kAreaEdge.
    Vector2 p{std::clamp(coordinates.position.x, -kAreaEdge, kAreaEdge),
              std::clamp(coordinates.position.y, -kAreaEdge, kAreaEdge)};
    // Pointers only make room for one another along the top and bottom; one at a side keeps its
    // place in this pass.
    if (coordinates.top || coordinates.bottom) {
        p.x = AdjustXPositionForOverlaps(p.x, p.y, GetOverlapAdjustDirection(p, occupied), occupied, overlapThreshold,
                                         overlapAdjustStep);
    }
    // The overlap pass may end outside the area. Pulling x back keeps the pointer on screen, even
    // if it then overlaps another.
    p.x = std::clamp(p.x, -kAreaEdge, kAreaEdge);
    p.y = std::clamp(p.y, -kAreaEdge, kAreaEdge);

    const Vector2 area = Size(locationPointerArea);
    if (RectTransform* rect = locationPointer->GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition({p.x * area.x, p.y * area.y});
    }
    const float angle = AngleFor(coordinates);
    const std::array<Node*, 3> turned{locationPointerGraphics.Get(), locationPointerShadow.Get(),
                                      locationPointerLockAnchor.Get()};
    for (Node* each : turned) {
        Turn(each, angle);
    }
    // What stays upright turns back only as far as what holds it turned: an icon beside the badge rather than on
    // it is not turned at all, or its picture and number would stand on their heads.
    for (Node* upright : {locationPointerIcon.Get(), locationPointerLock.Get()}) {
        const bool onTurned = upright != nullptr && std::ranges::find(turned, upright->Parent()) != turned.end();
        Turn(upright, onTurned ? -angle : 0);
    }
    // Read after the anchored position is set, so that x and y keep the new place and only the
    // depth changes.
    const Vector3 local = locationPointer->LocalPosition();
    locationPointer->SetLocalPosition({local.x, local.y, zOffset});
    return p;
}

// Searches outwards from the position in both directions at once, so the first free candidate is
// also the nearest.
Vector2 WorldMapLocationPointer::SlideClearOf(Vector2 position, Vector2 halfSize, bool alongX,
                                              const std::vector<Rect>& plates, const std::vector<Vector2>& occupied,
                                              float threshold, float step) {
    const auto coversAPlate = [&](Vector2 at) {
        const Rect pointer = Rect::FromMinMax(at - halfSize, at + halfSize);
        return std::ranges::any_of(plates, [&pointer](const Rect& plate) { return pointer.Overlaps(plate); });
    };
    const auto nearAPointer = [&](Vector2 at) {
        return std::ranges::any_of(occupied, [&](const Vector2& other) {
            return std::abs(other.x - at.x) < threshold && std::abs(other.y - at.y) < threshold;
        });
    };
    // Closeness to another pointer alone does not start a search; only a covered plate does. A
    // step of 0 must return here, as the loop below would never advance.
    if (step <= 0 || !coversAPlate(position)) {
        return position;
    }
    const Vector2 axis = alongX ? Vector2(1, 0) : Vector2(0, 1);
    const auto along = [alongX](Vector2 at) { return alongX ? at.x : at.y; };
    // The reach of 1 is the full extent of the area, enough to get from one end to the other. At
    // equal distance the plus side is tried first: from 0.3 with step 0.005 come 0.305, then
    // 0.295.
    for (float shift = step; shift <= 2 * kAreaEdge; shift += step) {
        bool inside = false;
        for (const float direction : {1.0f, -1.0f}) {
            const Vector2 candidate = position + axis * (direction * shift);
            if (std::abs(along(candidate)) > kAreaEdge) {
                continue;
            }
            inside = true;
            if (!coversAPlate(candidate) && !nearAPointer(candidate)) {
                return candidate;
            }
        }
        // One side beyond the area is merely skipped; the search stops once both are.
        if (!inside) {
            break;
        }
    }
    return position;
}

Vector2 WorldMapLocationPointer::StandClearOf(const std::vector<Rect>& plates, const std::vector<Vector2>& occupied) {
    RectTransform* rect = locationPointer->GetComponent<RectTransform>();
    const Vector2 area = Size(locationPointerArea);
    if (rect == nullptr || area.x <= 0 || area.y <= 0) {
        return {};
    }
    // Undoes the multiplication by the area size in UpdatePosition, so the area must not have been
    // resized in between.
    const Vector2 placed = rect->AnchoredPosition() / area;
    // A hidden pointer covers nothing and is not moved, but its place is still answered.
    if (!locationPointer->IsActive()) {
        return placed;
    }
    // Along the top or the bottom edge, as pointers make room for one another; along a side for a pointer there. A
    // step's gap is kept, so that the rounding of pixels leaves no rim of the one over the other.
    const bool alongX = placedFor.top || placedFor.bottom;
    // A 120 by 120 pointer in a 1200 by 800 area has half sizes 0.05 and 0.075; with a step of
    // 0.005 added they become 0.055 and 0.08.
    const Vector2 halfSize = rect->Size() / area / 2.0f + Vector2(overlapAdjustStep);
    const Vector2 clear = SlideClearOf(placed, halfSize, alongX, plates, occupied, overlapThreshold, overlapAdjustStep);
    if (clear != placed) {
        rect->SetAnchoredPosition(clear * area);
    }
    return clear;
}

void WorldMapLocationPointer::OnPressed() {
    // After Close the map pointer is null, so a late tap does nothing.
    if (location == nullptr || worldMap == nullptr) {
        return;
    }
    const float zoom = type == WorldMapLocationPointerType::World ? 1.0f : 0.0f;
    worldMap->FocusLocation(worldMap->GetLocationMarker(location), zoom, goToAnimationDuration);
}

void WorldMapLocationPointer::SetVisible(bool visible) {
    // Sets the active state only when it differs, since UpdatePosition calls this at every
    // placing.
    if (locationPointer->IsActive() != visible) {
        locationPointer->SetActive(visible);
    }
}

bool WorldMapLocationPointer::IsVisible() const {
    return GetNode().IsActive();
}

int WorldMapLocationPointer::GetPositionPriority(int currentWorld) const {
    switch (type) {
        case WorldMapLocationPointerType::Player:
            return 0;
        case WorldMapLocationPointerType::LiveEvent:
            return 10;
        case WorldMapLocationPointerType::World:
            // Starts at 20, so worlds stay behind the player's 0 and the events' 10. From world 2,
            // a target in world 5 gets 23; worlds equally far on either side get the same value.
            return 20 + std::abs(currentWorld - (location != nullptr ? location->world : 0));
    }
    return 0;
}

}  // namespace grix
