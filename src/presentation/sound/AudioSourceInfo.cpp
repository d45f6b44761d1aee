/*
 * Destroys a node in the first frame that finds its audio source not playing; a node without a
 * source stays.
 */
#include "presentation/sound/AudioSourceInfo.h"

#include "engine/audio/AudioSource.h"

namespace grix {

void AudioSourceInfo::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fadeOutTime, category, soundEventRef);
}

void DestroyWhenAudioNotPlaying::OnStart() {
    source = GetComponent<engine::AudioSource>();
}

void DestroyWhenAudioNotPlaying::OnFrame() {
    if (source != nullptr && !source->IsPlaying()) {
        GetNode().Destroy();
    }
}

}  // namespace grix
