#pragma once

#include "base/Enum.h"

namespace grix::engine {

// clang-format off
/// The shape of a motion. Punch swings out towards the end value and settles back at the start.
GRIX_ENUM(Ease,
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    Punch,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut);
// clang-format on

/// The progress of the motion at `t` in 0..1. Elastic, Punch and Back leave 0..1 on the way.
float Evaluate(Ease ease, float t);

}  // namespace grix::engine

namespace grix {
using engine::Ease;
}
