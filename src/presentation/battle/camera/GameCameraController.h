#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class GameCameraMover;
class GameEvents;
struct TweakValues;

/// The battle views' front to the camera mover: turns the intro, focus and final-hit requests into flights with the
/// battle's tuning. Lives as long as the battle's views.
class GameCameraController {
public:
    GameCameraController(GameCameraMover& cameraMover, GameEvents& gameEvents, const TweakValues& tweakValues);
    GameCameraController(const GameCameraController&) = delete;
    GameCameraController& operator=(const GameCameraController&) = delete;

    void Update();
    /// Starts zoomed in on the target, then eases out to the resting view.
    void Intro(Vector3 target, float zoomDistance, float restingDistance);
    /// At the origin when the node is missing.
    void FocusOnObject(const Node* target, float zoomDistance);
    void FocusOnPosition(Vector3 target, float zoomDistance);
    void FocusOnFinalHit(Vector3 target);
    void StopFocusingOnFinalHit();
    void ResetFocus();
    /// The views move the camera themselves until the blend stops.
    void BlendToCustomCamera();
    void StopBlendToCustomCamera();
    void Destroy();

private:
    GameEvents* gameEvents;
    const TweakValues& tweakValues;
    GameCameraMover& cameraMover;
};

}  // namespace grix
