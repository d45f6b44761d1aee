#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "presentation/effects/Effects.h"

namespace grix {

/// The objects that one play of a named effect has spawned: its visual parts, delayed parts once they spawn, and the
/// sounds that stop with it. The caller may keep it to re-aim a stretched effect.
struct ActiveEffect {
    std::string name;
    std::vector<Ref<Node>> components;
};

/// The debug record of one play, on a node of its own under the debug root.
class EffectTriggeredData : public Component {
public:
    std::string name;
    OptionalRef<Node> source;
    float timeSinceTriggered = 0;
    std::vector<Effect> correspondingEffects;
    /// Singletons skipped because one of their name was active.
    std::vector<Effect> loopingEffectsNotStarted;
    std::vector<Ref<Node>> resultingEffects;

protected:
    void OnFrame() override;
};

/// Spawns, queues, tracks and stops the parts of named effects for the one Effects component that owns it. Its sound
/// operations are also the plain sound front of menus and widgets.
class EffectsPlayer : public std::enable_shared_from_this<EffectsPlayer> {
public:
    using PlayEffectParameters = Effects::PlayEffectParameters;
    using LocatorTable = Effects::LocatorTable;
    using EffectType = Effects::EffectType;

    /// One delayed part waiting to spawn.
    struct QueuedEffectComponent {
        std::string name;
        EffectComponent component;
        Ref<Node> transform;
        /// A copy: the caller's object may be gone by the time the part spawns.
        std::shared_ptr<PlayEffectParameters> parameters;
        bool overrideColor = false;
        Color overrideColorColor = Color::White();
        float delay = 0;
        std::shared_ptr<ActiveEffect> activeEffect;
        const LocatorTable* locatorTable = nullptr;
    };

    /// While set, no visual part is spawned; records are still made and sounds still play. For developer scenes.
    static inline bool disableEffects = false;
    /// The application's settings, whose DisableEffects toggle switches every effect off.
    /// The composition root's, set when it makes the effect manager; a test sets its own.
    static inline const Settings* settings = nullptr;

    EffectsPlayer();

    /// While cleared, the sound parts of its effects stay silent and the visual parts still play: a model shown in a
    /// menu to be looked at, such as another player's hero.
    bool playSounds = true;

    /// Walks the override packages, the own effects and the packages, in that order of precedence. One record holds
    /// every part of the play, whichever lists they came from.
    std::shared_ptr<ActiveEffect> PlayEffect(std::string_view name, PlayEffectParameters& parameters,
                                             const std::vector<Effect>& effects, EffectTriggeredData* debugData,
                                             Node& parent, const LocatorTable& locatorTable,
                                             const std::vector<Effects::EffectPackageEntry>& effectPackages,
                                             const std::vector<const EffectPackage*>& overridePackages);
    /// Plays the effects of that name in one list. `didPlayWithOverride` tells whether one of them overrides.
    std::shared_ptr<ActiveEffect> PlayEffect2(std::string_view name, PlayEffectParameters& parameters,
                                              const std::vector<Effect>& effects, bool overrideColor,
                                              const Color& overrideColorColor, EffectTriggeredData* debugData,
                                              Node& parent, bool& didPlayWithOverride, const LocatorTable& locatorTable,
                                              std::shared_ptr<ActiveEffect> activeEffect = nullptr);
    std::shared_ptr<ActiveEffect> PlayEffect3(const Effect& effect, PlayEffectParameters& parameters,
                                              bool overrideColor, const Color& overrideColorColor,
                                              EffectTriggeredData* debugData, Node& parent,
                                              const LocatorTable& locatorTable,
                                              std::shared_ptr<ActiveEffect> activeEffect);
    /// Spawns one visual part from the effect pool and places, scales and tints it.
    static Node* PlayEffectComponent(const EffectComponent& component, Node& transform,
                                     PlayEffectParameters& parameters, bool overrideColor, const Color& color,
                                     const LocatorTable& locatorTable, std::string_view eventName);
    static Node* GetEffectBlueprint(const EffectComponent& component);

    /// Spawns the delayed parts whose time has come.
    void Update();
    void StopEffect(std::string_view name) { StopEffect(name, 2); }
    /// Stops every record of the name: emission ends at once, the objects go back after `delay` seconds.
    void StopEffect(std::string_view name, float delay);
    /// Stops that one record as `StopEffect` does, leaving others of its name playing.
    void StopEffect(const ActiveEffect& record, float delay = 2);
    void RemoveEffectFromQueue(std::string_view name);
    bool EffectIsPlaying(std::string_view name) const;
    static void DeleteEffect(const ActiveEffect& record, float time);
    /// None where there is no debug root.
    EffectTriggeredData* GenerateDebugData(std::string_view effectName, const Node& source);
    static void FindLocators(LocatorTable& table, const std::vector<Effect>& effects, Node& root);

    static void PlaySoundEvent(const SoundEvent* soundEvent, std::vector<Ref<Node>>* createdSounds, Node* transform,
                               bool stop, bool followParent);
    static void StopSoundEvent(const SoundEvent* soundEvent);
    static bool IsEffectsDisabled();

    const std::vector<std::shared_ptr<ActiveEffect>>& ActiveEffects() const { return activeEffects; }
    const std::vector<QueuedEffectComponent>& QueuedEffects() const { return queuedEffects; }

private:
    std::vector<std::shared_ptr<ActiveEffect>> activeEffects;
    std::vector<QueuedEffectComponent> queuedEffects;
    OptionalRef<Node> effectsRoot;
};

/// Forwards the animation events of one node to the effects of another and to the sound player.
class EffectsRedirector : public Component {
public:
    bool playSounds = false;
    bool redirectToSoundManager = false;
    OptionalRef<Node> target;

    void Describe(Archive& archive) override;
    void PlayEffect(std::string_view name);
};

}  // namespace grix
