#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/animation/AnimationClip.h"
#include "presentation/sound/RuntimeAnimationSounds.h"

namespace grix {

namespace engine {
struct AnimatorStateInfo;
}

/// Fires the sounds of the unit shown in the unit profile when the elapsed time of its animator's states passes them.
class RuntimeSoundEventHandler {
public:
    /// A state's clip as its animator reports it.
    struct ClipInfo {
        const engine::AnimationClip* clip = nullptr;
        float weight = 1;
    };

    struct TimeInfo {
        /// Game time when the state was entered.
        float startTime = 0;
        /// Seconds into the state up to which events were handled.
        float previousTime = 0;
        float stateLength = 0;
        /// The state's speed times its speed multiplier.
        float speed = 1;
        ClipInfo clipInfo;
        /// Whether the window so far is empty, so that an event at the very start still fires.
        bool handledAny = false;
    };

    using PlaySoundCallback = std::function<void(const SoundEvent*, float speed)>;

    void Init(PlaySoundCallback callback);
    void InitUnitRuntimeEvents(const RuntimeAnimationSounds& sounds);
    void InitUnitRuntimeEvents(const std::vector<RuntimeAnimationSounds::AnimationSoundsDefinition>& definitions);
    static OrderedMap<std::string, std::vector<engine::AnimationEvent>> CreateRuntimeDictionary(
        const std::vector<RuntimeAnimationSounds::AnimationSoundsDefinition>& definitions);

    void OnUnitAnimatorStateEnter(const ClipInfo& clipInfo, const engine::AnimatorStateInfo& stateInfo);
    void OnUnitAnimatorStateUpdate() {}
    void OnUnitAnimatorStateExit() {}

    /// Each frame; fires only while the unit profile is open and no scene loads.
    void Update();
    /// The step itself, at game time `now`.
    void UpdateInternal(float now);

    static bool ShouldUpdateAnimation(const TimeInfo& info, float currentTime);
    static void SortByTime(std::vector<engine::AnimationEvent>& events);

    const std::vector<TimeInfo>& TimeInfos() const { return timeInfos; }

private:
    void InitInternal();
    void HandleEvents(TimeInfo& info, float currentTime);
    void FireEvents(float currentTime, const TimeInfo& info, const std::vector<engine::AnimationEvent>& events) const;

    std::optional<OrderedMap<std::string, std::vector<engine::AnimationEvent>>> currentRuntimeSounds;
    PlaySoundCallback playSoundCallback;
    std::vector<TimeInfo> timeInfos;
    bool initialized = false;
};

}  // namespace grix
