/*
 * Hands the fields of a sound event to an archive, one Describe for each level: the event holds
 * containers, a container holds sounds, and a sound holds its playback values.
 */
#include "presentation/sound/SoundEvent.h"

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

}  // namespace grix
