/*
 * Flies its node from a start point to a target, bending sideways and upwards on the way. OnEnable
 * stops any flight and recentres the node, so Init has to come after it. Init draws the random
 * bend and rewinds three easers, which OnFrame advances together and blends into one position.
 */
#include "presentation/battle/units/UnitTrailEffect.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace grix {

float UnitTrailEffect::Easer::Length() const {
    return curve != nullptr && !curve->Keys().empty() ? curve->Keys().back().time : 0;
}

float UnitTrailEffect::Easer::Weight() const {
    if (curve == nullptr || curve->Keys().empty()) {
        return 1;
    }
    return std::clamp(curve->Evaluate(std::min(time, Length())), 0.0f, 1.0f);
}

void UnitTrailEffect::Describe(Archive& archive) {
    GRIX_FIELDS(archive, randomfactor, positionCurve, xOffsetCurve, xOffsetAmplitude, yOffsetCurve, yOffsetAmplitude,
                yOffsetEdgeDampingFactor);
}

void UnitTrailEffect::OnEnable() {
    running = false;
    GetNode().SetLocalPosition(Vector3(0));
}

void UnitTrailEffect::Init(Vector3 start, Node* to) {
    const float r1 = engine::Random::Range(1 - randomfactor, 1 + randomfactor);
    const float r2 = engine::Random::Range(1 - randomfactor, 1 + randomfactor);
    from = start;
    target = to;
    lastTarget = to != nullptr ? to->Position() : start;
    positionEaser = {.curve = &positionCurve, .time = 0};
    xEaser = {.curve = &xOffsetCurve, .time = 0};
    yEaser = {.curve = &yOffsetCurve, .time = 0};
    const float sign = start.x >= 0 ? 1.0f : -1.0f;
    // With r1 at 1 and an amplitude of 4, a start at x = 2 bends by 3 and one at x = -2 by -3.
    xEnd = r1 * sign * (xOffsetAmplitude - 0.5f * std::abs(start.x));
    // The divisor is at least 1, so a start near the centre gets the full height and never divides
    // by zero.
    yEnd = r2 * yOffsetAmplitude / std::max(std::abs(start.x) * yOffsetEdgeDampingFactor, 1.0f);
    running = true;
}

void UnitTrailEffect::OnFrame() {
    if (!running) {
        return;
    }
    const float delta = engine::Time::Delta();
    for (Easer* easer : {&positionEaser, &xEaser, &yEaser}) {
        easer->time = std::min(easer->time + delta, easer->Length());
    }
    // Without a target the trail keeps heading for the last position seen.
    if (target) {
        lastTarget = target->Position();
    }
    const Vector3 position = from + (lastTarget - from) * positionEaser.Weight();
    GetNode().SetPosition(position + Vector3(xEnd * xEaser.Weight(), yEnd * yEaser.Weight(), 0));
}

}  // namespace grix
