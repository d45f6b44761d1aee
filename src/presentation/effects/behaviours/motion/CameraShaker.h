#pragma once

namespace grix {

class GameCameraMover;

/// The battle's camera shake: shakes the camera mover's offset for a while and fades out over the last moments.
/// Owned by the battle's views, which forward shake requests and advance it every frame.
class CameraShaker {
public:
    /// While set, requests are ignored; a running shake still finishes.
    static inline bool disabled = false;

    explicit CameraShaker(GameCameraMover& cameraMover) : cameraMover(cameraMover) {}

    /// A longer request extends the shake; the latest strength holds whatever its duration.
    void Shake(float duration, float shakeStrength);
    void Update();

    float TimeLeft() const { return shake; }
    float Amount() const { return shakeAmount; }

private:
    static constexpr float kStrengthToAmount = 0.4f;
    /// The amplitude fades over the last fifth of a second.
    static constexpr float kFadeRate = 5;

    GameCameraMover& cameraMover;
    float shake = 0;
    float shakeAmount = 0;
};

}  // namespace grix
