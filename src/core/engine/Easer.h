#pragma once

#include <type_traits>

#include "engine/math/Curve.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace grix {

/// Moves a value towards a target along a designed curve, as game time passes. The curve's values are clamped to 0..1.
template <class Value, class Target = Value>
class Easer {
public:
    explicit Easer(Curve easing) : curve(std::move(easing)), endTime(curve.EndTime()) {}

    void Start(const Value& start, const Target& target) {
        time = 0;
        from = start;
        to = target;
        current = start;
    }

    /// Once per frame.
    const Value& Update() {
        if (time < endTime) {
            time += engine::Time::Delta();
            current = Lerp(from, TargetValue(), curve.Evaluate(time));
        }
        return current;
    }

    const Value& GetCurrent() const { return current; }

private:
    Value TargetValue() const {
        if constexpr (std::is_same_v<Value, Target>) {
            return to;
        } else {
            return to ? to->Position() : current;
        }
    }

    float time = 0;
    Value from{};
    Target to{};
    Value current{};
    Curve curve;
    float endTime;
};

using FloatEaser = Easer<float>;
using QuaternionEaser = Easer<Quaternion>;
/// Follows a node as it moves.
using Vector3Easer = Easer<Vector3, Ref<Node>>;

}  // namespace grix
