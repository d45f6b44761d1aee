/*
 * Forwards the shared widgets' sound requests to one installed set of function pointers, shared by
 * the whole program. Each pointer is checked before its call, so a sound without an installed
 * function stays silent.
 */
#include "ui/framework/UiSounds.h"

namespace grix {

namespace {

UiSoundFunctions installed;

}  // namespace

void SetUiSoundFunctions(UiSoundFunctions functions) {
    installed = functions;
}

void PlayUiSound(UiSound sound) {
    if (installed.playSetupSound != nullptr) {
        installed.playSetupSound(sound);
    }
}

void PlayUiSoundAt(UiSound sound, Node& place) {
    if (installed.playSetupSoundAt != nullptr) {
        installed.playSetupSoundAt(sound, place);
    }
}

void PlayUiSoundEvent(const SoundEvent* soundEvent) {
    if (soundEvent != nullptr && installed.playSoundEvent != nullptr) {
        installed.playSoundEvent(soundEvent);
    }
}

}  // namespace grix
