/*
 * Turns a named effect into spawned nodes and sounds, and keeps track of them until they are
 * stopped. A play passes through PlayEffect, which picks the lists, PlayEffect2, which matches
 * names, and PlayEffect3, which spawns or queues the parts; one shared ActiveEffect record is
 * handed down and back up, so parts from several lists end up together. Delayed parts wait in
 * queuedEffects until Update spawns them into that same record, so Update has to run regularly.
 * Plays other than one-shots are listed in activeEffects, which the singleton check and both
 * StopEffect forms search.
 */
#include "presentation/effects/EffectsPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/EditorMode.h"
#include "engine/render/effects/ParticleSystem.h"
#include "presentation/effects/EffectHandle.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/KillWhenNoChildren.h"
#include "presentation/effects/RenderUtilEffects.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundPlayer.h"
#include "progression/Globals.h"
#include "settings/Settings.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

constexpr float kDebugRecordSeconds = 5;
constexpr float kClearColorSquared = 1e-10f;
constexpr float kTransparentAlpha = 1e-5f;

// Compares the squared length of all four channels, so the limit corresponds to a length of 1e-5.
// Transparent white is not clear by this test: 1 + 1 + 1 + 0 = 3.
bool IsClear(const Color& color) {
    return color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a < kClearColorSquared;
}

bool IsUnitScale(float scale) {
    return std::abs(1 - scale) < 1e-6f * std::max(std::abs(scale), 1.0f);
}

/// The last active node of that name at or below the root, depth first.
Node* ScanForLocator(Node& root, std::string_view id) {
    Node* found = nullptr;
    root.Visit(
        [&](Node& node) {
            if (node.IsActiveInHierarchy() && node.Name() == id) {
                found = &node;
            }
        },
        false);
    return found;
}

// Tries the prepared table first, then a scan of the nodes under the transform, and last the
// transform itself, so the caller gets a usable node even for an unknown locator id. A table entry
// holding null is treated like a missing one.
Node& LocatorOf(const EffectComponent& component, Node& transform, const EffectsPlayer::LocatorTable& table) {
    if (component.locatorId.empty()) {
        return transform;
    }
    if (const auto known = table.find(component.locatorId); known != table.end() && known->second != nullptr) {
        return *known->second;
    }
    Node* scanned = ScanForLocator(transform, component.locatorId);
    return scanned != nullptr ? *scanned : transform;
}

// The blueprint's own local offset and rotation are read before anything moves, because both
// branches overwrite them. A following part becomes a child of the locator and moves with it; any
// other part takes the locator's current position and rotation once and keeps its own parent.
void PlaceAtLocator(Node& spawned, Node& locator, const EffectComponent& component) {
    const Vector3 position = spawned.LocalPosition() + component.positionOffset;
    const Quaternion rotation = spawned.LocalRotation() * engine::FromEuler(component.rotationOffset);
    if (component.followLocator) {
        spawned.SetParent(&locator, Keep::Local);
        spawned.SetLocalPosition(position);
        spawned.SetLocalRotation(rotation);
        return;
    }
    spawned.SetPosition(locator.Position());
    // SetPosition has just changed the local position, so the saved offset is added to the new
    // value, which applies it along the parent's axes.
    spawned.SetLocalPosition(spawned.LocalPosition() + position);
    spawned.SetRotation(locator.Rotation());
    spawned.SetLocalRotation(spawned.LocalRotation() * rotation);
}

// Has to run after placement, since following a locator changes the parent and with it the world
// scale read here.
void ApplyScale(Node& spawned, const EffectComponent& component, const Vector3& scale) {
    Vector3 local = spawned.LocalScale();
    const Vector3 world = spawned.WorldScale();
    for (int axis = 0; axis < 3; ++axis) {
        if (component.worldScale) {
            // An axis whose world scale is 0 cannot be divided by, so it takes the requested scale
            // directly.
            local[axis] = world[axis] != 0 ? scale[axis] / world[axis] : scale[axis];
        } else {
            local[axis] *= scale[axis];
        }
    }
    spawned.SetLocalScale(local);
}

// A colour override counts only if the component also inherits colour; otherwise the component's
// own colour is used. The two sources treat a clear colour differently: an override is applied
// even when clear, with a warning, while a clear component colour means that no tint is applied.
void Tint(Node& spawned, const EffectComponent& component, bool overrideColor, const Color& color) {
    if (overrideColor && component.inheritColor) {
        RenderUtil::ColorEffect(&spawned, color);
        if (IsClear(color)) {
            GrixLogger::LogWarning("an effect is played with COLOR overridden to CLEAR!: {}", spawned.Name());
        }
        return;
    }
    if (IsClear(component.color)) {
        return;
    }
    // Reached by colours such as white with alpha 0, which IsClear does not catch. The warning
    // does not stop the tint.
    if (component.color.a <= kTransparentAlpha) {
        GrixLogger::LogWarning("an effect is played with COLOR FULLY TRANSPARENT: {}", spawned.Name());
    }
    RenderUtil::ColorEffect(&spawned, component.color);
}

}  // namespace

void EffectTriggeredData::OnFrame() {
    timeSinceTriggered += engine::Time::Delta();
}

EffectsPlayer::EffectsPlayer() {
    // The records are kept only where a developer can look at them, in editor sessions: under the root's node for
    // them, or without a root under a scene node of their own.
    if (const Globals* root = Globals::GetDontCreate()) {
        // Once a root exists the scene search below is not reached, even if the root has no effect
        // manager. effectsRoot then stays unset and GenerateDebugData returns null.
        if (root->effectManager != nullptr) {
            effectsRoot = root->effectManager->effectsRoot;
        }
        return;
    }
    if (!engine::EditorMode::IsEnabled()) {
        return;
    }
    // Static, so players made without a root share one node. The search and the creation run again
    // only while this reference is null.
    static Ref<Node> events;
    if (events == nullptr) {
        events = Node::FindInScenes("EffectEvents");
    }
    if (events == nullptr) {
        events = &Node::Create("EffectEvents");
    }
    effectsRoot = events;
}

// Without settings, effects count as enabled.
bool EffectsPlayer::IsEffectsDisabled() {
    return settings != nullptr && settings->GetFeatureToggle(Settings::FeatureToggle::DisableEffects);
}

// The record is passed into each PlayEffect2 call and taken back, so a list without a match leaves
// earlier parts in place. Both package lists are walked from the back, which gives the last entry
// precedence. For override packages [A, B], where B matches without overriding and A matches with
// it, B plays, then A, and the own effects and ordinary packages are left out.
std::shared_ptr<ActiveEffect> EffectsPlayer::PlayEffect(std::string_view name, PlayEffectParameters& parameters,
                                                        const std::vector<Effect>& effects,
                                                        EffectTriggeredData* debugData, Node& parent,
                                                        const LocatorTable& locatorTable,
                                                        const std::vector<Effects::EffectPackageEntry>& effectPackages,
                                                        const std::vector<const EffectPackage*>& overridePackages) {
    bool didPlayWithOverride = false;
    std::shared_ptr<ActiveEffect> record;

    for (const EffectPackage* package : std::ranges::reverse_view(overridePackages)) {
        if (package == nullptr) {
            continue;
        }
        record = PlayEffect2(name, parameters, package->effects, false, Color::White(), debugData, parent,
                             didPlayWithOverride, locatorTable, record);
        // PlayEffect2 resets the flag at its start, so it must be tested after each call, before
        // another list can clear it.
        if (didPlayWithOverride) {
            break;
        }
    }

    if (!didPlayWithOverride) {
        record = PlayEffect2(name, parameters, effects, parameters.overrideColor, parameters.overrideColorColor,
                             debugData, parent, didPlayWithOverride, locatorTable, record);
    }

    for (const Effects::EffectPackageEntry& entry : std::ranges::reverse_view(effectPackages)) {
        if (didPlayWithOverride) {
            break;
        }
        const EffectPackage* package = entry.GetEffectPackage();
        if (package == nullptr) {
            continue;
        }
        // A package entry's colour wins over the one in the parameters. Its flag alone is enough
        // to tint, even if the play itself asked for no override.
        const bool overrideColor = entry.overrideColor || parameters.overrideColor;
        const Color& color = entry.overrideColor ? entry.overrideColorColor : parameters.overrideColorColor;
        record = PlayEffect2(name, parameters, package->effects, overrideColor, color, debugData, parent,
                             didPlayWithOverride, locatorTable, record);
    }

    // One-shots are returned to the caller but not listed, so EffectIsPlaying does not see them
    // and StopEffect finds no record to end. The record is null if nothing matched, if each match
    // was skipped, or if effects are disabled.
    if (record != nullptr && parameters.effectType != EffectType::OneShot) {
        activeEffects.push_back(record);
    }
    return record;
}

// Plays each entry with the name, not just the first, and adds them all to one record. The
// incoming record is returned unchanged when nothing plays.
std::shared_ptr<ActiveEffect> EffectsPlayer::PlayEffect2(std::string_view name, PlayEffectParameters& parameters,
                                                         const std::vector<Effect>& effects, bool overrideColor,
                                                         const Color& overrideColorColor,
                                                         EffectTriggeredData* debugData, Node& parent,
                                                         bool& didPlayWithOverride, const LocatorTable& locatorTable,
                                                         std::shared_ptr<ActiveEffect> activeEffect) {
    didPlayWithOverride = false;
    std::shared_ptr<ActiveEffect> record = std::move(activeEffect);
    for (const Effect& effect : effects) {
        if (effect.name != name) {
            continue;
        }
        // Earlier plays only: this play's record joins the active list once every list has been walked.
        const bool skipped = parameters.effectType == EffectType::Singleton && EffectIsPlaying(effect.name);
        // Matches are noted before the singleton check can skip them, so the debug record also
        // shows effects that did not start.
        if (debugData != nullptr) {
            debugData->correspondingEffects.push_back(effect);
            if (skipped) {
                debugData->loopingEffectsNotStarted.push_back(effect);
            }
        }
        // A skipped singleton leaves before the override flag is set, so lower lists are still
        // walked. Their entries of this name are skipped too, because the check goes by name
        // alone.
        if (skipped) {
            continue;
        }
        if (effect.overrides) {
            didPlayWithOverride = true;
        }
        // Null comes back while effects are disabled. Assigning it without this test would drop
        // the parts collected from earlier entries.
        if (auto played = PlayEffect3(effect, parameters, overrideColor, overrideColorColor, debugData, parent,
                                      locatorTable, record)) {
            record = std::move(played);
        }
    }
    return record;
}

// Spawns the parts that are due at once, queues those with a delay and then starts the sounds. A
// record is made only if none came in, so later effects of the same play extend the first one's
// record.
std::shared_ptr<ActiveEffect> EffectsPlayer::PlayEffect3(const Effect& effect, PlayEffectParameters& parameters,
                                                         bool overrideColor, const Color& overrideColorColor,
                                                         EffectTriggeredData* debugData, Node& parent,
                                                         const LocatorTable& locatorTable,
                                                         std::shared_ptr<ActiveEffect> activeEffect) {
    if (IsEffectsDisabled()) {
        return nullptr;
    }
    std::shared_ptr<ActiveEffect> record =
        activeEffect != nullptr ? std::move(activeEffect) : std::make_shared<ActiveEffect>(ActiveEffect{effect.name});

    for (const EffectComponent& component : effect.components) {
        if (component.delay > 0) {
            // The queue entry shares the record, which lets Update add the part to the object the
            // caller may already hold. The locator table is held only by address and must
            // therefore outlive the entry.
            queuedEffects.push_back({effect.name, component, &parent,
                                     std::make_shared<PlayEffectParameters>(parameters), overrideColor,
                                     overrideColorColor, component.delay, record, &locatorTable});
            continue;
        }
        if (Node* spawned = PlayEffectComponent(component, parent, parameters, overrideColor, overrideColorColor,
                                                locatorTable, effect.name)) {
            record->components.emplace_back(spawned);
        }
    }

    for (const EffectSoundComponent& sound : effect.soundComponents) {
        if (!playSounds) {
            break;
        }
        if (sound.soundEvent == nullptr) {
            GrixLogger::LogWarning("Missing sound event on effect {} on scenenode {}", effect.name, parent.Name());
            continue;
        }
        // The record's list is handed over for collecting sound nodes, but PlaySoundEvent passes
        // it on only for sounds that stop with the effect. Other sounds stay out of the record and
        // are not touched by StopEffect.
        PlaySoundEvent(sound.soundEvent, &record->components, &parent, sound.stopOnEffectStop, sound.followParent);
        if (sound.stopOnEffectStop && !sound.followParent) {
            Node& handleNode = Node::Create("EffectHandle(Dynamic)", &parent);
            // The handle gets a weak reference, so it does not keep this player alive.
            // weak_from_this yields a usable reference only if the player is owned by a
            // shared_ptr.
            handleNode.AddComponent<EffectHandle>().Init(effect.name, weak_from_this());
        }
    }

    // A copy of the record as it stands now, including parts from earlier lists. Delayed parts
    // that spawn later are not added to it.
    if (debugData != nullptr) {
        debugData->resultingEffects = record->components;
    }
    return record;
}

Node* EffectsPlayer::GetEffectBlueprint(const EffectComponent& component) {
    return component.effectReference.GetObject();
}

// Returns null if effects are disabled, the blueprint is missing, visuals are switched off or the
// pool supplies nothing; callers then record no part. The steps depend on their order: position
// first, then rotation, then scale, which needs the final parent, and the world offset last.
Node* EffectsPlayer::PlayEffectComponent(const EffectComponent& component, Node& transform,
                                         PlayEffectParameters& parameters, bool overrideColor, const Color& color,
                                         const LocatorTable& locatorTable, std::string_view eventName) {
    if (IsEffectsDisabled()) {
        return nullptr;
    }
    Node& locator = LocatorOf(component, transform, locatorTable);
    const Node* blueprint = GetEffectBlueprint(component);
    if (blueprint == nullptr) {
        GrixLogger::LogError("Effects component is missing effect blueprint on SceneNode {} from event {}",
                             transform.Name(), eventName);
        return nullptr;
    }
    // Tested after the blueprint, so a missing blueprint is still logged in scenes that show no
    // visuals.
    if (disableEffects) {
        return nullptr;
    }
    Node* instance = EffectPool::Get(blueprint, false, parameters.effectType == EffectType::OneShot);
    if (instance == nullptr) {
        return nullptr;
    }

    Node* spawned = instance;
    // A scale of 0 or below is reported and otherwise ignored, so the part still plays at its
    // blueprint's size.
    if (component.scale <= 0) {
        GrixLogger::LogWarning("Effect is played with scale <= 0 : {}", instance->Name());
    } else if (!IsUnitScale(component.scale)) {
        // The component's scale goes on a node of its own, leaving the instance's local transform
        // as the blueprint has it. From here on the container is what gets placed, tinted,
        // returned and recorded in place of the instance.
        Node& container = Node::Create("ScaleContainer", instance->Parent());
        container.AddComponent<KillWhenNoChildren>();
        instance->SetParent(&container, Keep::Local);
        container.SetLocalScale(component.scale);
        spawned = &container;
    }

    PlaceAtLocator(*spawned, locator, component);
    if (parameters.useWorldPos) {
        // Only a component that names a locator takes its height from it. The height is written
        // into the parameters, which is why they are passed by non-const reference.
        if (parameters.locatorOverridesY && !component.locatorId.empty()) {
            parameters.worldPos.y = locator.Position().y;
        }
        spawned->SetPosition(parameters.worldPos);
        // Setting the world position discarded the offset that PlaceAtLocator had applied, so it
        // is added again here.
        spawned->SetLocalPosition(spawned->LocalPosition() + component.positionOffset);
    }
    // An explicit rotation replaces both the locator's rotation and the component's rotation
    // offset. A look-at target comes after it and so wins if both are set.
    if (parameters.useRotation) {
        spawned->SetRotation(engine::FromEuler(parameters.rotation));
    }
    if (parameters.useLookAt) {
        spawned->LookAt(parameters.lookAt);
    }
    ApplyScale(*spawned, component, parameters.scale);
    // This offset is in world space and comes after LookAt, so the aim is taken from the position
    // without it. With a world position of (1, 0, 0), no component offset and an offset of (0, 2,
    // 0), the part ends at (1, 2, 0).
    spawned->SetPosition(spawned->Position() + parameters.offset);

    Tint(*spawned, component, overrideColor, color);
    if (component.inheritSortingLayer) {
        UIUtils::InheritSortingLayer(*spawned, false);
    }
    if (component.inheritCameraLayer) {
        RenderUtil::SetLayerRecursive(*spawned, transform.Layer());
    }
    return spawned;
}

// Delays stand still while effects are disabled, as the whole pass is skipped; the parts resume
// their countdown afterwards.
void EffectsPlayer::Update() {
    if (IsEffectsDisabled()) {
        return;
    }
    // The index advances only past entries that stay, because erasing moves the next one into the
    // same slot. With delays 0.01 and 0.5 and a frame of 0.02, the first part spawns and the
    // second, now at index 0, drops to 0.48.
    for (size_t i = 0; i < queuedEffects.size();) {
        QueuedEffectComponent& queued = queuedEffects[i];
        queued.delay -= engine::Time::Delta();
        if (queued.delay > 0) {
            ++i;
            continue;
        }
        // Moved out before the erase, which would otherwise leave the reference pointing at a
        // different entry or past the end.
        const QueuedEffectComponent due = std::move(queued);
        queuedEffects.erase(queuedEffects.begin() + static_cast<std::ptrdiff_t>(i));
        // The node the part was meant for may be gone once the delay is over; the part is then
        // dropped without a log entry.
        if (due.transform == nullptr) {
            continue;
        }
        if (Node* spawned = PlayEffectComponent(due.component, *due.transform, *due.parameters, due.overrideColor,
                                                due.overrideColorColor, *due.locatorTable, due.name)) {
            due.activeEffect->components.emplace_back(spawned);
        }
    }
}

namespace {

// Stops new particles and the audio sources below each recorded node. The nodes themselves remain
// until DeleteEffect's delay has passed, which leaves particles already in the air time to fade.
void EndEmission(const ActiveEffect& record) {
    for (const Ref<Node>& node : record.components) {
        if (node == nullptr) {
            continue;
        }
        for (engine::ParticleSystem* particles : node->GetComponentsInChildren<engine::ParticleSystem>()) {
            particles->emitting = false;
        }
        for (engine::AudioSource* source : node->GetComponentsInChildren<engine::AudioSource>()) {
            SoundManager::Get().StopAudioSource(*source);
        }
    }
}

}  // namespace

// The queue is cleared by name even if no record matched. Delayed parts of one-shots, which have
// no listed record, are therefore cancelled as well.
void EffectsPlayer::StopEffect(std::string_view name, float delay) {
    for (size_t i = 0; i < activeEffects.size();) {
        // A copy of the pointer, so the record stays alive through the erase below.
        const std::shared_ptr<ActiveEffect> record = activeEffects[i];
        if (record->name != name) {
            ++i;
            continue;
        }
        EndEmission(*record);
        DeleteEffect(*record, delay);
        activeEffects.erase(activeEffects.begin() + static_cast<std::ptrdiff_t>(i));
    }
    RemoveEffectFromQueue(name);
}

// Searches by address, so another play of the same name is left alone. A record that is not
// listed, such as a one-shot's or one already stopped, is ignored.
void EffectsPlayer::StopEffect(const ActiveEffect& record, float delay) {
    const auto found = std::ranges::find_if(
        activeEffects, [&record](const std::shared_ptr<ActiveEffect>& active) { return active.get() == &record; });
    if (found == activeEffects.end()) {
        return;
    }
    // The caller's reference may point to an object that only the list owns, so this copy has to
    // be taken before the erase.
    const std::shared_ptr<ActiveEffect> kept = *found;
    activeEffects.erase(found);
    EndEmission(*kept);
    DeleteEffect(*kept, delay);
}

void EffectsPlayer::RemoveEffectFromQueue(std::string_view name) {
    std::erase_if(queuedEffects, [name](const QueuedEffectComponent& queued) { return queued.name == name; });
}

bool EffectsPlayer::EffectIsPlaying(std::string_view name) const {
    return std::ranges::any_of(activeEffects, [name](const auto& record) { return record->name == name; });
}

// Hands each part to the pool with the delay in seconds; the record itself is not changed.
void EffectsPlayer::DeleteEffect(const ActiveEffect& record, float time) {
    for (const Ref<Node>& node : record.components) {
        EffectPool::Release(node.Get(), time);
    }
}

// The node is already scheduled for destruction when the pointer is returned, so the pointer is
// meant for filling in during the play and not for keeping.
EffectTriggeredData* EffectsPlayer::GenerateDebugData(std::string_view effectName, const Node& source) {
    if (effectsRoot == nullptr) {
        return nullptr;
    }
    Node& node = Node::Create(fmt::format("Event {} - {}", effectName, source.Name()));
    node.SetParent(effectsRoot, Keep::World);
    auto& data = node.AddComponent<EffectTriggeredData>();
    data.name = std::string(effectName);
    // The field needs a non-const node; nothing is written through it here.
    data.source = const_cast<Node*>(&source);
    node.Destroy(kDebugRecordSeconds);
    return &data;
}

// Looks for each locator id at or below the root, then at or below the root's parent, which also
// covers the root's siblings. The first hit is kept, and ids already in the table are not searched
// again. An id that is not found gets no entry, so LocatorOf scans for it at play time.
void EffectsPlayer::FindLocators(LocatorTable& table, const std::vector<Effect>& effects, Node& root) {
    for (const Effect& effect : effects) {
        for (const EffectComponent& component : effect.components) {
            const std::string& id = component.locatorId;
            if (id.empty() || table.contains(id)) {
                continue;
            }
            Node* found = root.Name() == id ? &root : root.FindDescendant(id);
            if (found == nullptr && root.Parent() != nullptr) {
                Node& above = *root.Parent();
                found = above.Name() == id ? &above : above.FindDescendant(id);
            }
            if (found != nullptr) {
                table.emplace(id, found);
            }
        }
    }
}

void EffectsPlayer::PlaySoundEvent(const SoundEvent* soundEvent, std::vector<Ref<Node>>* createdSounds, Node* transform,
                                   bool stop, bool followParent) {
    // Only where a sound manager has been made: a scene without one, such as a developer scene, stays silent.
    if (soundEvent == nullptr || !SoundManager::Exists()) {
        return;
    }
    SoundManager::Get().PlaySoundEvent(soundEvent, stop ? createdSounds : nullptr, transform, followParent, 1, false);
}

void EffectsPlayer::StopSoundEvent(const SoundEvent* soundEvent) {
    if (soundEvent == nullptr || !SoundManager::Exists()) {
        return;
    }
    SoundManager::Get().StopSoundEvent(soundEvent);
}

void EffectsRedirector::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playSounds, redirectToSoundManager, target);
    GRIX_METHODS(archive, PlayEffect);
}

// The two targets are independent, and one call can reach both. Here playSounds gates the whole
// forwarded effect, visual parts included.
void EffectsRedirector::PlayEffect(std::string_view name) {
    if (!IsEnabled()) {
        return;
    }
    if (playSounds && target != nullptr) {
        auto* effects = target->GetComponent<Effects>();
        if (effects != nullptr && effects->IsEnabled()) {
            effects->PlayEffect(name);
        }
    }
    if (redirectToSoundManager) {
        if (const Globals* root = Globals::GetDontCreate(); root != nullptr && root->soundPlayer) {
            root->soundPlayer->OnRedirectedHeroGearPlayEffect(name);
        }
    }
}

}  // namespace grix
