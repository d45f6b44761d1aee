#pragma once

#include <cstdint>

#include "core/audio/SoundEvent.h"
#include "engine/scene/Component.h"

namespace grix {

/// What the sound manager puts on every sound instance it makes, so that stops and fades find its event later.
class AudioSourceInfo final : public Component {
public:
    /// Milliseconds: the sound's own, or the setup's default when that is 0.
    std::int32_t fadeOutTime = 0;
    SoundCategory category = SoundCategory::Effect;
    const SoundEvent* soundEventRef = nullptr;

    void Describe(Archive& archive) override;
};

/// Marks a node for designers' searches.
class SoundEventFinder final : public Component {};

/// Removes its node once the audio source on it has stopped; a delayed start counts as playing.
class DestroyWhenAudioNotPlaying final : public Component {
private:
    void OnStart() override;
    void OnFrame() override;

    OptionalRef<engine::AudioSource> source;
};

}  // namespace grix
