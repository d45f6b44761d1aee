/*
 * Stores sound events per clip name and converts them to and from animation events. SetEvents
 * fills the definitions, GetMergedEvents adds them to a clip's own events, and
 * GetMergedRuntimeEventsFromParts joins the definitions of several assets into new copies. Only
 * Insert sorts by time; the other paths keep the order they are given, so a reader that needs time
 * order has to sort.
 */
#include "presentation/sound/RuntimeAnimationSounds.h"

#include <algorithm>

#include "base/OrderedMap.h"
#include "core/audio/SoundEvent.h"

namespace grix {

using Definition = RuntimeAnimationSounds::AnimationSoundsDefinition;
using Wrapper = Definition::AnimationEventWrapper;

// An event whose asset is no sound event still gets its entry, with a null sound, so the list has
// as many entries as its source.
Wrapper::AnimationEventWrapper(const engine::AnimationEvent& animationEvent)
    : time(animationEvent.time),
      sound(dynamic_cast<const SoundEvent*>(animationEvent.asset)),
      functionName(animationEvent.method) {}

void Wrapper::Describe(Archive& archive) {
    GRIX_FIELDS(archive, time, sound, functionName);
}

Definition::AnimationSoundsDefinition(std::string animationClipName,
                                      const std::vector<engine::AnimationEvent>& audioEvents)
    : animationClipName(std::move(animationClipName)) {
    Init(audioEvents);
}

void Definition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, animationClipName, animationSoundEvents);
}

std::vector<engine::AnimationEvent> Definition::GetAnimationEvents() const {
    std::vector<engine::AnimationEvent> events;
    events.reserve(animationSoundEvents.size());
    for (const Wrapper& wrapper : animationSoundEvents) {
        // Only time, method and sound survive the way through a wrapper; anything else in the
        // original event is not carried over.
        events.push_back({.time = wrapper.time, .method = wrapper.functionName, .asset = wrapper.sound});
    }
    return events;
}

void Definition::Init(const std::vector<engine::AnimationEvent>& events) {
    animationSoundEvents.clear();
    for (const engine::AnimationEvent& animationEvent : events) {
        animationSoundEvents.emplace_back(animationEvent);
    }
}

void Definition::Insert(const std::vector<engine::AnimationEvent>& events) {
    for (const engine::AnimationEvent& animationEvent : events) {
        animationSoundEvents.emplace_back(animationEvent);
    }
    SortByTime(animationSoundEvents);
}

void Definition::SortByTime(std::vector<Wrapper>& wrappers) {
    // Stable, so events at the same time keep their order: A at 0.5, B at 0.2 and C at 0.5 become
    // B, A, C.
    std::ranges::stable_sort(wrappers, {}, &Wrapper::time);
}

void RuntimeAnimationSounds::Describe(Archive& archive) {
    GRIX_FIELDS(archive, animationSoundsDefinitions, rankupJingle);
}

void RuntimeAnimationSounds::SetEvents(std::string_view clipName, const std::vector<engine::AnimationEvent>& events,
                                       bool merge) {
    // Names must match exactly, and the first match is taken.
    auto found = std::ranges::find(animationSoundsDefinitions, clipName, &Definition::animationClipName);
    if (found == animationSoundsDefinitions.end()) {
        animationSoundsDefinitions.emplace_back(std::string(clipName), events);
    } else if (merge) {
        found->Insert(events);
    } else {
        found->Init(events);
    }
}

// The pointer leads into the vector, so a SetEvents call that adds a definition can leave it
// dangling.
const Definition* RuntimeAnimationSounds::GetDefinition(std::string_view clipName) const {
    const auto found = std::ranges::find(animationSoundsDefinitions, clipName, &Definition::animationClipName);
    return found != animationSoundsDefinitions.end() ? &*found : nullptr;
}

std::vector<engine::AnimationEvent> RuntimeAnimationSounds::GetMergedEvents(const engine::AnimationClip& clip) const {
    return GetMergedEvents(clip.events, clip.Name());
}

std::vector<engine::AnimationEvent> RuntimeAnimationSounds::GetMergedEvents(
    const std::vector<engine::AnimationEvent>& events, std::string_view clipName) const {
    const Definition* definition = GetDefinition(clipName);
    if (definition == nullptr) {
        return events;
    }
    std::vector<engine::AnimationEvent> merged = events;
    const std::vector<engine::AnimationEvent> own = definition->GetAnimationEvents();
    // The definition's events go behind the clip's without sorting: a clip event at 0.8 and an own
    // event at 0.3 come out as 0.8, 0.3.
    merged.insert(merged.end(), own.begin(), own.end());
    return merged;
}

std::vector<Definition> RuntimeAnimationSounds::GetMergedRuntimeEventsFromParts(
    const std::vector<const RuntimeAnimationSounds*>& parts) {
    // The result holds copies: the parts' assets are shared, and merging into them would grow them on every call.
    std::vector<Definition> merged;
    // Maps a clip name to its position in `merged`. Positions stay valid when `merged` grows,
    // where pointers to its elements would not.
    OrderedMap<std::string, std::size_t> indexByClip;
    for (const RuntimeAnimationSounds* part : parts) {
        if (part == nullptr) {
            continue;
        }
        for (const Definition& definition : part->animationSoundsDefinitions) {
            const std::size_t* index = indexByClip.Find(definition.animationClipName);
            if (index == nullptr) {
                // The size is read before the push, so it is the index the copy is about to get.
                indexByClip[definition.animationClipName] = merged.size();
                merged.push_back(definition);
            } else {
                auto& events = merged[*index].animationSoundEvents;
                // Entries are appended as they are: duplicates stay, and so does the order of the
                // parts. Parts with walk events at 0.1, 0.6 and at 0.3 give 0.1, 0.6, 0.3.
                events.insert(events.end(), definition.animationSoundEvents.begin(),
                              definition.animationSoundEvents.end());
            }
        }
    }
    return merged;
}

void RuntimeAnimationSoundsReference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, runtimeAnimationSounds);
}

}  // namespace grix
