#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Camera;
}

namespace grix {

/// Moves the battle camera in eased flights between its resting pose and the poses that the battle focuses on. The
/// camera always sits on the line from its resting position towards what it looks at, and the scene's audio listener
/// goes with it. Blends run on real time, so the game speed does not change them.
class GameCameraMover {
public:
    /// A mover without a camera, which keeps its poses but moves nothing.
    GameCameraMover() = default;
    GameCameraMover(engine::Camera* camera, Curve moveEase, Curve switchTargetsMoveEase, Vector3 startPos,
                    Node* audioListener = nullptr);

    /// Starts a blend from the camera's current pose to the pose for `target`. No curve means `moveEase`.
    void Focus(Vector3 target, float zoomInDistance, const Curve* ease = nullptr);
    /// Jumps to the pose for `target` at once.
    void InstaFocus(Vector3 target, float zoomDistance);
    /// One blend step, unless there is no camera or the mover is disabled.
    void Update();

    void SetOffset(Vector3 newOffset) { offset = newOffset; }
    void SetRestingDistance(float distance) { restingDistance = distance; }
    void SetEnabled(bool enabled) { disabled = !enabled; }
    bool IsEnabled() const { return !disabled; }
    /// Null for a mover without a camera.
    engine::Camera* GetCamera() const { return camera.Get(); }

    Vector3 GetMoveTarget() const { return moveTarget; }
    Quaternion GetLookAtTarget() const { return lookAtTarget; }

    /// Added to every camera position that the mover writes: the camera shake's.
    Vector3 offset;
    /// Added to every target.
    Vector3 deviceSpecificTargetOffset;
    bool realTime = true;

private:
    void CalculateTargets();
    void ResetTargets();
    void MoveAudioListener();

    OptionalRef<engine::Camera> camera;
    Vector3 lookAt;
    float zoomInDistance = 100;
    Curve moveEase;
    Curve switchTargetsMoveEase;
    Vector3 previousLookAt;
    Vector3 neutralPosition;
    float currentTime = 0;
    float previousFrameRealTime = 0;
    Quaternion lookAtStart{1, 0, 0, 0};
    Quaternion lookAtTarget{1, 0, 0, 0};
    Vector3 moveStart;
    Vector3 moveTarget;
    bool switchTargets = false;
    /// The curve of the current blend; none means `moveEase`.
    const Curve* ease = nullptr;
    float restingDistance = 0;
    bool disabled = false;
    OptionalRef<Node> audioListener;
};

}  // namespace grix
