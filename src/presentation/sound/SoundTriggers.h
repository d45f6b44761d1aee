#pragma once

#include "engine/scene/Component.h"
#include "ui/framework/UiSounds.h"

namespace grix {

namespace engine {
class Toggle;
}
class SoundEvent;

/// Clicks: plays its event when its node's button is clicked or its toggle changes.
class ButtonSoundEvent final : public Component, public ClickSound {
public:
    const SoundEvent* onClickSoundEvent = nullptr;
    /// Played instead when `onClickSoundEvent` is not set.
    const SoundEvent* onDownSoundEvent = nullptr;
    /// On a toggle, sound only when it turns on.
    bool onlyOnToggleOn = false;

    void Describe(Archive& archive) override;

    void OnClick() override;
    void PlaySound(const SoundEvent* soundEvent);
    void OnToggleChanged(const engine::Toggle& toggle);
    void FixListener() override;

private:
    void OnCreate() override;

    bool awoken = false;
};

/// Plays its event whenever it is enabled, unless its node's button is not interactable.
class OnEnableSoundEvent final : public Component {
public:
    const SoundEvent* soundEvent = nullptr;

    void Describe(Archive& archive) override;

private:
    void OnEnable() override;
    void PlaySound(const SoundEvent* sound);
};

/// Plays its event when enabled and stops it when disabled, as designed.
class SoundEventPlayer final : public Component {
public:
    bool playOnEnable = false;
    bool stopOnDisable = false;
    const SoundEvent* soundEvent = nullptr;

    void Describe(Archive& archive) override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Receives the animation events that carry a sound event, on previewed models.
class AnimationPreviewerSoundPlayer final : public Component {
public:
    void Describe(Archive& archive) override;

    void PlayAnimationSoundEvent(const SoundEvent* sound);
};

}  // namespace grix
