#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"

namespace grix::engine {

struct AnimationTrack;

/// The property that a track names, found below one node and seen as four numbers. Once its node or component is
/// destroyed it reads zero and takes no value.
struct AnimatedProperty {
    std::function<Vector4()> get;
    std::function<void(const Vector4&)> set;

    /// Nothing when there is no such property, with an error unless the track is optional.
    static std::optional<AnimatedProperty> Find(Node& root, const AnimationTrack& track);
};

}  // namespace grix::engine
