/*
 * Routes the sounds that shared widgets ask for to the root's players. InstallSharedWidgetSounds
 * hands three callbacks to the UI framework, and each one looks up the globals when it is called,
 * so the install may come before the root exists. While there is no root, or it lacks the setup or
 * player that a callback needs, a request ends silently.
 */
#include "presentation/sound/SharedWidgetSounds.h"

#include "presentation/effects/EffectsPlayer.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progression/Globals.h"
#include "ui/framework/UiSounds.h"

namespace grix {

namespace {

// Maps a widget sound to the event designed for it; a value outside the four cases gives null,
// which the callers pass on.
const SoundEvent* SetupSound(const SoundSetup& setup, UiSound sound) {
    switch (sound) {
        case UiSound::ShowMenu:
            return setup.showMenuSoundEvent;
        case UiSound::SmallButton:
            return setup.smallButtonSoundEvent;
        case UiSound::ShortSwoosh:
            return setup.swooshShort1SFX;
        case UiSound::Notification:
            return setup.notificationSoundEvent;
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

// Plays through EffectsPlayer with the place's node, so unlike PlaySetupSound it does not test the
// root's sound player.
void PlaySetupSoundAt(UiSound sound, Node& place) {
    const Globals* globals = Globals::GetDontCreate();
    const SoundSetup* setup = globals != nullptr ? globals->soundSetup() : nullptr;
    if (setup != nullptr) {
        EffectsPlayer::PlaySoundEvent(SetupSound(*setup, sound), nullptr, &place, false, false);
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
    SetUiSoundFunctions(
        {.playSetupSound = &PlaySetupSound, .playSoundEvent = &PlaySoundEvent, .playSetupSoundAt = &PlaySetupSoundAt});
}

}  // namespace grix
