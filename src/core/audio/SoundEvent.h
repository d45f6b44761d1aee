#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/assets/Asset.h"

namespace grix {

namespace engine {
class AudioSource;
}

GRIX_ENUM(SoundCategory, Effect, Music, Ambience);

/// A designed sound: one or more containers of sounds, each played under its own gate and random rules by the sound
/// manager. Effects and menus hold it to play it by reference.
class SoundEvent : public engine::DataAsset {
public:
    struct Sound {
        AssetBundleBlueprintReference soundReference;
        SoundCategory category = SoundCategory::Effect;
        std::string mixerName;
        std::int32_t fadeInTime = 0;
        /// 0 takes the sound setup's default.
        std::int32_t fadeOutTime = 0;
        float chance = 1;
        std::int32_t delayMin = 0;
        std::int32_t delayMax = 0;
        float volumeScaleMin = 1;
        float volumeScaleMax = 1;
        float pitchMin = 1;
        float pitchMax = 1;
        bool disabled = false;
        bool ignoreTimeScale = false;

        void Describe(Archive& archive);

        /// The template from the "sound_events" group; null when the bundle or asset is missing.
        Node* sound() const { return LoadSoundBlueprint("sound_events"); }
        Node* LoadSoundBlueprint(const std::string& assetBundleGroup) const;

        /// Whether the template's audio source loops, derived at the first query.
        bool Looping() const;
        void SetLooping(bool value) const;
        void UpdateLoopFlag() const;

    private:
        mutable bool looping = false;
        mutable bool loopingDerived = false;
    };

    struct SoundContainer {
        /// Milliseconds between two starts; 0 for none.
        std::int32_t gate = 0;
        bool random = false;
        std::int32_t randomDontRepeatLastCount = 0;
        std::vector<Sound> sounds;

        void Describe(Archive& archive);
    };

    std::vector<SoundContainer> soundContainers;
    bool stopMusic = false;
    bool stopAmbience = false;
    bool stopEffects = false;

    void Describe(Archive& archive) override;

    /// Derives the loop flag of every sound again.
    void SfxChanged() const;
    /// Whether a sound's template has an audio source on a node of the same name as `other`'s.
    bool ContainsAudioSource(const engine::AudioSource& other) const;
};

}  // namespace grix
