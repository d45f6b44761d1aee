#pragma once

#include "engine/scene/SceneFwd.h"

namespace grix {

class SoundEvent;

/// The sounds of the global sound setup that the shared widgets play.
enum class UiSound {
    /// A menu that comes or goes.
    ShowMenu,
    /// A tap on a popup's swipe-to-close area.
    SmallButton,
    /// A snapping list that settles on another item.
    ShortSwoosh,
    /// A toast that comes up.
    Notification,
};

/// How the shared widgets play their sounds. The sound player sits above them, so the sound layer installs the
/// functions that reach it; until it does, the widgets play nothing.
struct UiSoundFunctions {
    void (*playSetupSound)(UiSound sound) = nullptr;
    void (*playSoundEvent)(const SoundEvent* soundEvent) = nullptr;
    /// One of the setup's sounds, played at a place of the scene by the sound manager itself.
    void (*playSetupSoundAt)(UiSound sound, Node& place) = nullptr;
};

void SetUiSoundFunctions(UiSoundFunctions functions);

/// Plays one of the setup's sounds, if the client has a sound player and a setup.
void PlayUiSound(UiSound sound);
/// Plays a designed sound, if the client has a sound player; nothing for null.
void PlayUiSoundEvent(const SoundEvent* soundEvent);
/// Plays one of the setup's sounds at that place, if the client has a sound manager and a setup.
void PlayUiSoundAt(UiSound sound, Node& place);

/// A button's own click sound as the shared widgets reach it; the sound layer's button sound component is one.
class ClickSound {
public:
    virtual ~ClickSound() = default;

    virtual void OnClick() = 0;
    /// Adds the click listener again, for screens that have removed all listeners of the button.
    virtual void FixListener() = 0;
};

}  // namespace grix
