#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/animation/AnimatedProperty.h"

namespace grix::engine {

class AnimationClip;

/// Mixes clips into the properties below one node. A frame is any number of Blend calls and then Apply.
///
/// A property's value at rest is the one it had when clips began to drive it. Only changes are written, so a finished
/// clip costs no layout and does not fight the code.
class Pose {
public:
    /// What becomes of a property that no clip drives any more.
    enum class Leftover { ReturnToRest, Keep };

    /// Lays a clip, at that time in it, over what was blended before. While `previous` is given, the two are faded.
    void Blend(Node& root, const AnimationClip* clip, float time, float weight = 1,
               const AnimationClip* previous = nullptr, float previousTime = 0);
    void Apply(Leftover leftover);

    /// Makes the next Apply write every value, since the code may have changed the properties meanwhile.
    void Refresh();

    /// Forgets the nodes that were found, after the tree below the root has been replaced.
    void Unbind();

private:
    struct Channel {
        std::optional<AnimatedProperty> property;
        std::optional<Vector4> rest;
        std::optional<Vector4> written;
        /// This frame's value so far, and the two sides of the fade that is being laid over it.
        std::optional<Vector4> value;
        std::optional<Vector4> fadeFrom;
        std::optional<Vector4> fadeTo;
    };

    void Sample(Node& root, const AnimationClip* clip, float time, std::optional<Vector4> Channel::* side);
    const std::vector<Channel*>& ChannelsOf(Node& root, const AnimationClip& clip);

    OrderedMap<std::string, Channel> channels;
    OrderedMap<const AnimationClip*, std::vector<Channel*>> channelsByTrack;
};

}  // namespace grix::engine
