#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"

namespace grix::engine {

/// Plays one clip at a time on its node, and leaves the node as the clip ended.
///
///     <ClipPlayer clips="ui/clips/pop.json, ui/clips/shake.json" playOnEnable="true"/>
class ClipPlayer final : public AnimationPlayer {
public:
    void Describe(Archive& archive) override;

    /// The first is the default clip.
    const std::vector<const AnimationClip*>& Clips() const { return clips; }
    void AddClip(const AnimationClip& clip) { clips.push_back(&clip); }
    /// The clip of that name, or the default clip for an empty name; null when there is none.
    const AnimationClip* FindClip(std::string_view clipName) const;

    /// Starts the clip, `startTime` seconds in, and empties the queue. False when there is no such clip.
    bool Play(std::string_view clipName = {}, float startTime = 0);
    /// Plays one pass of the clip, even of one that loops.
    bool PlayOnce(std::string_view clipName);
    /// Plays the clip when those before it have ended.
    bool Queue(std::string_view clipName);
    /// Multiplies the player's speed while that clip plays; 1 unless set.
    void SetClipSpeed(std::string_view clipName, float clipSpeed);
    float ClipSpeed(std::string_view clipName) const;
    void Stop();

    /// Whether that clip is playing; without a name, any.
    bool IsPlaying(std::string_view clipName = {}) const;

    void Advance(float seconds) override;

private:
    void OnEnable() override;
    void Begin(const AnimationClip& clip, float startTime);

    std::vector<const AnimationClip*> clips;
    bool playOnEnable = false;

    const AnimationClip* current = nullptr;
    bool playingOnce = false;
    std::vector<std::pair<const AnimationClip*, float>> clipSpeeds;
    std::vector<const AnimationClip*> queue;
    float time = 0;
    std::optional<float> eventsRaisedUpTo;
};

}  // namespace grix::engine

namespace grix {
using engine::ClipPlayer;
}
