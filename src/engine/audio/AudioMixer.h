#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace grix::engine {

/// The designed tree of volume groups. Volumes are in dB, add up along the tree, and are silent from kSilentDecibels.
///
///     {"$type": "AudioMixer",
///      "groups": {"Master": {"pitchParameter": "MasterPitch"},
///                 "Music": {"parent": "Master", "volume": -6, "volumeParameter": "MusicVolume"}},
///      "snapshots": {"Default": {}, "Popup": {"Music": -12}}}
///
/// A snapshot adds its own dB to some groups, and so does a volume parameter; a pitch parameter multiplies.
class AudioMixer final : public DataAsset {
public:
    static constexpr float kSilentDecibels = -80;

    struct Group {
        /// A group further up in the file; empty for a root.
        std::string parent;
        float volume = 0;
        std::string volumeParameter;
        std::string pitchParameter;

        void Describe(Archive& archive);
    };

    using Snapshot = OrderedMap<std::string, float>;

    OrderedMap<std::string, Group> groups;
    /// The first is in force at the start.
    OrderedMap<std::string, Snapshot> snapshots;

    void Describe(Archive& archive) override;
};

/// A mixer in use: its parameters and the snapshot that it is in or on the way to.
class LiveMixer {
public:
    struct Output {
        float gain = 1;
        float pitch = 1;
    };

    LiveMixer() = default;
    explicit LiveMixer(const AudioMixer& design);

    bool HasGroup(std::string_view group) const;

    /// False when no group exposes that name.
    bool SetParameter(std::string_view name, float value);
    std::optional<float> GetParameter(std::string_view name) const;

    /// Moves there over that many real seconds, from wherever it is now. False for an unknown snapshot.
    bool TransitionTo(std::string_view snapshot, float seconds);

    void Advance(float seconds) { transitionTime += seconds; }

    /// What the mixer does to a source of that group; nothing for an unknown group.
    Output OutputOf(std::string_view group) const;

private:
    float SnapshotVolumeOf(std::string_view group) const;

    const AudioMixer* design = nullptr;
    OrderedMap<std::string, float> parameters;
    AudioMixer::Snapshot from;
    AudioMixer::Snapshot to;
    float transitionTime = 0;
    float transitionLength = 0;
};

}  // namespace grix::engine
