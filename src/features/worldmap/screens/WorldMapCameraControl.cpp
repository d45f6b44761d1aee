#include <algorithm>
#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/events/UiEvents.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/worldmap/logic/WorldMapCamera.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progression/Globals.h"
#include "settings/Settings.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ZTInput.h"

namespace grix {

namespace {

// Squared speeds below this are no flick.
constexpr float kStillSquared = 1e-10f;
// The share of the velocity that moves the camera each second.
constexpr float kVelocityToMove = 0.05f;
constexpr float kBounceDamping = 0.8f;
// A finger left over from a pinch drags only once it has moved this far.
constexpr float kDeadZonePixels = 100;
// Two fingers closer than this do not pinch.
constexpr float kMinPinchPixels = 100;
constexpr float kDefaultDpi = 500;
// A tween's field of view widens by this much while the camera travels.
constexpr float kTweenFovFactor = 1.2f;
constexpr float kTweenMoveStart = 0.125f;
// The map camera counts as on screen while its viewport starts within this range.
constexpr float kViewportOnScreenMin = -0.9f;
constexpr float kViewportOnScreenMax = 0.9f;

}  // namespace

// Camera model

WorldMapCameraView WorldMap::GetCameraView() const {
    const engine::Camera& camera = *worldCamera;
    WorldMapCameraView view;
    view.fieldOfView = camera.fieldOfView;
    view.aspect = camera.Aspect();
    const std::array<engine::Plane, 6> planes = camera.FrustumPlanes();
    const engine::Plane& bottom = planes[2];
    const engine::Plane& top = planes[3];
    view.kb = bottom.normal.z != 0 ? bottom.normal.y / bottom.normal.z : 0;
    view.kt = top.normal.z != 0 ? top.normal.y / top.normal.z : 0;
    view.area = GetMapArea();
    view.zoomInY = zoomInY;
    view.zoomOutY = zoomOutY;
    return view;
}

Rect WorldMap::GetMapArea() const {
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    return isOnEliteMap && !cheat ? mapAreaElite : mapArea;
}

Vector3 WorldMap::GetClampedCameraPosition() const {
    return GetClampedCameraPosition(worldCamera->GetNode().Position());
}

Vector3 WorldMap::GetClampedCameraPosition(const Vector3& point) const {
    return WorldMapCamera::Clamp(GetCameraView(), point);
}

void WorldMap::ClampCamera() {
    if (lockScroll) {
        worldCamera->GetNode().SetPosition(GetClampedCameraPosition());
    }
}

float WorldMap::GetPositionYForZoomLevel(float zoom) const {
    return WorldMapCamera::GetPositionYForZoomLevel(GetCameraView(), zoom);
}

void WorldMap::SetZoom(float zoom) {
    Node& camera = worldCamera->GetNode();
    Vector3 position = camera.Position();
    position.y = GetPositionYForZoomLevel(zoom);
    camera.SetPosition(position);
}

void WorldMap::SetPosition(const Vector3& point) {
    worldCamera->GetNode().SetPosition(point);
    ClampCamera();
    scrollVelocity = Vector2(0);
}

void WorldMap::FocusLocation(const Vector3& markerPosition, float zoom, float duration) {
    const Vector3 forward = worldCamera->GetNode().Forward();
    if (duration > 0) {
        const float height = GetPositionYForZoomLevel(zoom);
        SetPositionWithTween(WorldMapCamera::CenterOn(markerPosition, height, forward), duration);
        return;
    }
    SetZoom(zoom);
    const float height = worldCamera->GetNode().Position().y;
    SetPosition(WorldMapCamera::CenterOn(markerPosition, height, forward));
}

Rect WorldMap::GetClearViewArea() const {
    // Without the shell, a marker closer to the edge than this share of the view is only half in view.
    constexpr float kEdgeShare = 0.1f;
    // With the shell open, its bars and header cover the screen's edges, the top deepest.
    const WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr;
    const Rect clear = shell != nullptr ? shell->GetClearViewArea() : Rect{};
    return clear.IsEmpty() ? Rect::FromMinMax(Vector2(kEdgeShare), Vector2(1 - kEdgeShare)) : clear;
}

Rect WorldMap::GetPointedStepArea(const Rect& clear) const {
    // The marker's creatures stand above its middle and its name below it: its middle keeps this share of the view
    // from the clear area's edges, so that all of it shows.
    constexpr Vector2 kMarkerMargin{0.1f, 0.1f};
    // The next battle's lesson points down at the marker with a hand that reaches this far above its middle, in units
    // of the menus' canvas: the marker stands that much lower, so that the hand stays clear of the world's header.
    constexpr float kLessonHandReach = 200;
    Vector2 below = kMarkerMargin;
    Vector2 above = kMarkerMargin;
    const Node* canvas = menuSystems != nullptr ? menuSystems->menuCanvas.safeCanvas.Get() : nullptr;
    if (canvas != nullptr && canvas->FindRect() != nullptr && canvas->GetRect().Height() > 0) {
        above.y = std::max(above.y, kLessonHandReach / canvas->GetRect().Height());
    }
    // A clear area too small for both margins keeps them in proportion, the marker then in its middle.
    const float vertical = below.y + above.y;
    if (vertical > clear.height) {
        below.y *= clear.height / vertical;
        above.y *= clear.height / vertical;
    }
    below.x = above.x = std::min(kMarkerMargin.x, clear.width / 2);
    return Rect::FromMinMax(clear.Min() + below, clear.Max() - above);
}

bool WorldMap::BringIntoView(const LocationMarkerHolder* holder) {
    // A marker moved inside stands this share of the view within the edge it came over.
    constexpr float kInsideShare = 0.02f;
    if (holder == nullptr || !holder->locationMarker || !worldCamera) {
        return false;
    }
    // The marker must stand in the part of the view that the shell leaves clear, with room for the lesson's hand.
    const Rect clear = GetClearViewArea();
    const Rect inside = GetPointedStepArea(clear);
    const Vector3 marker = holder->locationMarker->GetNode().Position();
    const auto inView = [&] {
        const Vector3 viewport = worldCamera->WorldToViewportPoint(marker);
        return viewport.z > 0 && inside.Contains(Vector2(viewport));
    };
    if (inView()) {
        return false;
    }
    Node& camera = worldCamera->GetNode();
    currentMoveTween.Stop();
    // A marker on the screen is moved just inside, so that what the player looked at, such as the step the player
    // stands on, stays in view; one off the screen comes to the middle.
    const Vector3 viewport = worldCamera->WorldToViewportPoint(marker);
    if (viewport.z > 0 && Rect::FromMinMax(Vector2(0), Vector2(1)).Contains(Vector2(viewport))) {
        SlideMarkerTo(marker, glm::clamp(Vector2(viewport), inside.Min() + kInsideShare, inside.Max() - kInsideShare));
    }
    if (!inView()) {
        SetPosition(WorldMapCamera::CenterOn(marker, camera.Position().y, camera.Forward()));
    }
    SlideToShowNamesWhole(clear, inView);
    return true;
}

void WorldMap::SlideMarkerTo(const Vector3& marker, const Vector2& viewport) {
    const engine::Ray ray = worldCamera->ViewportPointToRay(viewport);
    if (ray.direction.y == 0) {
        return;
    }
    // The point of the marker's height that shows there: the camera moves by what lies between it and the marker.
    const Vector3 shown = ray.PointAt((marker.y - ray.origin.y) / ray.direction.y);
    SetPosition(worldCamera->GetNode().Position() + Vector3(marker.x - shown.x, 0, marker.z - shown.z));
}

void WorldMap::SetPositionWithTween(const Vector3& target, float duration) {
    const Vector3 clamped = GetClampedCameraPosition(target);
    currentMoveTween.Stop();
    engine::Camera& camera = *worldCamera;
    Node& node = camera.GetNode();
    const float fovWide = kTweenFovFactor * defaultCameraFov;
    const float fovSeconds = duration / 3;
    const auto setFov = [&camera](float fov) { camera.fieldOfView = fov; };
    currentMoveTween =
        Tweens::Group()
            .Insert(0, Tweens::Value(camera, camera.fieldOfView, fovWide, fovSeconds, setFov))
            .Insert(kTweenMoveStart * duration,
                    Tweens::Position(node, clamped, duration - 2 * kTweenMoveStart * duration))
            .Insert(duration - fovSeconds, Tweens::Value(camera, fovWide, defaultCameraFov, fovSeconds, setFov))
            .OnComplete(Bind(this, [this, clamped] {
                SetPosition(clamped);
                currentMoveTween = {};
            }));
}

void WorldMap::FocusThing(const Vector3& point, float offsetY) {
    const Node& camera = worldCamera->GetNode();
    const Vector3 forward = camera.Forward();
    const float height = camera.Position().y;
    const float z = forward.y != 0 ? point.z + (height - offsetY) / forward.y * forward.z : point.z;
    SetPosition(Vector3(point.x, offsetY + 130, z));
}

void WorldMap::FocusThing2(const Vector3& point, float zoom) {
    SetZoom(zoom);
    const Node& camera = worldCamera->GetNode();
    SetPosition(WorldMapCamera::CenterOn(point, camera.Position().y, camera.Forward()));
}

void WorldMap::ResetZoom() {
    Node& camera = worldCamera->GetNode();
    Vector3 position = camera.LocalPosition();
    position.y = defaultCameraZoom;
    camera.SetLocalPosition(position);
}

// Gestures

void WorldMap::SlideCamera() {
    if (glm::dot(scrollVelocity, scrollVelocity) < kStillSquared || ZTInput::touchCount > 0) {
        return;
    }
    const float delta = engine::Time::Delta();
    scrollVelocity = WorldMapCamera::SlowDown(scrollVelocity, delta, inertiaDuration);
    Node& camera = worldCamera->GetNode();
    Vector3 position = camera.Position() + Vector3(scrollVelocity.x, 0, scrollVelocity.y) * kVelocityToMove * delta;

    // A flick carries the camera no further out than a drag may take it; the bounce brings it back from there.
    const Vector3 kept = KeepWithinOvershoot(position);
    if (kept.x != position.x) {
        scrollVelocity.x = 0;
    }
    if (kept.z != position.z) {
        scrollVelocity.y = 0;
    }
    camera.SetPosition(kept);
    if (glm::length(scrollVelocity) < WorldMapCamera::kFlickStopSpeed) {
        scrollVelocity = Vector2(0);
    }
}

Vector3 WorldMap::KeepWithinOvershoot(Vector3 position) const {
    if (!lockScroll) {
        return position;
    }
    const WorldMapCameraView view = GetCameraView();
    const WorldMapCameraRange x = WorldMapCamera::AllowedX(view, position.y);
    const WorldMapCameraRange z = WorldMapCamera::AllowedZ(view, position.y);
    if (!x.IsEmpty()) {
        position.x = std::clamp(position.x, x.min - maxOutsideBoundsX, x.max + maxOutsideBoundsX);
    }
    if (!z.IsEmpty()) {
        position.z = std::clamp(position.z, z.min - maxOutsideBoundsZ, z.max + maxOutsideBoundsZ);
    }
    return position;
}

bool WorldMap::IsInputBlockingMenuVisible() const {
    return menuSystems != nullptr && menuSystems->modalManager.IsModalVisible(nullptr);
}

bool WorldMap::IsGestureBlocked() const {
    if (FollowingDragon() || menuSystems == nullptr) {
        return FollowingDragon();
    }
    PreGameMenu* preGame = menuSystems->GetPreGameMenu(false);
    PurchasePopup* purchasePopup = menuSystems->GetPurchasePopup(false);
    return (preGame != nullptr && preGame->IsOpen()) || (purchasePopup != nullptr && purchasePopup->IsOpen());
}

void WorldMap::ProcessMouseInput() {
    if (ZTInput::touchCount == 0) {
        moveDeadZone = false;
    } else if (ZTInput::touchCount == 1) {
        if (ZTInput::oldTouchCount == 2) {
            moveDeadZone = true;
            moveDeadZonePosition = ZTInput::touches[0].position;
        }
        if (moveDeadZone && glm::distance(ZTInput::touches[0].position, moveDeadZonePosition) > kDeadZonePixels) {
            moveDeadZone = false;
        }
    }
    if (IsGestureBlocked()) {
        return;
    }
    for (int i = 0; i < ZTInput::touchCount; ++i) {
        ReactToTouch(ZTInput::touches[i]);
    }
    if (!IsInputBlockingMenuVisible()) {
        PinchToZoom();
    }
}

void WorldMap::ReactToTouch(const ZTTouch& touch) {
    if (ZTInput::touchCount != 1 || ZTInput::oldTouchCount > 1) {
        return;
    }
    const bool blocking = IsInputBlockingMenuVisible();
    if (IsPointerOverUIObject(touch.position)) {
        return;
    }
    const float now = engine::Time::Now();
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            touchDownSceneNode = nullptr;
            hasTouchDownSceneNode = false;
            touchTravel = 0;
            if (!blocking && now - timeTouchPhaseEnded < doubleTapSpeed) {
                zoomInOut = worldCamera->GetNode().Position().y < zoomOutY ? -1 : 1;
                zoomInPosition = touch.position;
            } else {
                Node* node = RayCastButtons(touch.position);
                touchDownSceneNode = node;
                hasTouchDownSceneNode = node != nullptr;
                OnMouseDown(node);
            }
            scrollVelocity = Vector2(0);
            break;
        }
        case engine::TouchPhase::Moved: {
            touchTravel = std::max(touchTravel, glm::distance(touch.position, touch.startPosition));
            const WorldFtueTutorialManager* director = GetTutorialDirector();
            const bool pointing =
                director != nullptr &&
                director->GetTutorialState() == WorldFtueTutorialManager::TutorialState::ShowingNextLocationTutorial;
            if (blocking || moveDeadZone || pointing) {
                break;
            }
            const float delta = engine::Time::Delta();
            const Node& camera = worldCamera->GetNode();
            const Vector3 position = camera.Position();
            const float height = position.y;
            const float screenHeight = static_cast<float>(std::max(1, engine::Screen::Height()));
            const WorldMapCameraView view = GetCameraView();
            const float ox = WorldMapCamera::AllowedX(view, height).Overshoot(position.x);
            const float oz = WorldMapCamera::AllowedZ(view, height).Overshoot(position.z);
            const float rx = WorldMapCamera::DragFactor(ox, maxOutsideBoundsX);
            const float rz = WorldMapCamera::DragFactor(oz, maxOutsideBoundsZ);
            const Vector3 move(moveSensitivityX * height * (-touch.delta.x) / screenHeight * rx, 0,
                               moveSensitivityY * height * (-touch.delta.y) / screenHeight * rz);
            worldCamera->GetNode().SetPosition(KeepWithinOvershoot(position + move));
            if (delta > 0) {
                scrollVelocity = Vector2(-touch.delta.x / delta, -touch.delta.y / delta);
            }
            break;
        }
        case engine::TouchPhase::Ended: {
            timeTouchPhaseEnded = now;
            touchTravel = std::max(touchTravel, glm::distance(touch.position, touch.startPosition));
            // The farthest the finger went counts, so that a drag that returns to where it began is no tap.
            if (touchTravel / kDefaultDpi >= tapDistance) {
                break;
            }
            Node* node = RayCastButtons(touch.position);
            const bool sameNode = hasTouchDownSceneNode ? node == touchDownSceneNode.Get() : node == nullptr;
            if (sameNode) {
                OnMouseUp(node);
            }
            break;
        }
        default:
            break;
    }
}

void WorldMap::PinchToZoom() {
    Vector2 target = engine::Input::MousePosition();
    float delta = scrollZoomSpeed * -engine::Input::MouseScrollDelta().y;
    bool pinching = false;
    const float screenHeight = static_cast<float>(std::max(1, engine::Screen::Height()));
    if (ZTInput::touchCount == 2 && ZTInput::oldTouchCount == 2) {
        const ZTTouch& first = ZTInput::touches[0];
        const ZTTouch& second = ZTInput::touches[1];
        const float d1 = glm::distance(first.position, second.position);
        if (d1 > kMinPinchPixels) {
            const float d0 = glm::distance(first.position - first.delta, second.position - second.delta);
            if (d0 > kMinPinchPixels) {
                pinching = true;
                target = (first.position + second.position) / 2.0f;
                delta = (d0 - d1) * (pinchZoomSpeed / screenHeight);
            }
        }
    }
    if (zoomInOut != 0) {
        target = zoomInPosition;
        delta = engine::Time::Delta() * -zoomInSpeed * static_cast<float>(zoomInOut);
    }
    WorldMapCameraView view = GetCameraView();
    const float maxY = WorldMapCamera::MaxHeight(view);
    Zoom(target, delta, zoomInY, maxY);
    Node& camera = worldCamera->GetNode();
    Vector3 position = camera.Position();
    if (position.y <= zoomInY || position.y >= maxY) {
        zoomInOut = 0;
    }

    const float height = position.y;
    const WorldMapCameraRange x = WorldMapCamera::AllowedX(view, height);
    float ox = 0;
    if (!x.IsEmpty()) {
        ox = x.Overshoot(position.x);
        if (ox != 0) {
            scrollVelocity.x = (scrollVelocity.x - ox * bounceAmplitude) * kBounceDamping;
        }
    } else {
        position.x = x.center;
    }
    const float oz = WorldMapCamera::AllowedZ(view, height).Overshoot(position.z);
    if (oz != 0) {
        scrollVelocity.y = (scrollVelocity.y - oz * bounceAmplitude) * kBounceDamping;
    }
    const float highest = std::max(zoomInY, maxY);
    float newHeight = std::clamp(height, zoomInY, highest);
    if (pinching) {
        position.x -= ox;
        // A camera short of the near edge overshoots below the range: taking that off would lift it above the
        // highest height, from where it sees past the map, so the height stays within its range.
        newHeight = std::clamp(newHeight - oz, zoomInY, highest);
    }
    if (lockScroll) {
        camera.SetPosition(Vector3(position.x, newHeight, position.z));
    }
}

void WorldMap::Zoom(const Vector2& screenTarget, float delta, float minY, float maxY) {
    engine::Camera& camera = *worldCamera;
    if (delta == 0 || camera.viewport.x < kViewportOnScreenMin || camera.viewport.x >= kViewportOnScreenMax) {
        return;
    }
    Vector3 step = camera.ScreenPointToRay(screenTarget).direction * -delta;
    Node& node = camera.GetNode();
    const float y = node.Position().y;
    if (step.y < 0 && y + step.y < minY) {
        step *= step.y != 0 ? (minY - y) / step.y : 0;
    } else if (step.y > 0 && y + step.y > maxY) {
        step *= (maxY - y) / step.y;
    }
    node.SetPosition(node.Position() + step);
}

bool WorldMap::IsPointerOverUIObject(const Vector2& position) const {
    return engine::UiEvents::IsOverUi(position);
}

Node* WorldMap::RayCastButtons(const Vector2& position) const {
    const engine::Ray ray = worldCamera->ScreenPointToRay(position);
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, raycastDepth, raycastableLayers);
    if (!hit || !hit->collider) {
        return nullptr;
    }
    return &hit->collider->GetNode();
}

}  // namespace grix
