/*
 * Turns requests for an effect by name into calls on an EffectsPlayer, which each Effects
 * component creates when first needed and updates every frame while effects are enabled. Requests
 * by name meet in PlayEffectWithParameters, which applies the large-unit scale and hands over the
 * effect lists and the locator table. Auto-started and debug-fired effects already have their
 * recipe and go through TriggerEffect instead. The locator table has to be filled before anything
 * plays, so OnCreate searches for locators before it auto-plays. EffectBehaviour drives the same
 * component from animator states.
 */
#include "presentation/effects/Effects.h"

#include <algorithm>

#include "core/audio/SoundEvent.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Animator.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/effects/KillDuration.h"
#include "settings/Settings.h"

namespace grix {
namespace {

constexpr float kStopSeconds = 2;

// An axis with a stretch above 0 gets stretch times distance, which replaces its old scale; the
// other axes keep `unstretched`. From (0, 0, 0) to (3, 4, 0) the distance is 5, so a stretch of
// (0, 0, 0.5) on a scale of 1 gives (1, 1, 2.5).
Vector3 StretchedScale(const Vector3& from, const Vector3& to, const Vector3& stretchDimensions,
                       const Vector3& unstretched) {
    const float distance = glm::distance(from, to);
    Vector3 scale = unstretched;
    for (int axis = 0; axis < 3; ++axis) {
        if (stretchDimensions[axis] > 0) {
            scale[axis] = stretchDimensions[axis] * distance;
        }
    }
    return scale;
}

}  // namespace

void EffectComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effectReference, locatorId, followLocator, positionOffset, rotationOffset, worldScale, color,
                inheritColor, inheritSortingLayer, inheritCameraLayer, delay, scale);
}

void EffectSoundComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, soundEvent, stopOnEffectStop, followParent);
}

void Effect::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, autoStart, overrides, debugTrigger, components, soundComponents);
}

void EffectPackage::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effectPackageId, effects);
}

void Effects::EffectPackageEntry::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effectPackageId, package, overrideColor, overrideColorColor);
}

Effects::Effects() = default;
Effects::~Effects() = default;

void Effects::Describe(Archive& archive) {
    GRIX_FIELDS(archive, largeUnitScaleFactor, useLargeUnitScaleFactor, effectPackages, effects, numLocalLocators);
    GRIX_METHODS(archive, PlayEffect, PlayEffect2, PlayEffectStoppable, PlayEffectSingleton, StopEffect, KillEffect,
                 DebugPlay);
}

void Effects::OnCreate() {
    if (IsEffectsDisabled()) {
        SetEnabled(false);
        return;
    }
    // Called only to create the player now, because OnFrame tests the pointer and never creates
    // one itself.
    GetEffectsPlayer();
    FindLocators(GetNode());
    // AutoPlay is public and may already have run before this point; the flag keeps its effects
    // from starting a second time.
    if (!didAutoPlay) {
        AutoPlay();
    }
}

void Effects::OnStart() {
    // The result is not used. The call fetches the settings pointer if this component does not
    // have it yet.
    IsEffectsDisabled();
}

void Effects::OnFrame() {
    if (effectsPlayer != nullptr && !IsEffectsDisabled()) {
        effectsPlayer->Update();
    }
}

// Until the static settings exist, each call tries again and reports effects as enabled. Once a
// pointer is found it is kept, so a later change of the static one is not seen by this component.
bool Effects::IsEffectsDisabled() {
    if (settings == nullptr) {
        // Those of the composition root, which it hands to the effects player when it makes the effect manager.
        settings = EffectsPlayer::settings;
    }
    return settings != nullptr && settings->GetFeatureToggle(Settings::FeatureToggle::DisableEffects);
}

// Creating on demand lets other methods run before OnCreate. It also means that stopping a name on
// an unused component creates a player.
EffectsPlayer& Effects::GetEffectsPlayer() {
    if (effectsPlayer == nullptr) {
        effectsPlayer = std::make_shared<EffectsPlayer>();
    }
    return *effectsPlayer;
}

void Effects::PlayEffect(std::string_view name) {
    if (IsEffectsDisabled()) {
        return;
    }
    // A looping effect goes out as a Singleton, so that repeated calls do not pile up copies that
    // never end by themselves. An unknown name counts as not looping.
    PlayEffectWithOffset(name, {}, IsLooping(name) ? EffectType::Singleton : EffectType::OneShot);
}

void Effects::PlayEffect2(std::string_view name) {
    if (IsEffectsDisabled()) {
        return;
    }
    PlayEffectWithOffset(name, {}, EffectType::OneShot);
}

void Effects::PlayEffectStoppable(std::string_view name) {
    if (IsEffectsDisabled()) {
        return;
    }
    PlayEffectParameters parameters{.effectType = EffectType::Stoppable};
    PlayEffectWithParameters(name, parameters);
}

void Effects::PlayEffectSingleton(std::string_view name) {
    if (IsEffectsDisabled()) {
        return;
    }
    PlayEffectParameters parameters{.effectType = EffectType::Singleton};
    PlayEffectWithParameters(name, parameters);
}

std::shared_ptr<ActiveEffect> Effects::PlayEffectWithOffset(std::string_view name, const Vector3& offset,
                                                            EffectType effectType) {
    if (IsEffectsDisabled()) {
        return nullptr;
    }
    PlayEffectParameters parameters{.effectType = effectType, .offset = offset};
    return PlayEffectWithParameters(name, parameters);
}

// Does not test the toggle itself; callers that need the test make it first. The scale is
// multiplied in place, so a parameters object that is used again is scaled again: with a factor of
// 1.5, a scale of 1 goes out as 1.5 on the first call and 2.25 on the second.
std::shared_ptr<ActiveEffect> Effects::PlayEffectWithParameters(std::string_view name,
                                                                PlayEffectParameters& parameters) {
    EffectsPlayer& player = GetEffectsPlayer();
    EffectTriggeredData* debugData = player.GenerateDebugData(name, GetNode());
    // A parent replaces only the playing node. The locator table and the debug data still belong
    // to this component.
    Node& playingNode = parameters.parent != nullptr ? *parameters.parent : GetNode();
    ApplyLargeUnitScale(parameters);
    return player.PlayEffect(name, parameters, effects, debugData, playingNode, locatorTable, effectPackages,
                             overridePackages);
}

std::shared_ptr<ActiveEffect> Effects::PlayEffectStretched(std::string_view name, const Vector3& worldPos1,
                                                           const Vector3& worldPos2, const Vector3& stretchDimensions,
                                                           bool overrideColors, const Color& colors,
                                                           EffectType effectType) {
    // The unstretched axes start from 1, before any large-unit factor. locatorOverridesY keeps its
    // default of true, so for a part that names a locator the height need not be that of
    // worldPos1.
    PlayEffectParameters parameters{
        .effectType = effectType,
        .useWorldPos = true,
        .worldPos = worldPos1,
        .scale = StretchedScale(worldPos1, worldPos2, stretchDimensions, Vector3(1)),
        .useLookAt = true,
        .lookAt = worldPos2,
        .overrideColor = overrideColors,
        .overrideColorColor = colors,
    };
    return PlayEffectWithParameters(name, parameters);
}

void Effects::StretchEffect(const ActiveEffect* record, const Vector3& from, const Vector3& to,
                            const Vector3& stretchDimensions) {
    if (record == nullptr) {
        return;
    }
    for (const Ref<Node>& node : record->components) {
        if (node == nullptr) {
            continue;
        }
        // The node's current scale is the base, so unstretched axes keep what they had. Stretched
        // axes are computed afresh from the distance, so calling this every frame does not
        // compound them.
        node->SetLocalScale(StretchedScale(from, to, stretchDimensions, node->LocalScale()));
        // The node has to be moved before it is turned, since the direction to `to` depends on
        // where it stands.
        node->SetPosition(from);
        node->LookAt(to);
    }
}

void Effects::PlayEffectInChildren(Node* node, std::string_view name) {
    if (node == nullptr) {
        return;
    }
    for (Effects* effects : node->GetComponentsInChildren<Effects>()) {
        // Plays a one-shot even for a looping effect, because PlayEffect2 skips the loop test that
        // PlayEffect makes.
        effects->PlayEffect2(name);
    }
}

void Effects::StopEffect(std::string_view name) {
    StopEffectWithDelay(name, kStopSeconds);
}

void Effects::KillEffect(std::string_view name) {
    StopEffectWithDelay(name, 0);
}

// The toggle is not tested here, so effects that started before it was switched on can still be
// stopped.
void Effects::StopEffectWithDelay(std::string_view name, float delay) {
    GetEffectsPlayer().StopEffect(name, delay);
}

void Effects::RemoveEffectFromQueue(std::string_view name) {
    GetEffectsPlayer().RemoveEffectFromQueue(name);
}

// Duplicates are looked for only in the chosen list, so one package can be in both. Only the
// pointer is stored, so the package has to outlive its use here. The locator table is left alone;
// FindLocators or Reset brings in the locators of a package added to the normal list.
void Effects::AddEffectPackage(const EffectPackage* package, bool overrides) {
    if (package == nullptr) {
        return;
    }
    if (overrides) {
        if (std::ranges::find(overridePackages, package) == overridePackages.end()) {
            overridePackages.push_back(package);
        }
        return;
    }
    if (std::ranges::find(effectPackages, package, &EffectPackageEntry::package) == effectPackages.end()) {
        // The new entry has an empty id and no colour override, unlike one set up through
        // Describe.
        effectPackages.push_back({.package = package});
    }
}

void Effects::FindLocators(Node& root) {
    EffectsPlayer::FindLocators(locatorTable, effects, root);
    for (const EffectPackageEntry& entry : effectPackages) {
        if (const EffectPackage* package = entry.GetEffectPackage()) {
            EffectsPlayer::FindLocators(locatorTable, package->effects, root);
        }
    }
}

void Effects::SetupLocators(Node* effectRoot, Node* locatorsRoot) {
    if (effectRoot == nullptr || locatorsRoot == nullptr) {
        return;
    }
    if (auto* effects = effectRoot->GetComponent<Effects>()) {
        effects->FindLocators(*locatorsRoot);
    }
}

// Prepares the component for another use but starts nothing: AutoPlay has to be called afterwards,
// once the table is rebuilt. The player and whatever it is playing are not touched.
void Effects::Reset() {
    didAutoPlay = false;
    // Cleared first so that no node from an earlier search stays in the table.
    locatorTable.clear();
    FindLocators(GetNode());
}

// Does not test didAutoPlay itself, so each direct call starts the effects again; the check is
// left to the caller, as in OnCreate.
void Effects::AutoPlay() {
    for (const Effect& effect : effects) {
        if (effect.autoStart) {
            TriggerEffect(effect);
        }
    }
    for (const EffectPackageEntry& entry : effectPackages) {
        const EffectPackage* package = entry.GetEffectPackage();
        if (package == nullptr) {
            continue;
        }
        for (const Effect& effect : package->effects) {
            if (effect.autoStart) {
                TriggerEffect(effect);
            }
        }
    }
    didAutoPlay = true;
}

// Plays exactly this recipe, so another effect of the same name cannot take its place. The default
// parameters make it a one-shot, even when its parts loop.
void Effects::TriggerEffect(const Effect& effect) {
    EffectsPlayer& player = GetEffectsPlayer();
    EffectTriggeredData* debugData = player.GenerateDebugData(effect.name, GetNode());
    PlayEffectParameters parameters;
    ApplyLargeUnitScale(parameters);
    player.PlayEffect3(effect, parameters, false, Color::White(), debugData, GetNode(), locatorTable, nullptr);
}

void Effects::ApplyLargeUnitScale(PlayEffectParameters& parameters) const {
    if (useLargeUnitScaleFactor) {
        parameters.scale *= largeUnitScaleFactor;
    }
}

// The result points into the list that holds the effect, so it must not be kept across a change to
// that list. Null means that neither the own effects nor the packages have the name.
const Effect* Effects::GetEffect(std::string_view name) const {
    const auto matches = [name](const Effect& effect) { return effect.name == name; };
    if (const auto own = std::ranges::find_if(effects, matches); own != effects.end()) {
        return &*own;
    }
    for (const EffectPackageEntry& entry : effectPackages) {
        const EffectPackage* package = entry.GetEffectPackage();
        if (package == nullptr) {
            continue;
        }
        if (const auto found = std::ranges::find_if(package->effects, matches); found != package->effects.end()) {
            return &*found;
        }
    }
    return nullptr;
}

// One endless part is enough: with poolAfterSeconds of 2 and 0 the effect loops, with 2 and 3 it
// does not. A sound that stops with the effect also makes it looping. Parts without a
// PoolableEffect count as not looping.
bool Effects::IsLooping(std::string_view name) const {
    const Effect* effect = GetEffect(name);
    if (effect == nullptr) {
        return false;
    }
    const EffectPool* pool = EffectPool::GetInstanceDontCreate();
    // Without an existing pool the diagnostics below stay off, so asking about a name never
    // creates one. The later GetInstance call is reached only when a pool was found here.
    const bool debugging = pool != nullptr && pool->devMode;

    bool looping = false;
    for (const EffectComponent& component : effect->components) {
        Node* blueprint = EffectsPlayer::GetEffectBlueprint(component);
        if (blueprint == nullptr) {
            continue;
        }
        const auto* poolable = blueprint->GetComponent<PoolableEffect>();
        const bool killsItself = blueprint->GetComponent<KillDuration>() != nullptr;
        if (poolable != nullptr && poolable->poolAfterSeconds <= 0) {
            // The loop goes on after this, because in dev mode the remaining parts still have to
            // be checked and reported.
            looping = true;
        }
        if (!debugging) {
            continue;
        }
        if (poolable == nullptr) {
            EffectPool::GetInstance().debugData.AddNotPoolable(effect->name, blueprint, &GetNode());
            // A part that ends itself through KillDuration is recorded as not poolable but not
            // logged; the warning is for parts with neither component.
            if (!killsItself) {
                GrixLogger::LogWarning(
                    "[Not poolable] {} [in] {} [on] {}(effect player cant determine if looping or not, assuming not)",
                    blueprint->Name(), effect->name, Name());
            }
        } else if (killsItself) {
            GrixLogger::LogWarning(
                "{} [in] {} [on] {} has BOTH PoolableEffect AND KillDuration, they probably won't play nice together",
                blueprint->Name(), effect->name, Name());
        }
    }
    const bool soundLoops = std::ranges::any_of(effect->soundComponents, &EffectSoundComponent::stopOnEffectStop);
    return looping || soundLoops;
}

void Effects::PlayAnimationSoundEvent(const SoundEvent* sound) {
    // Only an existing player with its sounds switched off mutes the event; without a player the
    // sound is played.
    if (effectsPlayer != nullptr && !effectsPlayer->playSounds) {
        return;
    }
    EffectsPlayer::PlaySoundEvent(sound, nullptr, nullptr, false, false);
}

// Ignores playSounds, so a sound that began before muting can still be ended.
void Effects::StopAnimationSoundEvent(const SoundEvent* sound) {
    EffectsPlayer::StopSoundEvent(sound);
}

// Covers only the component's own effects. Packages are held as const, so their switches could not
// be cleared from here.
void Effects::DebugPlay() {
    for (Effect& effect : effects) {
        if (effect.debugTrigger) {
            // Cleared before playing, so that one setting of the switch fires the effect once.
            effect.debugTrigger = false;
            TriggerEffect(effect);
        }
    }
}

void EffectBehaviour::Describe(Archive& archive) {
    GRIX_FIELDS(archive, parameterType, eventName);
}

void EffectBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    // Looked up at every entry, so the effect is played on the model of the animator that entered
    // the state. A model without an Effects component ignores the event.
    effects = animator.GetNode().GetComponentInChildren<Effects>();
    if (effects == nullptr) {
        return;
    }
    switch (parameterType) {
        case ParameterType::PlayEffectStoppable:
            effects->PlayEffectStoppable(eventName);
            break;
        case ParameterType::PlayEffectSingleton:
            effects->PlayEffectSingleton(eventName);
            break;
        // Stopping and killing go by name, so they reach an effect started from another state only
        // if both states carry the same eventName.
        case ParameterType::StopEffect:
            effects->StopEffect(eventName);
            break;
        case ParameterType::KillEffect:
            effects->KillEffect(eventName);
            break;
    }
}

}  // namespace grix
