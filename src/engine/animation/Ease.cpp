/*
 * Maps linear progress to eased progress. Each family stores just its In curve, and Evaluate
 * derives the Out and InOut shapes from it by mirroring and halving. The table of families
 * therefore has to follow the order of the enum, with Linear and Punch handled apart.
 */
#include "engine/animation/Ease.h"

#include <cmath>
#include <numbers>

namespace grix::engine {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

float BounceIn(float t) {
    // Four arcs of a ball that keeps a quarter of its height each time; `rise` is measured from the far end.
    constexpr float kGravity = 7.5625f;
    // Its square is kGravity, so a distance d in `rise` from an apex takes d * d off the depth. At
    // t = 0.5, `rise` is 1.375, which is 0.125 from the second apex: 0.25 - 0.0156 gives about
    // 0.234.
    constexpr float kArcUnit = 2.75f;
    constexpr struct {
        float end;
        float apexTime;
        float apexDepth;
    } kArcs[] = {{1, 0, 1}, {2, 1.5f, 0.25f}, {2.5f, 2.25f, 0.0625f}, {3, 2.625f, 0.015625f}};

    const float rise = (1 - t) * kArcUnit;
    for (const auto& arc : kArcs) {
        if (rise < arc.end) {
            const float fromApex = (rise - arc.apexTime) / kArcUnit;
            return arc.apexDepth - kGravity * fromApex * fromApex;
        }
    }
    return 0;
}

using EaseIn = float (*)(float);

/// One function for each In, Out and InOut triple of Ease, in its order.
constexpr EaseIn kEaseFamilies[] = {
    [](float t) { return 1 - std::cos(t * kHalfTurn / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kHalfTurn / 0.3f); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    BounceIn,
};

// Three half turns of a sine, so it swings out, back past the start and out again while it fades.
// The division brings the first peak to about 1.
float PunchProgress(float t) {
    constexpr float kSwings = 3;
    constexpr float kDamping = 4;
    constexpr float kFirstPeak = 0.4796f;
    return std::sin(t * kSwings * kHalfTurn) * std::exp(-kDamping * t) * (1 - t) / kFirstPeak;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Pins both ends, which some curves miss: the Expo curve gives 2^-10 at zero, not 0.
    if (t <= 0 || t >= 1) {
        return t >= 1 && ease != Ease::Punch ? 1 : 0;
    }
    if (ease == Ease::Punch) {
        return PunchProgress(t);
    }
    if (ease == Ease::Linear || !IsDefined(ease)) {
        return t;
    }

    // Punch sits between the triples, so those after it move down by one. BackOut becomes 25:
    // family 8, shape 1.
    const int index = ToInt(ease) - ToInt(Ease::SineIn) - (ease > Ease::Punch ? 1 : 0);
    const EaseIn easeIn = kEaseFamilies[index / 3];
    switch (index % 3) {
        case 0:
            return easeIn(t);
        case 1:
            return 1 - easeIn(1 - t);
        default:
            // QuadInOut gives 0.125 at t = 0.25 and 0.875 at t = 0.75.
            return t < 0.5f ? easeIn(2 * t) / 2 : 1 - easeIn(2 - 2 * t) / 2;
    }
}

}  // namespace grix::engine
