/*
 * Registers the audio components, the mixer asset and a clip loader for three file suffixes; the
 * loader passes on only the bytes, so AudioClip is not told the suffix.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentTypes.h"

namespace grix::engine {

void RegisterAudioTypes() {
    RegisterComponents<AudioSource, AudioListener>();
    RegisterDataAssets<AudioMixer>();
    for (const char* suffix : {".wav", ".ogg", ".flac"}) {
        Assets::RegisterLoader(suffix, [](const AssetFile& file) { return std::make_unique<AudioClip>(file.bytes); });
    }
}

}  // namespace grix::engine
