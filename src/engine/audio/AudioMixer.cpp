/*
 * Checks a mixer design when it is described, and works out the gain and pitch for the sources of
 * a group. LiveMixer points to the design and does not copy it, so the design must outlive it. A
 * transition is two snapshots and a clock: TransitionTo stores the present blend as the start,
 * Advance moves the clock, and OutputOf reads the blend for each group from the given one up to
 * its root.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/math/Vector.h"

namespace grix::engine {

void AudioMixer::Group::Describe(Archive& archive) {
    GRIX_FIELDS(archive, parent, volume, volumeParameter, pitchParameter);
}

void AudioMixer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, groups, snapshots);

    // Parents come first, which also rules out a circle.
    OrderedSet<std::string> known;
    for (const auto& [name, group] : groups) {
        if (name.empty() || (!group.parent.empty() && !known.contains(group.parent))) {
            archive.Fail(fmt::format("the group \"{}\" needs a name, and its parent before it", name));
        }
        // Added only after its own check, so a group that names itself as its parent fails too.
        known.insert(name);
    }
    for (const auto& [name, snapshot] : snapshots) {
        for (const auto& [group, volume] : snapshot) {
            if (!known.contains(group)) {
                archive.Fail(fmt::format("the snapshot {} names the unknown group {}", name, group));
            }
        }
    }
}

LiveMixer::LiveMixer(const AudioMixer& design) : design(&design) {
    for (const auto& [name, group] : design.groups) {
        parameters[group.volumeParameter] = 0;
        parameters[group.pitchParameter] = 1;
    }
    parameters.erase("");
    // With no transition begun, the length is 0 and counts as complete, so the first snapshot is
    // in full force at once.
    if (!design.snapshots.empty()) {
        to = design.snapshots.begin()->second;
    }
}

bool LiveMixer::HasGroup(std::string_view group) const {
    return design != nullptr && design->groups.contains(group);
}

bool LiveMixer::SetParameter(std::string_view name, float value) {
    float* parameter = parameters.Find(name);
    if (parameter != nullptr) {
        *parameter = value;
    }
    return parameter != nullptr;
}

std::optional<float> LiveMixer::GetParameter(std::string_view name) const {
    const float* parameter = parameters.Find(name);
    return parameter != nullptr ? std::optional(*parameter) : std::nullopt;
}

bool LiveMixer::TransitionTo(std::string_view snapshot, float seconds) {
    const AudioMixer::Snapshot* target = design != nullptr ? design->snapshots.Find(snapshot) : nullptr;
    if (target == nullptr) {
        return false;
    }

    // Worked out before `from` and `to` are replaced, since SnapshotVolumeOf reads both. A
    // transition caught halfway from 0 to -12 dB hands on -6 dB, so the volume does not jump.
    AudioMixer::Snapshot present;
    for (const auto& [name, group] : design->groups) {
        present[name] = SnapshotVolumeOf(name);
    }
    from = std::move(present);
    to = *target;
    transitionTime = 0;
    transitionLength = seconds;
    return true;
}

LiveMixer::Output LiveMixer::OutputOf(std::string_view groupName) const {
    float decibels = 0;
    float pitch = 1;
    // Ends after the root, whose empty parent is no group. An unknown group never enters the loop
    // and keeps gain 1 and pitch 1.
    while (HasGroup(groupName)) {
        const AudioMixer::Group& group = design->groups.at(groupName);
        decibels += group.volume + SnapshotVolumeOf(groupName) + parameters.GetOr(group.volumeParameter, 0);
        pitch *= parameters.GetOr(group.pitchParameter, 1);
        groupName = group.parent;
    }
    // A group at -6 dB under a root at 0 dB, with -12 dB from the snapshot, comes to -18 dB: a
    // gain of about 0.126.
    return {decibels <= AudioMixer::kSilentDecibels ? 0 : std::pow(10.0f, decibels / 20), pitch};
}

float LiveMixer::SnapshotVolumeOf(std::string_view group) const {
    // A length of 0 or less means an immediate change, and never reaches the division.
    const float progress = transitionLength > 0 ? transitionTime / transitionLength : 1;
    return Lerp(from.GetOr(group), to.GetOr(group), progress);
}

}  // namespace grix::engine
