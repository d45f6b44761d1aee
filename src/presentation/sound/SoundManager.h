#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/heroes/EquipmentMap.h"
#include "core/audio/SoundEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "presentation/sound/RuntimeSoundEventHandler.h"

namespace grix {

namespace engine {
class AudioMixer;
class AudioSource;
struct AnimatorStateInfo;
}  // namespace engine
class AmbienceGroup;
class HeroGearSoundSetup;
class Settings;
class SoundSetup;

/// The one sound engine of the game, on a node named "Sounds" that holds the instances it makes. It plays sound
/// events with their gates, random choice, chance, culling and fades, and keeps the music, the ambience, the mixer's
/// snapshots and the player's sound and music switches. Main thread only.
class SoundManager final : public Component {
public:
    enum class GameState { STATE_NORMAL, STATE_FAST_FORWARD };

    /// One play of a sound: the sound and the node of its instance.
    struct CreatedSound {
        const SoundEvent::Sound* sound = nullptr;
        Ref<Node> soundEffect;
    };

    /// Recently picked indices, which a random pick avoids.
    class RandomList {
    public:
        /// Oldest first; absent until the first pick that avoids repeats.
        std::optional<std::vector<int>> usedItems;

        int GetRandomFreeItem(int numItems, int numUsedItems);
        void AddItem(int item, int numUsedItems);
    };

    /// One (sound event, container) ever played in the run.
    struct PlayingSoundContainer {
        std::string name;
        /// The identity of the sound event.
        const SoundEvent* soundEventInstanceId = nullptr;
        int containerId = 0;
        float lastStartedTime = 0;
        RandomList randomList;
    };

    /// The manager; the first call makes its node.
    static SoundManager& Get();
    /// Whether a manager has been made and still lives.
    static bool Exists();

    ~SoundManager() override;

    /// The configuration it plays with, and the mixer of the setup. The composition root's are taken when the manager
    /// is made; a root-less run, such as a test, hands over its own.
    void SetUp(Settings* newSettings, const SoundSetup* newSoundSetup, const HeroGearSoundSetup* newHeroGearSoundSetup);

    // Playing

    void PlaySoundEvent(const SoundEvent* soundEvent, bool inGameOnly);
    /// Looping sounds are registered and faded in; `createdSounds`, when given, receives every instance.
    void PlaySoundEvent(const SoundEvent* soundEvent, std::vector<Ref<Node>>* createdSounds, Node* parentTransform,
                        bool followParent, float additionalTimeScale, bool inGameOnly);
    /// The core play: looping sounds are neither registered nor faded in.
    void PlaySoundEvent(const SoundEvent* soundEvent, Node* parentTransform, bool followParent,
                        std::vector<CreatedSound>* createdSounds, float additionalTimeScale, bool inGameOnly);
    void PlayRuntimeSoundEvent(const SoundEvent* soundEvent, float animationSpeed);
    /// Plays the foley sound of every equipped gear item.
    void OnHeroGearFoleyHatSound(std::string_view name);
    void SetCurrentHeroGear(EquipmentMap equipment) { currentHeroGear = std::move(equipment); }
    const EquipmentMap& CurrentHeroGear() const { return currentHeroGear; }

    // Stopping

    void StopPlaying(SoundCategory soundCategory);
    void StopSoundEvent(const SoundEvent* soundEvent);
    void StopAudioSource(engine::AudioSource& source);
    void StopPlayingIngameSfx();

    // Music, snapshots and switches

    void PlayMusic(const SoundEvent* environment, bool stopAmbience, bool inGameOnly);
    void SetMixerSnapshot(const std::string& snapshot, float transitionTime);
    const std::string& GetActiveMixerSnaphot() const { return activeSnapshot; }
    const std::string& GetPreviousMixerSnapshot() const { return previousSnapshot; }
    void SetPreviousMixerSnapshot();
    void OnStartLevel(const std::string& snapshot);
    void SetMixerSnapshotOnPopupOpen();
    void SetMixerSnapshotOnPopupClose();
    void OnHelpCenterOpen();
    void OnHelpCenterClose();
    void OnAbilityCardOpen();
    void OnFastForwardBegin();
    void OnFastForwardEnd();

    void SetSoundEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    /// The stored switches, not the applied ones.
    bool GetSoundEnabled() const;
    bool GetMusicEnabled() const;
    void SetIngame(bool isInGame) { inGame = isInGame; }
    bool IsIngame() const { return inGame; }
    void SetIntroPlaying(bool playing) { introPlaying = playing; }
    /// Whether another app plays music; no platform here reports that.
    bool IsDeviceMusicPlaying() const { return false; }

    // Ambience

    void RegisterAmbienceGroup(AmbienceGroup& group);
    void UnRegisterAmbienceGroup(AmbienceGroup& group);
    void ActivateAmbienceGroups();
    void DeactivateAmbienceGroups();

    // Animation-timed sounds

    void OnUnitAnimatorStateEnter(const RuntimeSoundEventHandler::ClipInfo& clipInfo,
                                  const engine::AnimatorStateInfo& stateInfo);
    void OnUnitAnimatorStateUpdate() {}
    void OnUnitAnimatorStateExit() {}
    void InitUnitRuntimeSoundEvents(const RuntimeAnimationSounds* sounds);
    void InitUnitRuntimeSoundEvents(const std::vector<RuntimeAnimationSounds::AnimationSoundsDefinition>& definitions);
    RuntimeSoundEventHandler& GetRuntimeSoundEventHandler() { return runtimeSoundEventHandler; }

    const std::vector<CreatedSound>& PlayingMusic() const { return playingMusic; }
    const std::vector<CreatedSound>& PlayingLoopingSfx() const { return playingLoopingSfx; }
    const std::deque<PlayingSoundContainer>& PlayingSoundEvents() const { return playingSoundEvents; }
    GameState GetGameState() const { return gameState; }
    /// The instances that count for culling.
    int LiveInstanceCount() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    void Init();
    PlayingSoundContainer& GetPlayingSound(const SoundEvent& soundEvent, int containerId);
    bool PlaySoundEventContainer(PlayingSoundContainer& playing, const SoundEvent& soundEvent,
                                 const SoundEvent::Sound* sound, Node* parentTransform, bool followParent,
                                 std::vector<CreatedSound>* createdSounds, float additionalTimeScale, bool inGameOnly);
    Node* CreateInstance(PlayingSoundContainer* playing, const SoundEvent& soundEvent, const SoundEvent::Sound* sound,
                         Node* parentTransform, bool followParent, float additionalTimeScale, bool inGameOnly);
    bool ShouldBeCulled(const engine::AudioSource& source) const;
    /// The active audio sources under the "Sounds" node.
    std::vector<engine::AudioSource*> SourcesUnderContainer() const;
    void RemoveLoopingEntriesOf(const Node& node);
    bool IsListed(const CreatedSound& createdSound) const;

    void StartFadeIn(const CreatedSound& createdSound);
    Routine FadeInSound(CreatedSound createdSound, Ref<engine::AudioSource> audioSource, float fadeTime, float volume,
                        float delay);
    Routine FadeOutSound(CreatedSound createdSound);
    Routine FadeOutSound(Ref<engine::AudioSource> audioSource, std::int32_t fadeOutTime);
    void FadeOutInstance(engine::AudioSource& source);

    void ApplyPauseAndSwitches(bool pause);
    void UpdateSoundInfo();
    void CreateSoundInfo();
    void DestroySoundInfo();

    static inline Ref<SoundManager> instance;

    /// A deque, so that a record stays where it is while a play that it started adds others.
    std::deque<PlayingSoundContainer> playingSoundEvents;
    std::vector<CreatedSound> playingMusic;
    std::vector<CreatedSound> playingLoopingSfx;
    const SoundSetup* soundSetup = nullptr;
    const HeroGearSoundSetup* heroGearSoundSetup = nullptr;
    const engine::AudioMixer* mixer = nullptr;
    Settings* settings = nullptr;
    bool soundEnabled = true;
    bool musicEnabled = true;
    GameState gameState = GameState::STATE_NORMAL;
    bool introPlaying = false;
    bool inGame = false;
    EquipmentMap currentHeroGear;
    RuntimeSoundEventHandler runtimeSoundEventHandler;
    std::string activeSnapshot;
    std::string previousSnapshot;
    std::string levelSnapshot;
    std::vector<Ref<AmbienceGroup>> ambienceGroups;
    bool initialized = false;

    OptionalRef<Node> soundInfo;
    OptionalRef<Node> soundInfoDetails;
    int maxSoundCount = 0;
    bool soundInfoCreated = false;
};

}  // namespace grix
