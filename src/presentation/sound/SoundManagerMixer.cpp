/*
 * Steers the mix for SoundManager: music changes, mixer snapshots, the sound and music switches,
 * application pause, ambience groups and the calls passed on to the runtime sound handler.
 * Snapshot requests end in SetMixerSnapshot, which checks the name and keeps a one-step history in
 * activeSnapshot and previousSnapshot. The popup calls pick a snapshot from the sound setup
 * according to inGame first and the map second. Each switch is kept in a field and in the
 * settings, and reaches the mixer as a volume parameter.
 */
#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/EditorMode.h"
#include "engine/scene/Node.h"
#include "presentation/sound/Ambience.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundSetup.h"
#include "progression/Globals.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

constexpr float kOnDecibels = 0;

/// On the map: the main navigation's game-modes screen is open over the campaign.
bool IsOnMap() {
    // A missing link in this chain counts as not being on the map, so the popup calls then fall
    // through to their last branch.
    const Globals* root = Globals::GetDontCreate();
    const MainNavigationMenus* navigation = root != nullptr && root->menuSystems != nullptr
                                                ? MenuOf(root->menuSystems->mainNavigationMenus, false)
                                                : nullptr;
    return navigation != nullptr && navigation->IsOnMap();
}

}  // namespace

void SoundManager::PlayMusic(const SoundEvent* environment, bool stopAmbience, bool inGameOnly) {
    // The stop comes before the null test, so a null event ends the current music and starts
    // nothing in its place.
    StopPlaying(SoundCategory::Music);
    if (stopAmbience) {
        StopPlaying(SoundCategory::Ambience);
    }
    if (environment == nullptr) {
        return;
    }
    // A fresh list holds just the sounds made by this call, so entries already in playingMusic do
    // not get a second fade-in.
    std::vector<CreatedSound> created;
    PlaySoundEvent(environment, nullptr, false, &created, 1, inGameOnly);
    playingMusic.insert(playingMusic.end(), created.begin(), created.end());
    for (const CreatedSound& createdSound : created) {
        StartFadeIn(createdSound);
    }
}

// An empty or unknown name changes nothing, which keeps the history free of names the mixer lacks.
// The argument must not refer to previousSnapshot itself, because the first assignment would
// overwrite it before it is read.
void SoundManager::SetMixerSnapshot(const std::string& snapshot, float transitionTime) {
    if (snapshot.empty() || mixer == nullptr || !mixer->snapshots.contains(snapshot)) {
        return;
    }
    previousSnapshot = activeSnapshot;
    activeSnapshot = snapshot;
    engine::AudioSystem::Get().Mixer().TransitionTo(snapshot, transitionTime);
}

void SoundManager::SetPreviousMixerSnapshot() {
    // The copy protects the name from being overwritten inside SetMixerSnapshot. Two calls in a
    // row swap back: with A active and B previous, the first makes B active and A previous, and
    // the second restores A.
    SetMixerSnapshot(std::string(previousSnapshot), 0.5f);
}

void SoundManager::OnStartLevel(const std::string& snapshot) {
    // Stored without a check, because closing a popup in battle returns to this name.
    levelSnapshot = snapshot;
    SetMixerSnapshot(snapshot, 0.5f);
}

void SoundManager::SetMixerSnapshotOnPopupOpen() {
    if (soundSetup == nullptr) {
        return;
    }
    if (inGame) {
        SetMixerSnapshot(soundSetup->popupSnapshotIngame, 1.0f);
    } else if (IsOnMap()) {
        SetMixerSnapshot(soundSetup->popupSnapshot, 0.5f);
    } else {
        SetMixerSnapshot(soundSetup->popupSnapshotNoAmbience, 0.5f);
    }
}

void SoundManager::SetMixerSnapshotOnPopupClose() {
    if (soundSetup == nullptr) {
        return;
    }
    if (inGame) {
        SetMixerSnapshot(std::string(levelSnapshot), 0.5f);
    } else if (IsOnMap()) {
        SetMixerSnapshot(soundSetup->mapAudioMixerSnapshot, 0.5f);
    } else {
        SetMixerSnapshot(soundSetup->mainMenuAudioMixerSnapshot, 0.5f);
    }
}

void SoundManager::OnHelpCenterOpen() {
    if (soundSetup != nullptr) {
        SetMixerSnapshot(soundSetup->popupSnapshotOnlyGUI, 0.5f);
    }
}

void SoundManager::OnHelpCenterClose() {
    SetPreviousMixerSnapshot();
}

void SoundManager::OnAbilityCardOpen() {
    if (soundSetup != nullptr) {
        SetMixerSnapshot(soundSetup->popupSnapshotOnlyGUISpecialSFX2, 0.5f);
    }
}

void SoundManager::OnFastForwardBegin() {
    if (soundSetup != nullptr) {
        SetMixerSnapshot(soundSetup->fastForwardAudioMixerSnapshot, 0.5f);
    }
    // The state changes even when there is no sound setup to take a snapshot from.
    gameState = GameState::STATE_FAST_FORWARD;
}

void SoundManager::OnFastForwardEnd() {
    if (soundSetup != nullptr) {
        // Goes to the setup's default snapshot, not to the one that was active when fast-forward
        // began.
        SetMixerSnapshot(soundSetup->defaultAudioMixerSnapshot, 0.5f);
    }
    gameState = GameState::STATE_NORMAL;
}

void SoundManager::SetSoundEnabled(bool enabled) {
    // The field is the fallback for GetSoundEnabled when there are no settings; otherwise the
    // settings' value is the one reported.
    soundEnabled = enabled;
    if (settings != nullptr) {
        settings->SetSoundEnabled(enabled);
    }
    engine::AudioSystem::Get().Mixer().SetParameter("SoundVolume",
                                                    enabled ? kOnDecibels : engine::AudioMixer::kSilentDecibels);
}

void SoundManager::SetMusicEnabled(bool enabled) {
    musicEnabled = enabled;
    if (settings != nullptr) {
        settings->SetMusicEnabled(enabled);
    }
    engine::AudioSystem::Get().Mixer().SetParameter("MusicVolume",
                                                    enabled ? kOnDecibels : engine::AudioMixer::kSilentDecibels);
}

bool SoundManager::GetSoundEnabled() const {
    return settings != nullptr ? settings->GetSoundEnabled() : soundEnabled;
}

bool SoundManager::GetMusicEnabled() const {
    return settings != nullptr ? settings->GetMusicEnabled() : musicEnabled;
}

void SoundManager::OnApplicationFocus(bool focused) {
    ApplyPauseAndSwitches(!focused);
}

void SoundManager::OnApplicationPause(bool paused) {
    ApplyPauseAndSwitches(paused);
}

// Without settings, or in editor mode, neither the pause nor the switches are touched. Otherwise
// both switches are sent again on pause and on resume, so the mixer volumes follow the settings.
void SoundManager::ApplyPauseAndSwitches(bool pause) {
    if (settings == nullptr || engine::EditorMode::IsEnabled()) {
        return;
    }
    engine::AudioSystem::Get().SetPaused(pause);
    SetMusicEnabled(settings->GetMusicEnabled());
    SetSoundEnabled(settings->GetSoundEnabled());
}

void SoundManager::RegisterAmbienceGroup(AmbienceGroup& group) {
    // Groups are compared by identity, so registering the same one twice leaves a single entry.
    if (std::ranges::none_of(ambienceGroups, [&group](const Ref<AmbienceGroup>& known) { return known == &group; })) {
        ambienceGroups.emplace_back(&group);
    }
}

void SoundManager::UnRegisterAmbienceGroup(AmbienceGroup& group) {
    // Entries that have become null are dropped in the same pass.
    std::erase_if(ambienceGroups,
                  [&group](const Ref<AmbienceGroup>& known) { return known == nullptr || known == &group; });
}

void SoundManager::ActivateAmbienceGroups() {
    for (const Ref<AmbienceGroup>& group : ambienceGroups) {
        if (group != nullptr) {
            group->GetNode().SetActive(true);
        }
    }
}

void SoundManager::DeactivateAmbienceGroups() {
    for (const Ref<AmbienceGroup>& group : ambienceGroups) {
        if (group == nullptr) {
            continue;
        }
        group->GetNode().SetActive(false);
        // The members are switched off along with the group's node, whereas ActivateAmbienceGroups
        // turns on the node alone.
        group->SetMembersActive(false);
    }
}

void SoundManager::OnUnitAnimatorStateEnter(const RuntimeSoundEventHandler::ClipInfo& clipInfo,
                                            const engine::AnimatorStateInfo& stateInfo) {
    runtimeSoundEventHandler.OnUnitAnimatorStateEnter(clipInfo, stateInfo);
}

void SoundManager::InitUnitRuntimeSoundEvents(const RuntimeAnimationSounds* sounds) {
    // A null set leaves the handler's current events in place.
    if (sounds != nullptr) {
        runtimeSoundEventHandler.InitUnitRuntimeEvents(*sounds);
    }
}

void SoundManager::InitUnitRuntimeSoundEvents(
    const std::vector<RuntimeAnimationSounds::AnimationSoundsDefinition>& definitions) {
    runtimeSoundEventHandler.InitUnitRuntimeEvents(definitions);
}

}  // namespace grix
