#include "presentation/sound/SharedWidgetSounds.h"

#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progression/Globals.h"
#include "ui/framework/UiSounds.h"

namespace grix {

namespace {

const SoundEvent* SetupSound(const SoundSetup& setup, UiSound sound) {
    switch (sound) {
        case UiSound::ShowMenu:
            return setup.showMenuSoundEvent;
        case UiSound::SmallButton:
            return setup.smallButtonSoundEvent;
        case UiSound::ShortSwoosh:
            return setup.swooshShort1SFX;
    }
    return nullptr;
}

void PlaySetupSound(UiSound sound) {
    const Globals* globals = Globals::GetDontCreate();
    const SoundSetup* setup = globals != nullptr ? globals->soundSetup() : nullptr;
    if (setup != nullptr && globals->soundPlayer) {
        globals->soundPlayer->PlaySoundEvent(SetupSound(*setup, sound), false);
    }
}

void PlaySoundEvent(const SoundEvent* soundEvent) {
    const Globals* globals = Globals::GetDontCreate();
    if (globals != nullptr && globals->soundPlayer) {
        globals->soundPlayer->PlaySoundEvent(soundEvent, false);
    }
}

}  // namespace

void InstallSharedWidgetSounds() {
    SetUiSoundFunctions({.playSetupSound = &PlaySetupSound, .playSoundEvent = &PlaySoundEvent});
}

}  // namespace grix
