#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace grix {

class SoundEvent;

/// A unit's sounds at fixed times of its animation clips, kept apart from the clips, and its own rank-up jingle.
class RuntimeAnimationSounds final : public engine::DataAsset {
public:
    struct AnimationSoundsDefinition {
        struct AnimationEventWrapper {
            /// Seconds into the clip.
            float time = 0;
            /// Empty when the source event's object was not a sound event.
            const SoundEvent* sound = nullptr;
            std::string functionName;

            AnimationEventWrapper() = default;
            explicit AnimationEventWrapper(const engine::AnimationEvent& animationEvent);

            void Describe(Archive& archive);
        };

        /// The key: the clip's name, exact.
        std::string animationClipName;
        std::vector<AnimationEventWrapper> animationSoundEvents;

        AnimationSoundsDefinition() = default;
        AnimationSoundsDefinition(std::string animationClipName,
                                  const std::vector<engine::AnimationEvent>& audioEvents);

        void Describe(Archive& archive);

        std::vector<engine::AnimationEvent> GetAnimationEvents() const;
        /// Replaces the list by wrappers of `events`, in their order.
        void Init(const std::vector<engine::AnimationEvent>& events);
        /// Appends wrappers of `events` and sorts the list by time.
        void Insert(const std::vector<engine::AnimationEvent>& events);
        static void SortByTime(std::vector<AnimationEventWrapper>& wrappers);
    };

    std::vector<AnimationSoundsDefinition> animationSoundsDefinitions;
    const SoundEvent* rankupJingle = nullptr;

    void Describe(Archive& archive) override;

    void SetEvents(std::string_view clipName, const std::vector<engine::AnimationEvent>& events, bool merge);
    bool HasDefinition(std::string_view clipName) const { return GetDefinition(clipName) != nullptr; }
    const AnimationSoundsDefinition* GetDefinition(std::string_view clipName) const;
    std::vector<engine::AnimationEvent> GetMergedEvents(const engine::AnimationClip& clip) const;
    std::vector<engine::AnimationEvent> GetMergedEvents(const std::vector<engine::AnimationEvent>& events,
                                                        std::string_view clipName) const;

    /// The definitions of several assets joined by clip name, in the order the names are first met. The assets
    /// themselves stay as they are.
    static std::vector<AnimationSoundsDefinition> GetMergedRuntimeEventsFromParts(
        const std::vector<const RuntimeAnimationSounds*>& parts);
};

/// Names a unit's RuntimeAnimationSounds in its bundle.
class RuntimeAnimationSoundsReference final : public Component {
public:
    AssetBundleReference runtimeAnimationSounds;

    void Describe(Archive& archive) override;
};

}  // namespace grix
