#pragma once

#include <vector>

#include "base/Enum.h"
#include "engine/animation/Tween.h"
#include "engine/math/Vector.h"

namespace grix {

/// The properties of a node that a tween configuration can move.
GRIX_ENUM(TweenProperty, LocalScale, Position, Rotation);

/// One property to move: where to, and whether that is an offset from where the tween begins.
struct PropertyTween {
    TweenProperty property = TweenProperty::LocalScale;
    Vector3 end{};
    bool relative = false;
};

/// A tween described before it is made: an ease and the properties that move side by side.
struct TweenConfig {
    Ease ease = Ease::Linear;
    std::vector<PropertyTween> properties;

    TweenConfig& Add(TweenProperty property, const Vector3& end, bool relative);
    /// Moves the node's properties over that many seconds, all of them at once.
    Tween Make(engine::Node& node, float seconds) const;
};

/// Replace the end value of one kind of property in a configuration: every tween of that kind goes, and one to the
/// given end value takes its place. Each returns the configuration, for chaining.
namespace BrastovelTweenExtensions {

TweenConfig& changeScaleTo(TweenConfig& config, const Vector3& end, bool relative);
TweenConfig& changePositionTo(TweenConfig& config, const Vector3& end, bool relative);
TweenConfig& changeRotationTo(TweenConfig& config, const Vector3& end, bool relative);

}  // namespace BrastovelTweenExtensions
}  // namespace grix
