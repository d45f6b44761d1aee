/*
 * Turns sound events into audio source nodes and ends them again by fading. A play passes from the
 * event to its containers, where the gate and the random choice decide, and on to CreateInstance,
 * which applies the remaining refusals before it instantiates a blueprint. Registered loops are
 * tracked in playingLoopingSfx, which keeps a second instance of the same blueprint from starting;
 * other instances are found by the AudioSourceInfo on their nodes. Fades run as routines over
 * several frames and recheck their refs, because a node can vanish in between. SetUp must have
 * supplied a sound setup with a mixer, or no instance is made.
 */
#include "presentation/sound/SoundManager.h"

#include <algorithm>
#include <limits>

#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/sound/AudioSourceInfo.h"
#include "presentation/sound/SoundSetup.h"
#include "progression/GlobalData.h"
#include "progression/Globals.h"
#include "settings/Settings.h"

namespace grix {

namespace {

// Bounds the retries of a random pick, so that an unlucky run of draws cannot hold up the frame.
constexpr int kMaxRandomDraws = 15;
constexpr float kMaxFadeSeconds = 2;
const std::string kIngameSfxGroup = "Ingame_SFX";

// The cap applies before the time scale: 5000 ms becomes 2 seconds, and 4 at a time scale of 2. A
// result of 0, from a zero time or a zero scale, means no fade to the callers.
float FadeSeconds(std::int32_t milliseconds) {
    return engine::Time::Scale() * std::min(static_cast<float>(milliseconds) / 1000, kMaxFadeSeconds);
}

}  // namespace

// Draws until it hits an index that is not in usedItems. Avoidance is skipped when numUsedItems is
// below 1, or when it reaches numItems, since the remembered items could then cover every choice.
int SoundManager::RandomList::GetRandomFreeItem(int numItems, int numUsedItems) {
    if (numUsedItems >= numItems || numUsedItems < 1) {
        return engine::Random::Range(0, numItems);
    }
    // Creating the list here switches the memory on; AddItem does nothing while it is absent.
    if (!usedItems) {
        usedItems.emplace();
    }
    for (int draw = 0; draw < kMaxRandomDraws; ++draw) {
        const int item = engine::Random::Range(0, numItems);
        if (std::ranges::find(*usedItems, item) == usedItems->end()) {
            return item;
        }
    }
    // After 15 draws that all hit recent items the first item is taken, recent or not.
    return 0;
}

// Drops the oldest entries until there is room for one more, then appends. With numUsedItems 2 and
// the list [3, 1], adding 0 drops 3 and leaves [1, 0]. The test for empty ends the loop when
// numUsedItems is 0.
void SoundManager::RandomList::AddItem(int item, int numUsedItems) {
    if (!usedItems) {
        return;
    }
    while (!usedItems->empty() && std::ssize(*usedItems) >= numUsedItems) {
        usedItems->erase(usedItems->begin());
    }
    // The fallback pick of index 0 may still be in the list, and a duplicate would waste a slot of
    // the memory.
    if (std::ranges::find(*usedItems, item) == usedItems->end()) {
        usedItems->push_back(item);
    }
}

SoundManager& SoundManager::Get() {
    if (instance == nullptr) {
        Node& node = Node::Create("Sounds");
        SoundManager& manager = node.AddComponent<SoundManager>();
        instance = &manager;
        // Init runs on this path alone. OnCreate only claims the instance, and OnFrame stays idle
        // until Init has set the flag.
        manager.Init();
    }
    return *instance;
}

bool SoundManager::Exists() {
    return instance != nullptr;
}

SoundManager::~SoundManager() = default;

void SoundManager::OnCreate() {
    if (instance == nullptr) {
        instance = this;
    }
}

void SoundManager::Init() {
    playingMusic.clear();
    playingLoopingSfx.clear();
    ambienceGroups.clear();
    // The handler decides when an animation's sound is due and calls back with its speed, which
    // reaches the play as the additional time scale.
    runtimeSoundEventHandler.Init(
        [this](const SoundEvent* soundEvent, float speed) { PlayRuntimeSoundEvent(soundEvent, speed); });
    currentHeroGear = {};
    // Without a root the configuration stays null, and CreateInstance refuses each play until
    // SetUp is called.
    if (const Globals* root = Globals::GetDontCreate()) {
        SetUp(root->settings, root->soundSetup(),
              root->globalData != nullptr ? root->globalData->heroGearSoundSetup.Get() : nullptr);
    }
    initialized = true;
}

void SoundManager::SetUp(Settings* newSettings, const SoundSetup* newSoundSetup,
                         const HeroGearSoundSetup* newHeroGearSoundSetup) {
    settings = newSettings;
    soundSetup = newSoundSetup;
    heroGearSoundSetup = newHeroGearSoundSetup;
    // The mixer always follows the setup, so passing a null setup also stops new instances from
    // being made.
    mixer = soundSetup != nullptr ? soundSetup->mixer : nullptr;
    if (mixer != nullptr) {
        engine::AudioSystem::Get().SetMixer(*mixer);
    }
    if (settings != nullptr && settings->IsSoundInfoEnabled()) {
        CreateSoundInfo();
    }
}

int SoundManager::LiveInstanceCount() const {
    // Counts the direct children of the manager's node, without the info panel. Instances that
    // follow a parent live under that parent and do not count.
    return GetNode().ChildCount() - (soundInfo != nullptr ? 1 : 0);
}

// Playing

void SoundManager::PlaySoundEvent(const SoundEvent* soundEvent, bool inGameOnly) {
    std::vector<Ref<Node>> createdSounds;
    PlaySoundEvent(soundEvent, &createdSounds, nullptr, false, 1, inGameOnly);
}

void SoundManager::PlaySoundEvent(const SoundEvent* soundEvent, std::vector<Ref<Node>>* createdSounds,
                                  Node* parentTransform, bool followParent, float additionalTimeScale,
                                  bool inGameOnly) {
    std::vector<CreatedSound> created;
    PlaySoundEvent(soundEvent, parentTransform, followParent, &created, additionalTimeScale, inGameOnly);
    // Registration waits until the whole event has played. Two loops of one event that share a
    // blueprint therefore both start, while a later play of that blueprint is refused as long as
    // an entry remains.
    for (const CreatedSound& createdSound : created) {
        if (createdSounds != nullptr) {
            createdSounds->push_back(createdSound.soundEffect);
        }
        if (createdSound.sound->Looping()) {
            playingLoopingSfx.push_back(createdSound);
            StartFadeIn(createdSound);
        }
    }
}

void SoundManager::PlaySoundEvent(const SoundEvent* soundEvent, Node* parentTransform, bool followParent,
                                  std::vector<CreatedSound>* createdSounds, float additionalTimeScale,
                                  bool inGameOnly) {
    if (soundEvent == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < soundEvent->soundContainers.size(); ++index) {
        const SoundEvent::SoundContainer& container = soundEvent->soundContainers[index];
        if (container.sounds.empty()) {
            continue;
        }
        // The record belongs to this event and container index, so each container has its own gate
        // and its own random memory.
        PlayingSoundContainer& playing = GetPlayingSound(*soundEvent, static_cast<int>(index));
        playing.name = soundEvent->Name();

        // A gate of 200 ms at time scale 1 skips a play 0.1 seconds after the last start and lets
        // one through after 0.25. It is tested once per container, so the sounds of a container
        // that plays them all do not block each other.
        const float gateSeconds = static_cast<float>(container.gate) / 1000 * engine::Time::Scale();
        if (engine::Time::Now() < playing.lastStartedTime + gateSeconds) {
            continue;
        }

        if (container.random) {
            const int count = static_cast<int>(container.sounds.size());
            const int picked = playing.randomList.GetRandomFreeItem(count, container.randomDontRepeatLastCount);
            // A pick is remembered only if it really started; one refused by chance or culling
            // stays available for the next play.
            if (picked >= 0 &&
                PlaySoundEventContainer(playing, *soundEvent, &container.sounds[static_cast<std::size_t>(picked)],
                                        parentTransform, followParent, createdSounds, 1, inGameOnly)) {
                playing.randomList.AddItem(picked, container.randomDontRepeatLastCount);
            }
        } else {
            for (const SoundEvent::Sound& sound : container.sounds) {
                PlaySoundEventContainer(playing, *soundEvent, &sound, parentTransform, followParent, createdSounds,
                                        additionalTimeScale, inGameOnly);
            }
        }
    }
    // After the new instances started, as designed: an event that stops its own category stops itself too.
    if (soundEvent->stopMusic) {
        StopPlaying(SoundCategory::Music);
    }
    if (soundEvent->stopAmbience) {
        StopPlaying(SoundCategory::Ambience);
    }
    if (soundEvent->stopEffects) {
        StopPlaying(SoundCategory::Effect);
    }
}

// Searches by the event's address and the container's index, and adds a fresh record on the first
// play. Callers keep the returned reference while they create instances.
SoundManager::PlayingSoundContainer& SoundManager::GetPlayingSound(const SoundEvent& soundEvent, int containerId) {
    for (PlayingSoundContainer& playing : playingSoundEvents) {
        if (playing.soundEventInstanceId == &soundEvent && playing.containerId == containerId) {
            return playing;
        }
    }
    return playingSoundEvents.emplace_back(
        PlayingSoundContainer{.soundEventInstanceId = &soundEvent, .containerId = containerId});
}

// Returns whether an instance was made, which the random branch needs in order to update its
// memory.
bool SoundManager::PlaySoundEventContainer(PlayingSoundContainer& playing, const SoundEvent& soundEvent,
                                           const SoundEvent::Sound* sound, Node* parentTransform, bool followParent,
                                           std::vector<CreatedSound>* createdSounds, float additionalTimeScale,
                                           bool inGameOnly) {
    if (sound == nullptr || sound->disabled) {
        return false;
    }
    Node* instanceNode =
        CreateInstance(&playing, soundEvent, sound, parentTransform, followParent, additionalTimeScale, inGameOnly);
    if (instanceNode != nullptr && createdSounds != nullptr) {
        createdSounds->push_back({sound, instanceNode});
    }
    return instanceNode != nullptr;
}

// Refuses only sources whose priority equals the cull priority, and only above the threshold: with
// a threshold of 30, the play that finds 30 live instances still starts and the one that finds 31
// does not. It reads soundSetup unchecked, so the caller must have tested it.
bool SoundManager::ShouldBeCulled(const engine::AudioSource& source) const {
    return !introPlaying && LiveInstanceCount() > soundSetup->cullThreshold &&
           source.priority == soundSetup->cullPriority;
}

// Tests all refusals it can read from the blueprint before it instantiates anything. A null result
// leaves the container's gate as it was, so a refused play does not delay the next one.
Node* SoundManager::CreateInstance(PlayingSoundContainer* playing, const SoundEvent& soundEvent,
                                   const SoundEvent::Sound* sound, Node* parentTransform, bool followParent,
                                   float additionalTimeScale, bool inGameOnly) {
    if (playing == nullptr || sound == nullptr || mixer == nullptr || soundSetup == nullptr) {
        GrixLogger::LogError("Sound is null");
        return nullptr;
    }
    const std::string& group = inGameOnly ? GrixAssets::kIngameGroup : GrixAssets::kSoundEventsGroup;
    const Node* blueprint = sound->LoadSoundBlueprint(group);
    if (blueprint == nullptr) {
        GrixLogger::LogError("Sound blueprint is null");
        return nullptr;
    }
    // A chance of 0.25 lets a draw of 0.1 play and refuses one of 0.25 or more. The intro
    // overrides chance here and culling below, so its sounds are not left out at random.
    if (engine::Random::Value() >= sound->chance && !introPlaying) {
        return nullptr;
    }
    // The loop flag is read from the blueprint because no instance exists yet. Switched-off sound
    // and fast forward suppress one-shot effects only; looping effects, music and ambience pass
    // this test.
    const auto* blueprintSource = blueprint->GetComponent<engine::AudioSource>();
    const bool loops = blueprintSource != nullptr && blueprintSource->loop;
    if (sound->category == SoundCategory::Effect && (!soundEnabled || gameState == GameState::STATE_FAST_FORWARD) &&
        !loops) {
        return nullptr;
    }
    if (blueprintSource != nullptr && ShouldBeCulled(*blueprintSource)) {
        return nullptr;
    }
    // Compares blueprint names instead of sounds, so different events that share a looping
    // blueprint still give one instance.
    for (const CreatedSound& looping : playingLoopingSfx) {
        const Node* other = looping.sound != nullptr ? looping.sound->LoadSoundBlueprint(group) : nullptr;
        if (other != nullptr && other->Name() == blueprint->Name()) {
            return nullptr;
        }
    }

    Node& node = engine::Instantiate(*blueprint);
    AudioSourceInfo& info = node.AddComponent<AudioSourceInfo>();
    // A designed time of 0 becomes the setup's default here, for fades that start from the audio
    // source. FadeOutSound for a CreatedSound reads the sound's own time instead, and there 0
    // means an immediate end.
    info.fadeOutTime = sound->fadeOutTime != 0 ? sound->fadeOutTime : soundSetup->defaultFadeOutTime;
    info.soundEventRef = &soundEvent;
    info.category = sound->category;

    auto* source = node.GetComponent<engine::AudioSource>();
    // A source needs an output group to go through the mixer; without one the new node is removed
    // at once.
    if (source == nullptr || source->outputGroup.empty()) {
        node.DestroyNow();
        return nullptr;
    }

    // A delayMin of 500 ms at time scale 2 and additional scale 1 gives 0.25 seconds; with
    // ignoreTimeScale it stays 0.5.
    float delay = static_cast<float>(sound->delayMin) / 1000;
    if (!sound->ignoreTimeScale) {
        delay /= engine::Time::Scale() * additionalTimeScale;
    }
    source->PlayDelayed(delay);
    // Volume and pitch scale what the blueprint set. With pitchMin 0.9, pitchMax 1.1 and a draw of
    // 0.25, the pitch is multiplied by 0.95.
    source->volume *= sound->volumeScaleMin;
    source->pitch *= sound->pitchMin + engine::Random::Value() * (sound->pitchMax - sound->pitchMin);
    // The live mixer knows its groups by name, so a group of the template that it holds is already bound to it.
    static_cast<void>(engine::AudioSystem::Get().Mixer().HasGroup(source->outputGroup));

    // The gate starts here, once nothing can refuse the play any more.
    playing->lastStartedTime = engine::Time::Now();

    // The info panel copies this name. The check for running loops is not affected by it, because
    // it compares the names of blueprints, not of instances.
    std::string name = node.Name() + " - " + playing->name;
    if (parentTransform != nullptr) {
        name += " - " + parentTransform->Name();
    }
    node.SetName(std::move(name));

    // A following instance moves under its parent, out of reach of the stops that search below the
    // manager's node. Any other instance takes the parent's position just once.
    if (followParent) {
        if (parentTransform != nullptr) {
            node.SetParent(parentTransform, engine::Keep::Local);
        }
    } else {
        node.SetParent(&GetNode(), engine::Keep::Local);
        if (parentTransform != nullptr) {
            // Must come after SetParent: Keep::Local preserves local values, so a world position
            // set earlier would be reinterpreted relative to the manager's node.
            node.SetPosition(parentTransform->Position());
        }
    }
    // One-shots remove themselves when their audio ends, whereas a loop lives until something
    // stops it.
    if (!source->loop) {
        node.AddComponent<DestroyWhenAudioNotPlaying>();
    }
    return &node;
}

void SoundManager::PlayRuntimeSoundEvent(const SoundEvent* soundEvent, float animationSpeed) {
    std::vector<Ref<Node>> createdSounds;
    // The speed divides the start delay of sounds in containers that play them all: at speed 2 and
    // time scale 1, a delay of 400 ms becomes 200.
    PlaySoundEvent(soundEvent, &createdSounds, nullptr, false, animationSpeed, false);
}

void SoundManager::OnHeroGearFoleyHatSound(std::string_view /*name*/) {
    if (heroGearSoundSetup == nullptr) {
        return;
    }
    for (const auto& [slot, itemId] : currentHeroGear.map) {
        // Items without an entry in the dictionary are skipped, so gear needs no foley sound.
        if (const SoundEvent* const* soundEvent = heroGearSoundSetup->SoundsDictionary().Find(itemId)) {
            PlaySoundEvent(*soundEvent, false);
        }
    }
}

// Stopping

std::vector<engine::AudioSource*> SoundManager::SourcesUnderContainer() const {
    return GetNode().GetComponentsInChildren<engine::AudioSource>();
}

// Effects are found by the category on their nodes, but music and ambience through playingMusic,
// so an instance of those two that is not listed there keeps playing.
void SoundManager::StopPlaying(SoundCategory soundCategory) {
    if (soundCategory == SoundCategory::Effect) {
        for (engine::AudioSource* source : SourcesUnderContainer()) {
            const auto* info = source->GetComponent<AudioSourceInfo>();
            if (info != nullptr && info->category == SoundCategory::Effect) {
                FadeOutInstance(*source);
            }
        }
        return;
    }
    if (soundCategory != SoundCategory::Music && soundCategory != SoundCategory::Ambience) {
        return;
    }
    // Rebuilds the list without the stopped category. Leaving the list also ends a running
    // fade-in, which would otherwise keep raising the volume against the fade-out.
    std::vector<CreatedSound> kept;
    for (const CreatedSound& createdSound : std::exchange(playingMusic, {})) {
        if (createdSound.sound == nullptr || createdSound.sound->category != soundCategory) {
            kept.push_back(createdSound);
        } else if (createdSound.sound->fadeOutTime < 1) {
            if (createdSound.soundEffect != nullptr) {
                createdSound.soundEffect->Destroy();
            }
        } else {
            StartRoutine(FadeOutSound(createdSound));
        }
    }
    playingMusic = std::move(kept);
}

void SoundManager::StopSoundEvent(const SoundEvent* soundEvent) {
    if (soundEvent == nullptr) {
        return;
    }
    for (const SoundEvent::SoundContainer& container : soundEvent->soundContainers) {
        for (const SoundEvent::Sound& sound : container.sounds) {
            if (sound.Looping()) {
                // Walks backwards so that an erase does not shift entries still to be visited. The
                // entry is copied first because the erase destroys it while the fade still needs
                // its values.
                for (std::size_t index = playingLoopingSfx.size(); index-- > 0;) {
                    if (playingLoopingSfx[index].sound == &sound) {
                        const CreatedSound createdSound = playingLoopingSfx[index];
                        playingLoopingSfx.erase(playingLoopingSfx.begin() + static_cast<std::ptrdiff_t>(index));
                        StartRoutine(FadeOutSound(createdSound));
                    }
                }
                continue;
            }
            // One-shots are not registered, so they are recognised by the event noted on their
            // node.
            for (engine::AudioSource* source : SourcesUnderContainer()) {
                const auto* info = source->GetComponent<AudioSourceInfo>();
                if (info != nullptr && info->soundEventRef == soundEvent) {
                    FadeOutInstance(*source);
                }
            }
        }
    }
}

void SoundManager::StopAudioSource(engine::AudioSource& source) {
    // Removing the entry right away ends its fade-in and lets the same blueprint start again while
    // this instance is still fading.
    if (source.loop) {
        RemoveLoopingEntriesOf(source.GetNode());
    }
    FadeOutInstance(source);
}

void SoundManager::StopPlayingIngameSfx() {
    for (engine::AudioSource* source : SourcesUnderContainer()) {
        if (source->GetComponent<AudioSourceInfo>() != nullptr && source->outputGroup == kIngameSfxGroup) {
            FadeOutInstance(*source);
        }
    }
}

void SoundManager::RemoveLoopingEntriesOf(const Node& node) {
    for (std::size_t index = playingLoopingSfx.size(); index-- > 0;) {
        if (playingLoopingSfx[index].soundEffect.Get() == &node) {
            playingLoopingSfx.erase(playingLoopingSfx.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

// Tells a fade-in whether its sound is still meant to play. Both the sound and the node must
// match, as one sound can have had several instances.
bool SoundManager::IsListed(const CreatedSound& createdSound) const {
    const auto same = [&createdSound](const CreatedSound& other) {
        return other.sound == createdSound.sound && other.soundEffect.Get() == createdSound.soundEffect.Get();
    };
    return std::ranges::any_of(playingMusic, same) || std::ranges::any_of(playingLoopingSfx, same);
}

// Fades

void SoundManager::StartFadeIn(const CreatedSound& createdSound) {
    if (createdSound.sound == nullptr || createdSound.soundEffect == nullptr) {
        return;
    }
    const float fadeTime = FadeSeconds(createdSound.sound->fadeInTime);
    auto* source = createdSound.soundEffect->GetComponent<engine::AudioSource>();
    if (fadeTime <= 0 || source == nullptr) {
        return;
    }
    // This volume already includes the sound's own scale and is the fade's target, so it must be
    // read before it is set to 0. Silencing now, not after the delay, avoids a loud start.
    const float volume = source->volume;
    source->volume = 0;
    const float delay = engine::Time::Scale() * static_cast<float>(createdSound.sound->delayMin) / 1000;
    StartRoutine(FadeInSound(createdSound, source, fadeTime, volume, delay));
}

// Takes its arguments by value because the routine outlives the call that started it. It stops
// without touching the volume once the sound is no longer listed, so a fade-out can take over from
// the level reached.
Routine SoundManager::FadeInSound(CreatedSound createdSound, Ref<engine::AudioSource> audioSource, float fadeTime,
                                  float volume, float delay) {
    if (delay > 0) {
        co_await Wait::Seconds(delay);
    }
    float fraction = 0;
    while (IsListed(createdSound) && audioSource != nullptr) {
        // With a fadeTime of 0.5 and frames of 0.1 seconds, each frame adds 0.2 and the fifth
        // reaches full volume.
        fraction = std::min(fraction + engine::Time::Delta() / fadeTime, 1.0f);
        audioSource->volume = fraction * volume;
        if (fraction >= 1) {
            co_return;
        }
        co_await Wait::NextFrame();
    }
}

Routine SoundManager::FadeOutSound(CreatedSound createdSound) {
    if (createdSound.sound == nullptr || createdSound.soundEffect == nullptr) {
        co_return;
    }
    const float fadeTime = FadeSeconds(createdSound.sound->fadeOutTime);
    Ref<engine::AudioSource> source = createdSound.soundEffect->GetComponent<engine::AudioSource>();
    // With no time to fade, or no source to fade, the node is destroyed directly.
    if (fadeTime <= 0 || source == nullptr) {
        createdSound.soundEffect->Destroy();
        co_return;
    }
    // Starts from the current volume, so a sound stopped halfway through its fade-in does not jump
    // to full first.
    const float volume = source->volume;
    float fraction = 1;
    while (createdSound.soundEffect != nullptr && source != nullptr) {
        // The end is tested one frame after the volume reached 0, so the node goes only once it is
        // silent.
        if (fraction <= 0) {
            createdSound.soundEffect->Destroy();
            co_return;
        }
        fraction -= engine::Time::Delta() / fadeTime;
        source->volume = std::max(fraction, 0.0f) * volume;
        co_await Wait::NextFrame();
    }
}

void SoundManager::FadeOutInstance(engine::AudioSource& source) {
    const auto* info = source.GetComponent<AudioSourceInfo>();
    // Instances made here carry their fade time, default included. A source without that info uses
    // the setup's default, or 0 when there is no setup.
    const std::int32_t fadeOutTime =
        info != nullptr ? info->fadeOutTime : (soundSetup != nullptr ? soundSetup->defaultFadeOutTime : 0);
    StartRoutine(FadeOutSound(Ref<engine::AudioSource>(&source), fadeOutTime));
}

Routine SoundManager::FadeOutSound(Ref<engine::AudioSource> audioSource, std::int32_t fadeOutTime) {
    // A fading loop must leave the list first, or its entry would go on blocking new plays of its
    // blueprint.
    if (audioSource != nullptr && audioSource->loop) {
        RemoveLoopingEntriesOf(audioSource->GetNode());
    }
    const float fadeTime = FadeSeconds(fadeOutTime);
    const float volume = audioSource != nullptr ? audioSource->volume : 0;
    float fraction = 1;
    while (audioSource != nullptr) {
        if (fraction <= 0) {
            // A one-shot stays, silent, until its audio ends and it removes itself.
            if (audioSource->loop) {
                audioSource->GetNode().Destroy();
            }
            co_return;
        }
        // A zero fade time skips the division and silences the source in this pass; a loop is then
        // destroyed in the next frame.
        fraction = fadeTime > 0 ? fraction - engine::Time::Delta() / fadeTime : 0;
        audioSource->volume = std::max(fraction, 0.0f) * volume;
        co_await Wait::NextFrame();
    }
}

// Each frame

void SoundManager::OnFrame() {
    if (!initialized) {
        return;
    }
    runtimeSoundEventHandler.Update();
    UpdateSoundInfo();
    // Drops loops whose node was destroyed elsewhere, for instance with the parent they followed.
    // CreateInstance does not look at the node, so a stale entry would keep refusing its
    // blueprint.
    for (std::size_t index = playingLoopingSfx.size(); index-- > 0;) {
        if (playingLoopingSfx[index].soundEffect == nullptr) {
            playingLoopingSfx.erase(playingLoopingSfx.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

void SoundManager::CreateSoundInfo() {
    // UpdateSoundInfo calls this each frame, so an existing panel has to be left alone.
    if (soundInfo != nullptr) {
        return;
    }
    Node& root = Node::Create("Sound Info", &GetNode());
    // The panel shows its text as node names. Live and Max must stay the first two children,
    // because UpdateSoundInfo renames them by index.
    Node::Create("Live: 0", &root);
    Node::Create("Max: 0", &root);
    soundInfoDetails = &Node::Create("Max Details", &root);
    soundInfo = &root;
    soundInfoCreated = true;
}

void SoundManager::DestroySoundInfo() {
    if (soundInfo != nullptr) {
        soundInfo->DestroyNow();
    }
    soundInfo = nullptr;
    soundInfoDetails = nullptr;
    soundInfoCreated = false;
    // A panel switched on again starts with a new maximum.
    maxSoundCount = 0;
}

void SoundManager::UpdateSoundInfo() {
    // Reads the setting each frame, so switching it while the game runs adds or removes the panel
    // on the next update.
    const bool wanted = settings != nullptr && settings->IsSoundInfoEnabled();
    if (!wanted) {
        if (soundInfoCreated) {
            DestroySoundInfo();
        }
        return;
    }
    CreateSoundInfo();
    const int count = LiveInstanceCount();
    const std::vector<Node*> counters = soundInfo->Children();
    counters[0]->SetName(fmt::format("Live: {}", count));
    // The details change only at a new maximum: after counts of 3, 5 and 4 the panel reads Live 4
    // and Max 5, and still lists the five instances of the peak.
    if (count <= maxSoundCount) {
        return;
    }
    maxSoundCount = count;
    counters[1]->SetName(fmt::format("Max: {}", count));
    for (Node* detail : soundInfoDetails->Children()) {
        detail->DestroyNow();
    }
    for (Node* child : GetNode().Children()) {
        // The panel is itself a child of the manager's node and would otherwise appear among the
        // sounds.
        if (child != soundInfo.Get()) {
            Node::Create(child->Name(), soundInfoDetails);
        }
    }
}

}  // namespace grix
