#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "core/assets/SubObjectReference.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace grix {

class EffectsPlayer;
class Settings;
class SoundEvent;
struct ActiveEffect;

/// One visual part of a named effect: a template spawned at a locator with offsets, a delay, a colour and a scale.
struct EffectComponent {
    SubObjectReference effectReference;
    /// Empty for the node that plays the effect.
    std::string locatorId;
    /// The spawned object becomes a child of the locator; otherwise it is only placed there.
    bool followLocator = false;
    Vector3 positionOffset;
    /// Euler angles in degrees.
    Vector3 rotationOffset;
    /// The requested scale is meant in world units.
    bool worldScale = false;
    Color color = Color::White();
    /// Takes the colour override of the call.
    bool inheritColor = false;
    bool inheritSortingLayer = false;
    bool inheritCameraLayer = false;
    /// Seconds of frame time before the part is spawned.
    float delay = 0;
    /// Any other value than 1 wraps the spawned object in a scale container.
    float scale = 1;

    void Describe(Archive& archive);
};

struct EffectSoundComponent {
    const SoundEvent* soundEvent = nullptr;
    /// The created sounds become part of the effect's record, so stopping the effect stops them.
    bool stopOnEffectStop = false;
    bool followParent = false;

    void Describe(Archive& archive);
};

/// A designed recipe that callers play by name.
struct Effect {
    /// Compared exactly.
    std::string name;
    /// Played once when the component wakes, and again whenever the effect pool hands out its instance again.
    bool autoStart = false;
    /// Lists of lower precedence are not played for a call of this name.
    bool overrides = false;
    /// A test switch for designers: DebugPlay fires the effect and clears it.
    bool debugTrigger = false;
    std::vector<EffectComponent> components;
    std::vector<EffectSoundComponent> soundComponents;

    bool IsEmpty() const { return components.empty() && soundComponents.empty(); }

    void Describe(Archive& archive);
};

/// Named effects that many templates share.
///
///     {"$type": "EffectPackage", "effectPackageId": "battle", "effects": [{"name": "CT_Hit", "components": [...]}]}
struct EffectPackage : engine::DataAsset {
    std::string effectPackageId;
    std::vector<Effect> effects;

    void Describe(Archive& archive) override;
};

/// Plays the designed visual effects of a template by name: its own effects and those of its packages, at its
/// locators. Every view and menu plays effects through one of these; it owns the player that spawns them.
class Effects : public Component {
public:
    /// OneShot parts end by themselves; Stoppable ones are kept until stopped by name; a Singleton is not started again
    /// while one of its name is active.
    GRIX_NESTED_ENUM(EffectType, OneShot, Stoppable, Singleton);

    struct EffectPackageEntry {
        /// The package's designed id; kept with the entry.
        std::string effectPackageId;
        const EffectPackage* package = nullptr;
        /// Tints every effect of this package in place of the call's colour.
        bool overrideColor = false;
        Color overrideColorColor = Color::White();

        const EffectPackage* GetEffectPackage() const { return package; }

        void Describe(Archive& archive);
    };

    struct PlayEffectParameters {
        EffectType effectType = EffectType::OneShot;
        /// Places each part at `worldPos` instead of at its locator; with `locatorOverridesY`, a part that names a
        /// locator takes the locator's height, which is written back into `worldPos`.
        bool useWorldPos = false;
        bool locatorOverridesY = true;
        Vector3 worldPos;
        /// Added to each spawned object's world position at the end.
        Vector3 offset;
        Vector3 scale{1, 1, 1};
        bool useRotation = false;
        /// A world rotation in Euler degrees.
        Vector3 rotation;
        bool useLookAt = false;
        Vector3 lookAt;
        /// The node that plays the effect; none for the component's own.
        Node* parent = nullptr;
        bool overrideColor = false;
        Color overrideColorColor = Color::White();
    };

    using LocatorTable = std::map<std::string, Ref<Node>, std::less<>>;

    float largeUnitScaleFactor = 1;
    bool useLargeUnitScaleFactor = false;
    std::vector<EffectPackageEntry> effectPackages;
    /// Added at run time, and searched before everything else.
    std::vector<const EffectPackage*> overridePackages;
    std::vector<Effect> effects;
    int numLocalLocators = 0;

    Effects();
    ~Effects() override;

    void Describe(Archive& archive) override;

    void PlayEffect(std::string_view name);
    /// Once, as a one-shot.
    void PlayEffect2(std::string_view name);
    void PlayEffectStoppable(std::string_view name);
    void PlayEffectSingleton(std::string_view name);
    std::shared_ptr<ActiveEffect> PlayEffectWithOffset(std::string_view name, const Vector3& offset,
                                                       EffectType effectType = EffectType::OneShot);
    /// The one way into the player; the parameters' scale and height may be changed in place.
    std::shared_ptr<ActiveEffect> PlayEffectWithParameters(std::string_view name, PlayEffectParameters& parameters);
    /// An effect that spans two points, such as a beam: each axis of `stretchDimensions` above 0 scales by the
    /// distance.
    std::shared_ptr<ActiveEffect> PlayEffectStretched(std::string_view name, const Vector3& worldPos1,
                                                      const Vector3& worldPos2, const Vector3& stretchDimensions,
                                                      bool overrideColors, const Color& colors,
                                                      EffectType effectType = EffectType::OneShot);
    /// Re-aims a running stretched effect.
    static void StretchEffect(const ActiveEffect* record, const Vector3& from, const Vector3& to,
                              const Vector3& stretchDimensions);
    static void PlayEffectInChildren(Node* node, std::string_view name);

    /// Emission stops at once and the objects go 2 seconds later, so live particles fade out.
    void StopEffect(std::string_view name);
    /// Removes them at once.
    void KillEffect(std::string_view name);
    void StopEffectWithDelay(std::string_view name, float delay);
    void RemoveEffectFromQueue(std::string_view name);

    /// Does nothing for a missing package, or one that is already there.
    void AddEffectPackage(const EffectPackage* package, bool overrides);
    void FindLocators(Node& root);
    /// Lets a spawned effect find its locators inside another node; names already known keep their node.
    static void SetupLocators(Node* effectRoot, Node* locatorsRoot);
    void Reset();
    void AutoPlay();

    /// The first of that name in the own list, else in the packages; override packages are not searched.
    const Effect* GetEffect(std::string_view name) const;
    bool IsLooping(std::string_view name) const;
    EffectsPlayer& GetEffectsPlayer();
    void SetUseLargeUnitScaleFactor(bool flag) { useLargeUnitScaleFactor = flag; }
    bool IsEffectsDisabled();

    const LocatorTable& Locators() const { return locatorTable; }

    // Bound to animation events and design tools.
    void PlayAnimationSoundEvent(const SoundEvent* sound);
    void StopAnimationSoundEvent(const SoundEvent* sound);
    void DebugPlay();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void TriggerEffect(const Effect& effect);
    void ApplyLargeUnitScale(PlayEffectParameters& parameters) const;

    std::shared_ptr<EffectsPlayer> effectsPlayer;
    LocatorTable locatorTable;
    const Settings* settings = nullptr;
    bool didAutoPlay = false;
};

/// Placed on animator states: plays, stops or kills an effect of the animated model when the state is entered.
class EffectBehaviour : public engine::StateBehaviour {
public:
    GRIX_NESTED_ENUM(ParameterType, PlayEffectStoppable, PlayEffectSingleton, StopEffect, KillEffect);

    ParameterType parameterType = ParameterType::PlayEffectStoppable;
    std::string eventName;

    void Describe(Archive& archive) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    Ref<Effects> effects;
};

}  // namespace grix
