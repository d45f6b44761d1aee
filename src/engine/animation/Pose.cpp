/*
 * Collects the values that clips give to a node's properties and writes them in one go. Blend may
 * run several times, each on top of the last, before Apply writes the outcome. Channels are keyed
 * by node and field, so clips that drive the same property share one. They are bound at a clip's
 * first use and stay so until Unbind.
 */
#include "engine/animation/Pose.h"

#include <utility>

#include "engine/animation/AnimationClip.h"

namespace grix::engine {

void Pose::Blend(Node& root, const AnimationClip* clip, float time, float weight, const AnimationClip* previous,
                 float previousTime) {
    Sample(root, previous, previousTime, &Channel::fadeFrom);
    Sample(root, clip, time, &Channel::fadeTo);

    for (auto& [key, channel] : channels) {
        const std::optional<Vector4> from = std::exchange(channel.fadeFrom, std::nullopt);
        const std::optional<Vector4> to = std::exchange(channel.fadeTo, std::nullopt);
        if (from || to) {
            // A side that does not drive the channel takes the value of an earlier Blend, or else
            // the rest value, which Sample has set by now. With a rest of 0 and only the previous
            // clip giving 8, a weight of 0.25 yields 6.
            const Vector4 below = channel.value.value_or(*channel.rest);
            channel.value = weight >= 1 ? to.value_or(below) : Lerp(from.value_or(below), to.value_or(below), weight);
        }
    }
}

void Pose::Apply(Leftover leftover) {
    // Writing runs hooks, which may play another clip or unbind; so the channels are settled before anything is
    // written.
    std::vector<std::pair<std::function<void(const Vector4&)>, Vector4>> writes;
    for (auto& [key, channel] : channels) {
        const std::optional<Vector4> value = std::exchange(channel.value, std::nullopt);
        // An unchanged value is not written again, which spares its hooks.
        if (value && value != channel.written) {
            channel.written = value;
            writes.emplace_back(channel.property->set, *value);
        } else if (!value && channel.rest && leftover == Leftover::ReturnToRest) {
            writes.emplace_back(channel.property->set, *channel.rest);
            // Forgotten, so that the next clip to drive the channel reads the rest value afresh.
            channel.rest.reset();
            channel.written.reset();
        }
    }
    // The setters are copies, so the remaining writes still work if a hook unbinds the pose.
    for (const auto& [set, value] : writes) {
        set(value);
    }
}

void Pose::Refresh() {
    for (auto& [key, channel] : channels) {
        channel.written.reset();
    }
}

// Both go together, because the lists by track point into `channels`. Nothing is put back to rest
// here.
void Pose::Unbind() {
    channelsByTrack.clear();
    channels.clear();
}

void Pose::Sample(Node& root, const AnimationClip* clip, float time, std::optional<Vector4> Channel::* side) {
    if (clip == nullptr) {
        return;
    }
    // Channels match tracks by index, so a clip's tracks must not change while it is bound.
    const std::vector<Channel*>& clipChannels = ChannelsOf(root, *clip);
    for (size_t index = 0; index < clipChannels.size(); ++index) {
        Channel& channel = *clipChannels[index];
        const AnimationTrack& track = clip->tracks[index];
        if (!channel.property) {
            continue;
        }
        // Read before the first write, so relative tracks build on the untouched value and do not
        // add up from step to step.
        if (!channel.rest) {
            channel.rest = channel.property->get();
        }

        Vector4 value = track.Sample(time);
        if (track.relative) {
            // From a rest of 2, a relative 1.5 gives 3 for a scale and 3.5 for other fields.
            value = track.field == "scale" ? *channel.rest * value : *channel.rest + value;
        }
        channel.*side = value;
    }
}

const std::vector<Pose::Channel*>& Pose::ChannelsOf(Node& root, const AnimationClip& clip) {
    const auto [entry, isNewClip] = channelsByTrack.try_emplace(&clip);
    if (!isNewClip) {
        return entry->second;
    }
    for (const AnimationTrack& track : clip.tracks) {
        // The lists keep the channels' addresses, so the map must not move its elements as it
        // grows. A property that was not found stays empty and is not searched for again until
        // Unbind.
        const auto [channel, isNewChannel] = channels.try_emplace(track.node + ':' + track.field);
        if (isNewChannel) {
            channel->second.property = AnimatedProperty::Find(root, track);
        }
        entry->second.push_back(&channel->second);
    }
    return entry->second;
}

}  // namespace grix::engine
