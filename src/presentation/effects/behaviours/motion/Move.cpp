/*
 * Draws an amount and a frequency for each axis once at start, then on each fixed step works out
 * the position afresh from the engine's clock.
 */
#include "presentation/effects/behaviours/motion/Move.h"

#include <cmath>

#include "base/Archive.h"
#include "engine/math/Random.h"

namespace grix {
namespace {

// Draws the axes independently, so the result lies anywhere in the box between the two corners.
Vector3 RandomBetween(const Vector3& low, const Vector3& high) {
    const float x = engine::Random::Range(low.x, high.x);
    const float y = engine::Random::Range(low.y, high.y);
    const float z = engine::Random::Range(low.z, high.z);
    return {x, y, z};
}

}  // namespace

void Move::Describe(Archive& archive) {
    GRIX_FIELDS(archive, amountMin, amountMax, frequencyMin, frequencyMax);
}

void Move::OnStart() {
    startPos = GetNode().LocalPosition();
    frequency = RandomBetween(frequencyMin, frequencyMax);
    amount = RandomBetween(amountMin, amountMax);
}

void Move::OnFixedStep() {
    const float t = engine::Time::Now();
    const Vector3 wave{std::sin(t * frequency.x), std::sin(t * frequency.y), std::sin(t * frequency.z)};
    // Built from the stored start and not from the current position, so errors do not add up, but
    // a local position set by other code is overwritten.
    GetNode().SetLocalPosition(startPos + wave * amount);
}

}  // namespace grix
