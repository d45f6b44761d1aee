/*
 * Loads the templates behind a sound event and derives from them whether each sound loops. The
 * answer is cached in mutable fields of the sound, so const queries can fill it in; SfxChanged
 * derives it afresh for all sounds of the event.
 */
#include "core/audio/SoundEvent.h"

#include "core/assets/GrixAssets.h"
#include "engine/audio/AudioSource.h"

namespace grix {

void SoundEvent::Sound::Describe(Archive& archive) {
    GRIX_FIELDS(archive, soundReference, category, mixerName, fadeInTime, fadeOutTime, chance, delayMin, delayMax,
                volumeScaleMin, volumeScaleMax, pitchMin, pitchMax, disabled, ignoreTimeScale);
}

void SoundEvent::SoundContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gate, random, randomDontRepeatLastCount, sounds);
}

void SoundEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, soundContainers, stopMusic, stopAmbience, stopEffects);
}

Node* SoundEvent::Sound::LoadSoundBlueprint(const std::string& assetBundleGroup) const {
    return GrixAssets::LoadBlueprint(soundReference, assetBundleGroup);
}

bool SoundEvent::Sound::Looping() const {
    if (!loopingDerived) {
        UpdateLoopFlag();
    }
    return looping;
}

// Overrides what the template says, for true as well as false, until UpdateLoopFlag runs again.
void SoundEvent::Sound::SetLooping(bool value) const {
    looping = value;
    loopingDerived = true;
}

void SoundEvent::Sound::UpdateLoopFlag() const {
    looping = false;
    // An empty reference, a missing template and a template without an audio source all count as
    // not looping.
    if (!AssetReferenceExtension::IsNullOrEmpty(&soundReference)) {
        const Node* blueprint = sound();
        const auto* source = blueprint != nullptr ? blueprint->GetComponent<engine::AudioSource>() : nullptr;
        looping = source != nullptr && source->loop;
    }
    // A template does not change, so a false answer stands; a true one is asked again next time.
    loopingDerived = !looping;
}

void SoundEvent::SfxChanged() const {
    for (const SoundContainer& container : soundContainers) {
        for (const Sound& sound : container.sounds) {
            sound.UpdateLoopFlag();
        }
    }
}

bool SoundEvent::ContainsAudioSource(const engine::AudioSource& other) const {
    for (const SoundContainer& container : soundContainers) {
        for (const Sound& sound : container.sounds) {
            const Node* blueprint = sound.sound();
            const auto* source = blueprint != nullptr ? blueprint->GetComponent<engine::AudioSource>() : nullptr;
            // Compares node names, not the sources themselves, so a different source on a node of
            // the same name matches too. Templates are loaded one after another until one matches.
            if (source != nullptr && source->GetNode().Name() == other.GetNode().Name()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace grix
