/*
 * Blends the camera's node between a start pose and a target pose. Focus and InstaFocus store what
 * to look at and let CalculateTargets turn it into moveTarget and lookAtTarget; Update then reads
 * an easing curve at currentTime and writes the node. Each Focus sets currentTime back to 0, which
 * begins a new flight. Without a camera the targets are still worked out, but no node is written.
 */
#include "presentation/battle/camera/GameCameraMover.h"

#include <algorithm>

#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace grix {

namespace {

/// Zero when the two points coincide.
Vector3 DirectionBetween(const Vector3& from, const Vector3& to) {
    const Vector3 difference = to - from;
    const float length = glm::length(difference);
    return length > 0.00001f ? difference / length : Vector3(0);
}

Quaternion LookingFromTo(const Vector3& from, const Vector3& to) {
    const Vector3 forward = to - from;
    // Points this close give no usable direction, so the result is the identity rotation.
    if (glm::length(forward) <= 0.00001f) {
        return Quaternion(1, 0, 0, 0);
    }
    return engine::LookRotation(forward, engine::kUp);
}

}  // namespace

GameCameraMover::GameCameraMover(engine::Camera* gameCamera, Curve move, Curve switchTargetsMove, Vector3 startPos,
                                 Node* listener)
    : camera(gameCamera),
      moveEase(std::move(move)),
      switchTargetsMoveEase(std::move(switchTargetsMove)),
      neutralPosition(startPos),
      previousFrameRealTime(engine::Time::UnscaledNow()),
      lookAtStart(LookingFromTo(startPos, Vector3(0))),
      moveStart(startPos),
      audioListener(listener) {
    ResetTargets();
}

void GameCameraMover::CalculateTargets() {
    const Vector3 target = lookAt + deviceSpecificTargetOffset;
    const Vector3 direction = DirectionBetween(neutralPosition, target);
    // With the resting position at (0, 0, -10), a target at the origin, a zoom of 3 and a resting
    // distance of 1, the camera goes 4 units along the line, to (0, 0, -6).
    moveTarget = neutralPosition + direction * (zoomInDistance + restingDistance);
    lookAtTarget = LookingFromTo(moveTarget, target);
}

void GameCameraMover::ResetTargets() {
    moveTarget = neutralPosition;
    lookAtTarget = LookingFromTo(neutralPosition, deviceSpecificTargetOffset);
}

void GameCameraMover::Focus(Vector3 target, float zoom, const Curve* blendEase) {
    ease = blendEase;
    lookAt = target;
    zoomInDistance = zoom;
    currentTime = 0;
    if (camera) {
        // The start is the node's present pose, not the old target, so the next flight can cut a
        // running one short.
        lookAtStart = camera->GetNode().Rotation();
        moveStart = camera->GetNode().Position();
    }
    CalculateTargets();
    previousLookAt = lookAt;
}

void GameCameraMover::InstaFocus(Vector3 target, float zoomDistance) {
    switchTargets = false;
    lookAt = target;
    previousLookAt = target;
    // Far past the end of every curve, so that the blend reads its end.
    currentTime = 500;
    zoomInDistance = zoomDistance;
    CalculateTargets();
    if (camera) {
        camera->GetNode().SetRotation(lookAtTarget);
        camera->GetNode().SetPosition(moveTarget + offset);
    }
    MoveAudioListener();
}

void GameCameraMover::Update() {
    if (!camera || disabled) {
        return;
    }
    const Curve& curve = ease != nullptr ? *ease : moveEase;
    Node& node = camera->GetNode();
    node.SetRotation(engine::Lerp(lookAtStart, lookAtTarget, curve.Evaluate(currentTime)));
    const Curve& positionCurve = switchTargets ? switchTargetsMoveEase : curve;
    // The clamp keeps a curve that overshoots, say to 1.2, from carrying the camera past
    // moveTarget.
    const float progress = std::clamp(positionCurve.Evaluate(currentTime), 0.0f, 1.0f);
    node.SetPosition(offset + moveStart + (moveTarget - moveStart) * progress);

    const float now = engine::Time::UnscaledNow();
    // Time moves on after the pose is written, so the first step after Focus reads the curve at 0.
    currentTime += realTime ? now - previousFrameRealTime : engine::Time::Delta();
    // Stored in both modes, so that switching realTime on does not add the time that passed
    // before.
    previousFrameRealTime = now;
    MoveAudioListener();
}

void GameCameraMover::MoveAudioListener() {
    if (audioListener && camera) {
        audioListener->SetPosition(camera->GetNode().Position());
    }
}

}  // namespace grix
