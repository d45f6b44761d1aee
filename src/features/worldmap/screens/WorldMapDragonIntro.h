#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Animator;
}

/// The world-boss dragon of a new player's first return to the map: its intro flight and the node the camera follows.
class WorldMapDragon : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<engine::Animator> introAnimator;
    OptionalRef<engine::Animator> animator;
    OptionalRef<Node> dragonRoot;
};

/// The timing and the camera of the chest sequence that ends the dragon intro.
struct WorldMapSetup {
    /// Repeats the chest view instead of ending the sequence; for tuning only.
    bool testNextChestSequence = false;
    /// Seconds that the chest view holds before the chest spawns.
    float nextChestDelay = 1;
    /// Added to the camera height and subtracted from its depth for the chest view.
    float nextChestCameraOffsetZ = -20;
    /// The weight of the chest against the camera position for the chest view, 0 to 1.
    float nextChestCameraPositionBlend = 0.8f;
    float nextChestCameraMoveDelay = 1.5f;
    float nextChestCameraMoveDuration = 1;
    engine::Curve nextChestCameraMoveCurve = engine::Curve::EaseInOut();
    /// The camera move to the second location.
    float profileMoveDuration = 1.5f;
    engine::Curve profileMoveCameraCurve = engine::Curve::EaseInOut();

    void Describe(Archive& archive);
};

}  // namespace grix
