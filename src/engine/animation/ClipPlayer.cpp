/*
 * Plays clips one after another on a node, with one clock for the current clip. Play and Queue
 * look a clip up by name, and Begin makes it current and sets the clock. Advance moves the clock,
 * blends the pose, moves on to the next queued clip, and only then writes the pose and raises
 * events. Clips are held as plain pointers, so they must outlive their use here.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>

namespace grix::engine {

void ClipPlayer::Describe(Archive& archive) {
    AnimationPlayer::Describe(archive);
    GRIX_FIELDS(archive, clips, playOnEnable);
}

// Null entries are skipped, so the default is the first clip that is there.
const AnimationClip* ClipPlayer::FindClip(std::string_view clipName) const {
    const auto found = std::ranges::find_if(clips, [clipName](const AnimationClip* clip) {
        return clip != nullptr && (clipName.empty() || clip->Name() == clipName);
    });
    return found != clips.end() ? *found : nullptr;
}

bool ClipPlayer::Play(std::string_view clipName, float startTime) {
    const AnimationClip* clip = FindClip(clipName);
    // An unknown name leaves the current clip and the queue as they were.
    if (clip != nullptr) {
        queue.clear();
        Begin(*clip, startTime);
    }
    return clip != nullptr;
}

// With nothing playing, the clip starts at once. Behind a looping clip the queue waits, since
// Advance ends such a clip only when it is played once.
bool ClipPlayer::Queue(std::string_view clipName) {
    if (current == nullptr) {
        return Play(clipName);
    }
    const AnimationClip* clip = FindClip(clipName);
    if (clip != nullptr) {
        queue.push_back(clip);
    }
    return clip != nullptr;
}

bool ClipPlayer::PlayOnce(std::string_view clipName) {
    const bool found = Play(clipName);
    // Set after Play, because Begin clears it.
    playingOnce = found;
    return found;
}

// Speeds belong to the clip, not the name, so an empty name sets that of the default clip.
void ClipPlayer::SetClipSpeed(std::string_view clipName, float clipSpeed) {
    const AnimationClip* clip = FindClip(clipName);
    if (clip == nullptr) {
        return;
    }
    const auto entry = std::ranges::find(clipSpeeds, clip, &std::pair<const AnimationClip*, float>::first);
    if (entry != clipSpeeds.end()) {
        entry->second = clipSpeed;
    } else {
        clipSpeeds.emplace_back(clip, clipSpeed);
    }
}

float ClipPlayer::ClipSpeed(std::string_view clipName) const {
    const AnimationClip* clip = FindClip(clipName);
    const auto entry = std::ranges::find(clipSpeeds, clip, &std::pair<const AnimationClip*, float>::first);
    return entry != clipSpeeds.end() ? entry->second : 1;
}

void ClipPlayer::Stop() {
    current = nullptr;
    queue.clear();
}

bool ClipPlayer::IsPlaying(std::string_view clipName) const {
    return current != nullptr && (clipName.empty() || current->Name() == clipName);
}

void ClipPlayer::Advance(float seconds) {
    if (current == nullptr) {
        return;
    }
    const AnimationClip& clip = *current;
    const auto speedEntry = std::ranges::find(clipSpeeds, current, &std::pair<const AnimationClip*, float>::first);
    time += seconds * (speedEntry != clipSpeeds.end() ? speedEntry->second : 1);
    // Kept aside, because Begin or a hook may reset `time` before the events of this clip are
    // raised.
    const float reached = time;
    const std::optional<float> eventsFrom = std::exchange(eventsRaisedUpTo, reached);
    pose.Blend(GetNode(), &clip, clip.TimeAfter(reached));

    // Before any hook or event runs, since those may start another clip.
    if ((!clip.loop || playingOnce) && reached >= clip.length) {
        current = nullptr;
        if (!queue.empty()) {
            // The overshoot is dropped: if a clip of 1 second is left at 1.04, the next still
            // starts at 0.
            Begin(*queue.front(), 0);
            queue.erase(queue.begin());
        }
    }
    pose.Apply(Pose::Leftover::Keep);
    clip.RaiseEvents(GetNode(), eventsFrom, reached);
}

void ClipPlayer::OnEnable() {
    AnimationPlayer::OnEnable();
    if (playOnEnable) {
        Play();
    }
}

void ClipPlayer::Begin(const AnimationClip& clip, float startTime) {
    current = &clip;
    playingOnce = false;
    time = startTime;
    // A start at 0.5 seconds marks the events up to there as raised; a start at zero marks none.
    eventsRaisedUpTo = startTime > 0 ? std::optional(startTime) : std::nullopt;
    // Makes the next Apply write every value the clip drives, even one equal to the last written.
    pose.Refresh();
}

}  // namespace grix::engine
