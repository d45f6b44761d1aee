/*
 * Times a unit's sounds against its animator states. A table from clip name to sorted events is
 * set per unit; each entered state is recorded in one of two slots, and each update fires the
 * events between the last handled time and now through the callback. Nothing fires before Init has
 * run, a table is set and a state has been entered.
 */
#include "presentation/sound/RuntimeSoundEventHandler.h"

#include <algorithm>

#include "core/audio/SoundEvent.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Time.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "ui/framework/Menu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RuntimeSoundEventHandler::Init(PlaySoundCallback callback) {
    playSoundCallback = std::move(callback);
    // Clears the state slots but leaves the sound table, so the table may be set before or after
    // Init.
    InitInternal();
    initialized = true;
}

void RuntimeSoundEventHandler::InitInternal() {
    // Slot 0 is the previous state and slot 1 the current one; both start without a clip, which
    // UpdateInternal skips.
    timeInfos.assign(2, TimeInfo());
}

void RuntimeSoundEventHandler::InitUnitRuntimeEvents(const RuntimeAnimationSounds& sounds) {
    InitUnitRuntimeEvents(sounds.animationSoundsDefinitions);
}

void RuntimeSoundEventHandler::InitUnitRuntimeEvents(
    const std::vector<RuntimeAnimationSounds::AnimationSoundsDefinition>& definitions) {
    currentRuntimeSounds = CreateRuntimeDictionary(definitions);
    // Forgets the states entered so far, so the new sounds start with the next state entry.
    InitInternal();
}

OrderedMap<std::string, std::vector<engine::AnimationEvent>> RuntimeSoundEventHandler::CreateRuntimeDictionary(
    const std::vector<RuntimeAnimationSounds::AnimationSoundsDefinition>& definitions) {
    // Of two definitions for one clip, the later one wins.
    OrderedMap<std::string, std::vector<engine::AnimationEvent>> table;
    for (const auto& definition : definitions) {
        std::vector<engine::AnimationEvent> events = definition.GetAnimationEvents();
        // FireEvents walks the list in order, so sorting makes events that fall into the same
        // frame sound in time order.
        SortByTime(events);
        table[definition.animationClipName] = std::move(events);
    }
    return table;
}

void RuntimeSoundEventHandler::OnUnitAnimatorStateEnter(const ClipInfo& clipInfo,
                                                        const engine::AnimatorStateInfo& stateInfo) {
    if (timeInfos.size() != 2) {
        InitInternal();
    }
    // The current state has to move down before it is overwritten. The new entry leaves
    // `handledAny` false, which opens its first window at 0.
    timeInfos[0] = timeInfos[1];
    timeInfos[1] = {.startTime = engine::Time::Now(),
                    .previousTime = 0,
                    .stateLength = stateInfo.Length(),
                    .speed = stateInfo.speed,
                    .clipInfo = clipInfo};
}

void RuntimeSoundEventHandler::Update() {
    if (!initialized) {
        return;
    }
    // The unit's sounds play along with its animations only while its profile shows it, asked without making it.
    const Globals* globals = Globals::GetDontCreate();
    MenuSystems* menus = globals != nullptr ? globals->menuSystems.get() : nullptr;
    const IMenu* profile = menus != nullptr ? menus->unitProfileMenu : nullptr;
    if (profile != nullptr && profile->IsOpen() && !Loader::IsLoading()) {
        UpdateInternal(engine::Time::Now());
    }
}

void RuntimeSoundEventHandler::UpdateInternal(float now) {
    if (timeInfos.size() != 2) {
        return;
    }
    TimeInfo& previous = timeInfos[0];
    TimeInfo& current = timeInfos[1];
    // The previous state goes on sounding beside the current one, but not when both use the same
    // clip name, whose events would then overlap.
    if (previous.clipInfo.clip != nullptr && current.clipInfo.clip != nullptr &&
        previous.clipInfo.clip->Name() != current.clipInfo.clip->Name()) {
        HandleEvents(previous, now);
    }
    if (current.clipInfo.clip != nullptr) {
        HandleEvents(current, now);
    }
}

bool RuntimeSoundEventHandler::ShouldUpdateAnimation(const TimeInfo& info, float currentTime) {
    // A state entered at 10 with length 2 is handled at 11.9 but no longer at 12.
    return info.stateLength - (currentTime - info.startTime) > 0;
}

void RuntimeSoundEventHandler::HandleEvents(TimeInfo& info, float currentTime) {
    if (!ShouldUpdateAnimation(info, currentTime) || !currentRuntimeSounds || info.clipInfo.clip == nullptr) {
        return;
    }
    const auto* events = currentRuntimeSounds->Find(info.clipInfo.clip->Name());
    if (events == nullptr) {
        return;
    }
    const float elapsed = currentTime - info.startTime;
    // Fires first, because FireEvents reads `previousTime` as the start of the window that the
    // next lines close.
    FireEvents(elapsed, info, *events);
    info.previousTime = elapsed;
    info.handledAny = true;
}

void RuntimeSoundEventHandler::FireEvents(float currentTime, const TimeInfo& info,
                                          const std::vector<engine::AnimationEvent>& events) const {
    // Each window starts where the last one ended, so its start is left out; only the first window of a state holds
    // its start, so that an event at 0 fires too.
    for (const engine::AnimationEvent& animationEvent : events) {
        // With 0.4 handled and 0.6 elapsed, an event at 0.4 is left out and one at 0.6 fires now,
        // not again next frame.
        const bool afterStart =
            info.handledAny ? animationEvent.time > info.previousTime : animationEvent.time >= info.previousTime;
        if (afterStart && animationEvent.time <= currentTime && playSoundCallback) {
            // The callback receives null for an event whose asset is no sound event, so it has to
            // accept that.
            playSoundCallback(dynamic_cast<const SoundEvent*>(animationEvent.asset), info.speed);
        }
    }
}

void RuntimeSoundEventHandler::SortByTime(std::vector<engine::AnimationEvent>& events) {
    std::ranges::stable_sort(events, {}, &engine::AnimationEvent::time);
}

}  // namespace grix
