/*
 * Registers the sound module's types with the engine in one call, sorted into components, data
 * assets and animator state behaviours.
 */
#include "presentation/sound/SoundTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "presentation/sound/Ambience.h"
#include "presentation/sound/AnimatorStateSoundHandler.h"
#include "presentation/sound/AudioSourceInfo.h"
#include "presentation/sound/RuntimeAnimationSounds.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "presentation/sound/SoundTriggers.h"

namespace grix {

void RegisterSoundTypes() {
    // Each kind has its own registration call, so a type belongs in the list that matches its
    // base: RuntimeAnimationSoundsReference is listed as a component, RuntimeAnimationSounds as a
    // data asset.
    engine::RegisterComponents<AudioSourceInfo, SoundEventFinder, DestroyWhenAudioNotPlaying, SoundManager, SoundPlayer,
                               AmbienceGroup, AmbienceComponent, AudioListenerCameraFollower, ButtonSoundEvent,
                               OnEnableSoundEvent, SoundEventPlayer, AnimationPreviewerSoundPlayer,
                               RuntimeAnimationSoundsReference>();
    engine::RegisterDataAssets<SoundSetup, HeroGearSoundSetup, RuntimeAnimationSounds>();
    engine::RegisterStateBehaviours<AnimatorStateSoundHandler>();
}

}  // namespace grix
