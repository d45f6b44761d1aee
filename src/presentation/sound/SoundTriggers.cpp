/*
 * Turns interface and lifecycle events into sound. The button, toggle and enable triggers go
 * through EffectsPlayer and pass their own node along, while SoundEventPlayer and the animation
 * previewer ask SoundManager directly. Each component holds only pointers to its sound events, and
 * its Describe names the fields and methods that the archive sees.
 */
#include "presentation/sound/SoundTriggers.h"

#include "core/audio/SoundEvent.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/sound/SoundManager.h"
#include "progression/Globals.h"

namespace grix {

void ButtonSoundEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, onClickSoundEvent, onDownSoundEvent, onlyOnToggleOn);
    GRIX_METHODS(archive, OnClick, FixListener);
}

void ButtonSoundEvent::OnCreate() {
    awoken = true;
    // A button wins over a toggle: on a node with both, only the button is listened to.
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.Subscribe(this, &ButtonSoundEvent::OnClick);
    } else if (auto* toggle = GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.Subscribe(this, [this, toggle](bool /*isOn*/) { OnToggleChanged(*toggle); });
    }
}

void ButtonSoundEvent::OnClick() {
    PlaySound(onClickSoundEvent != nullptr ? onClickSoundEvent : onDownSoundEvent);
}

void ButtonSoundEvent::PlaySound(const SoundEvent* soundEvent) {
    EffectsPlayer::PlaySoundEvent(soundEvent, nullptr, &GetNode(), false, false);
}

// With onlyOnToggleOn set, switching on, off and on again sounds twice; without it, three times.
void ButtonSoundEvent::OnToggleChanged(const engine::Toggle& toggle) {
    if (!onlyOnToggleOn || toggle.IsOn()) {
        OnClick();
    }
}

// Does nothing before OnCreate, which subscribes by itself, and nothing on a toggle's node, whose
// listener is left as it is.
void ButtonSoundEvent::FixListener() {
    auto* button = GetComponent<engine::Button>();
    if (!awoken || button == nullptr) {
        return;
    }
    // One listener, however often a screen asks: a second would click twice.
    button->onClick.Unsubscribe(this, &ButtonSoundEvent::OnClick);
    button->onClick.Subscribe(this, &ButtonSoundEvent::OnClick);
}

void OnEnableSoundEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, soundEvent);
}

void OnEnableSoundEvent::OnEnable() {
    PlaySound(soundEvent);
}

void OnEnableSoundEvent::PlaySound(const SoundEvent* sound) {
    const auto* button = GetComponent<engine::Button>();
    // A node without a button plays regardless; the check only silences a button that cannot be
    // pressed.
    if (button == nullptr || button->IsInteractable()) {
        EffectsPlayer::PlaySoundEvent(sound, nullptr, &GetNode(), false, false);
    }
}

void SoundEventPlayer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playOnEnable, stopOnDisable, soundEvent);
}

// The facade's plays of an event are the manager's; the facade lives with the composition root, so nothing plays or
// stops once the root is gone at shutdown.
void SoundEventPlayer::OnEnable() {
    if (playOnEnable && soundEvent != nullptr && Globals::CanGetGlobals()) {
        SoundManager::Get().PlaySoundEvent(soundEvent, false);
    }
}

void SoundEventPlayer::OnDisable() {
    // Exists is asked before Get, because a component can be disabled after the manager has gone.
    if (stopOnDisable && soundEvent != nullptr && SoundManager::Exists() && Globals::CanGetGlobals()) {
        SoundManager::Get().StopSoundEvent(soundEvent);
    }
}

void AnimationPreviewerSoundPlayer::Describe(Archive& archive) {
    GRIX_METHODS(archive, PlayAnimationSoundEvent);
}

void AnimationPreviewerSoundPlayer::PlayAnimationSoundEvent(const SoundEvent* sound) {
    if (sound != nullptr) {
        SoundManager::Get().PlaySoundEvent(sound, false);
    }
}

}  // namespace grix
