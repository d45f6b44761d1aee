/*
 * Makes its random choices once at start, and each frame after that only turns the node by the
 * chosen speed.
 */
#include "presentation/effects/behaviours/motion/RotationScript.h"

#include "base/Archive.h"
#include "engine/math/Random.h"

namespace grix {
namespace {

constexpr int kTiltMin = -40;
constexpr int kTiltMax = 40;
constexpr int kFullTurn = 360;

}  // namespace

void RotationScript::Describe(Archive& archive) {
    GRIX_FIELDS(archive, speedMin, speedMax, scaleMin, scaleMax);
}

void RotationScript::OnStart() {
    Node& node = GetNode();
    speed = engine::Random::Range(speedMin, speedMax);
    scale = engine::Random::Range(scaleMin, scaleMax);
    node.SetLocalScale(scale);
    if (engine::Random::Range(-1, 1) == 0) {
        speed = -speed;
        // The negative z scale mirrors the shape; the size stays the same.
        node.SetLocalScale({scale, scale, -scale});
    }
    const int tilt = engine::Random::Range(kTiltMin, kTiltMax);
    // Tilt comes before turn: rotations do not commute, so swapping them would give different
    // poses.
    node.Rotate({0, 0, static_cast<float>(tilt)});
    const int turn = engine::Random::Range(0, kFullTurn);
    node.Rotate({0, -static_cast<float>(turn), 0});
}

void RotationScript::OnFrame() {
    // Scaled by frame time: at speed 300 a frame of 0.02 seconds turns the node 6 degrees.
    GetNode().Rotate({0, -speed * engine::Time::Delta(), 0});
}

}  // namespace grix
