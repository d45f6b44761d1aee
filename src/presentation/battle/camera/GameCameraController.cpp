/*
 * Translates battle camera requests into calls on the mover, which holds the camera's state and is
 * advanced once per Update. A focus on the origin with a zoom distance of 0 serves as the way back
 * to the resting view. Mover and tweak values are held by reference and must outlive the
 * controller.
 */
#include "presentation/battle/camera/GameCameraController.h"

#include "battle/definitions/TweakValues.h"
#include "engine/scene/Node.h"
#include "presentation/battle/camera/GameCameraMover.h"

namespace grix {

GameCameraController::GameCameraController(GameCameraMover& mover, GameEvents& events, const TweakValues& tweaks)
    : gameEvents(&events), tweakValues(tweaks), cameraMover(mover) {}

void GameCameraController::Update() {
    cameraMover.Update();
}

void GameCameraController::Intro(Vector3 target, float zoomDistance, float restingDistance) {
    cameraMover.SetRestingDistance(restingDistance);
    // The jump comes before the eased flight, so that the flight begins at the target.
    cameraMover.InstaFocus(target, zoomDistance);
    cameraMover.Focus(Vector3(0), 0, &tweakValues.introEase);
}

void GameCameraController::FocusOnObject(const Node* target, float zoomDistance) {
    cameraMover.Focus(target != nullptr ? target->Position() : Vector3(0), zoomDistance);
}

void GameCameraController::FocusOnPosition(Vector3 target, float zoomDistance) {
    cameraMover.Focus(target, zoomDistance);
}

void GameCameraController::FocusOnFinalHit(Vector3 target) {
    // The second fraction scales depth: the board lies in the ground plane.
    const Vector3 focus(target.x * tweakValues.finalHitLookAtFractionX, target.y,
                        target.z * tweakValues.finalHitLookAtFractionY);
    cameraMover.Focus(focus, tweakValues.finalHitZoomInDistance, &tweakValues.finalHitZoomInEase);
}

void GameCameraController::StopFocusingOnFinalHit() {
    cameraMover.Focus(Vector3(0), 0, &tweakValues.finalHitZoomOutEase);
}

void GameCameraController::ResetFocus() {
    cameraMover.Focus(Vector3(0), 0);
}

// A plain switch without a count, so one call to StopBlendToCustomCamera turns the mover on again
// however often this was called.
void GameCameraController::BlendToCustomCamera() {
    cameraMover.SetEnabled(false);
}

void GameCameraController::StopBlendToCustomCamera() {
    cameraMover.SetEnabled(true);
}

void GameCameraController::Destroy() {
    // The controller follows no battle event of its own; it forgets the bus so that nothing reaches it later.
    gameEvents = nullptr;
}

}  // namespace grix
