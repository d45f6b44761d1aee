/*
 * Prepares a unit's model for menus and battle, and holds two small components for rank effects
 * and for alternating looks. In menus, SetMenu swaps in UI meshes and materials, sets the
 * animator, tints exhausted units and builds the detail levels; it can be called repeatedly,
 * because flags keep one-time steps from running again. In battle, SpawnShadow creates the shadow
 * and the buff root beside the model, and OnFixedStep then keeps the shadow's scale up to date.
 * Tints and flashes both write the renderers' property blocks, so whichever runs later replaces
 * the other's values.
 */
#include "presentation/battle/units/UnitViewDefinition.h"

#include <algorithm>
#include <charconv>

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/math/Random.h"
#include "engine/render/components/LodGroup.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/battle/units/CustomUnitView.h"
#include "presentation/effects/RenderUtilEffects.h"
#include "presentation/effects/behaviours/transforms/CameraFacingBillboard.h"
#include "progression/Globals.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

/// The active mesh renderers below the node: with `skinnedFirst` the skinned ones first, else the plain ones first.
std::vector<engine::MeshRenderer*> MeshRenderersBelow(const Node& node, bool skinnedFirst) {
    // SkinnedMeshRenderer derives from MeshRenderer, so a single query finds both kinds and the
    // cast separates them. Plain A and B with skinned S give S, A, B when skinnedFirst is set, and
    // A, B, S otherwise.
    std::vector<engine::MeshRenderer*> plain;
    std::vector<engine::MeshRenderer*> skinned;
    for (engine::MeshRenderer* renderer : node.GetComponentsInChildren<engine::MeshRenderer>()) {
        (dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) != nullptr ? skinned : plain).push_back(renderer);
    }
    std::vector<engine::MeshRenderer*>& first = skinnedFirst ? skinned : plain;
    std::vector<engine::MeshRenderer*>& second = skinnedFirst ? plain : skinned;
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// "<rank> <name>" as written on a rank effect's animation event.
bool ParseRankEvent(std::string_view event, int& rank, std::string_view& name) {
    // Splits at the first space, so "3 Big Spark" gives rank 3 and the name "Big Spark". The name
    // is a view into the event and is valid only as long as the event's text.
    const size_t space = event.find(' ');
    if (space == std::string_view::npos) {
        return false;
    }
    const auto [end, error] = std::from_chars(event.data(), event.data() + space, rank);
    // Reached with an error when the text before the space is empty, does not start with a number
    // or overflows an int. The event is then ignored.
    if (error != std::errc{}) {
        return false;
    }
    name = event.substr(space + 1);
    return true;
}

}  // namespace

void UnitViewDefinition::Lods::Describe(Archive& archive) {
    GRIX_FIELDS(archive, highDetail, lowDetail);
}

void UnitViewDefinition::UIOverrideMat::Describe(Archive& archive) {
    GRIX_FIELDS(archive, renderer, material);
}

void UnitViewDefinition::UIOverrideRenderers::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ingameRenderer, uiMesh);
}

void UnitViewDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mainAnimator, rootAnimation, effects, unitStatusOffset, unitStatusDepthOffset, attackLocators,
                scaleTransform, overrideMaterialRenderers, customUnitView, trainingOverrideMaterial,
                frozenOverrideMaterial, etherealOverrideMaterial, transparentUnit, ingameEffectPackage, levelOfDetail,
                uiOverrideMaterials, uiOverrideMeshes, unitShadow, shadowBlueprintReference, shadowLocator,
                overrideShadowColor, shadowColor, dontUseSpawnLargeEffect, spawnLargeEffectDelay,
                IngameOverrideController, bossIntroAnimationClips, bossIntroIdleAnimationClip, buff2x2Scale, unitRank);
    // These methods take no argument, unlike those UnitRankEffects registers, which receive the
    // event's text.
    GRIX_METHODS(archive, TriggerCheer, TriggerUnlocked, TriggerDelete, SpawnLargeMergeEffect, FlashMaterial);
}

// The UI meshes go in before SetDetail runs, because SetDetail clones the high-detail nodes as
// they are at that moment.
void UnitViewDefinition::SetMenu(bool unlocked, bool isExhausted, Color exhaustedColor) {
    for (const UIOverrideRenderers& entry : uiOverrideMeshes) {
        if (!entry.ingameRenderer) {
            continue;
        }
        if (auto* meshRenderer = entry.ingameRenderer->GetNode().GetComponent<engine::MeshRenderer>()) {
            meshRenderer->mesh = entry.uiMesh;
        }
    }
    SetMaterial();
    if (rootAnimation) {
        rootAnimation->SetEnabled(false);
    }
    // An animator that has not been initialised yet is bound first, so that the parameters set
    // below have something to act on.
    if (mainAnimator && !mainAnimator->IsInitialized()) {
        mainAnimator->Rebind();
    }
    // With an inactive animator this whole step is skipped, and idleExist stays false, so a later
    // call on an active model still plays the idle effect.
    if (mainAnimator && mainAnimator->IsActiveAndEnabled()) {
        mainAnimator->SetBool(menu, true);
        LockedMaterial(!unlocked);
        if (!unlocked) {
            mainAnimator->SetTrigger(menuLocked);
        } else if (!idleExist) {
            // Played once per instance, on the first unlocked call, so refreshing the menu does
            // not stack copies of the effect.
            if (effects) {
                effects->PlayEffect2("CT_UI");
            }
            idleExist = true;
        }
    }
    RenderUtil::SetLayerRecursive(GetNode(), engine::Layers::FromName("UI"));
    FaceTheMenu();
    HideShadow();
    if (isExhausted) {
        // The tint is applied only on the change to exhausted. A further call with another colour
        // keeps the first one until the unit has been shown as not exhausted.
        if (!wasExhausted) {
            SetMaterialColor("_Color", exhaustedColor);
            SetMaterialColor("_FlameColor", exhaustedColor);
            wasExhausted = true;
        }
    } else if (wasExhausted) {
        // An empty property name clears the property blocks, which removes both colours at once.
        SetMaterialColor({});
        wasExhausted = false;
    }
    // Only the first successful call builds the levels, so the threshold given then stays in
    // force.
    SetDetail(0.035f);
}

void UnitViewDefinition::FaceTheMenu() {
    // In battle the body turns to the battle's camera; on a canvas that camera's tilt would lay it flat, so it faces
    // the menu it stands in and stays so.
    for (CameraFacingBillboard* billboard : GetNode().GetComponentsInChildren<CameraFacingBillboard>(true)) {
        // Disabling comes first so that the billboard cannot turn the node again. The identity
        // rotation then removes the turn it left behind.
        billboard->SetEnabled(false);
        billboard->GetNode().SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
}

void UnitViewDefinition::TriggerCheer() {
    if (mainAnimator) {
        mainAnimator->SetTrigger(menuCheer);
    }
}

// Without an animator nothing happens at all, so the effect, the animation and the material change
// occur together or not at all.
void UnitViewDefinition::TriggerUnlocked() {
    if (!mainAnimator) {
        return;
    }
    if (effects) {
        effects->PlayEffect2("CT_Unfrozen");
    }
    mainAnimator->SetTrigger(menuUnlocked);
    LockedMaterial(false);
}

void UnitViewDefinition::TriggerDelete() {
    if (mainAnimator) {
        mainAnimator->SetTrigger(delete_);
    }
}

void UnitViewDefinition::PlayEffect(std::string_view name) {
    if (effects) {
        effects->PlayEffect(name);
    }
}

void UnitViewDefinition::HideShadow() {
    if (unitShadow) {
        unitShadow->SetActive(false);
    }
}

void UnitViewDefinition::SetMaterial() {
    for (const UIOverrideMat& entry : uiOverrideMaterials) {
        if (entry.renderer && entry.material) {
            entry.renderer->SetMaterial(entry.material);
        }
    }
}

// Works on the materials of the override entries themselves, so anything else that uses the same
// material object changes with them.
void UnitViewDefinition::LockedMaterial(bool locked) {
    for (const UIOverrideMat& entry : uiOverrideMaterials) {
        engine::Material* material = entry.material.get();
        if (material == nullptr) {
            continue;
        }
        const bool wind = material->IsKeywordEnabled("WIND");
        if (locked) {
            if (wind) {
                material->SetKeyword("WIND", false);
            }
        } else if (material->GetInt("_Wavy") == 1 && !wind) {
            material->SetKeyword("WIND", true);
        }
    }
}

// Shared by all instances and not cleared between calls, so properties set earlier stay in it.
// SetMenu's two tints rely on this: the second assignment carries _Color as well as _FlameColor.
engine::MaterialProperties UnitViewDefinition::sharedPropertyBlock;

void UnitViewDefinition::SetMaterialColor(std::string_view mProperty, const Color& color) {
    if (mProperty.empty()) {
        for (engine::MeshRenderer* renderer : MeshRenderersBelow(GetNode(), true)) {
            if (!renderer->propertyBlock.IsEmpty()) {
                renderer->propertyBlock.Clear();
            }
        }
        return;
    }
    sharedPropertyBlock.SetColor(mProperty, color);
    for (engine::MeshRenderer* renderer : MeshRenderersBelow(GetNode(), true)) {
        // Replaces the renderer's whole block, so a value set elsewhere, such as a running flash's
        // _AdditiveColor, is dropped.
        renderer->propertyBlock = sharedPropertyBlock;
    }
}

void UnitViewDefinition::SetDetail(float scale) {
    // A set group means the levels already exist; building them again would add a second set of
    // copies.
    if (group || levelOfDetail.empty() || !mainAnimator) {
        return;
    }
    Node& animatorNode = mainAnimator->GetNode();
    engine::LodGroup& lodGroup = animatorNode.AddComponent<engine::LodGroup>();
    group = &lodGroup;
    engine::LodGroup::Level high{.minHeight = scale, .renderers = {}};
    // A minimum height of 0 makes this the fallback. With a scale of 0.035, a model at height 0.05
    // uses the high level and one at 0.02 the low level.
    engine::LodGroup::Level low{.minHeight = 0, .renderers = {}};
    for (const Lods& entry : levelOfDetail) {
        if (!entry.highDetail) {
            continue;
        }
        Node& source = entry.highDetail->GetNode();
        // The copy hangs directly below the animator's node, so its local transform is reset
        // instead of keeping values meant for the source's own parent.
        Node& copy = engine::Instantiate(source, &animatorNode);
        copy.SetLocalPosition(Vector3(0));
        copy.SetLocalRotation(Quaternion(1, 0, 0, 0));
        copy.SetLocalScale(1);
        // A copy without a mesh renderer adds nothing to the low level, while its source still
        // joins the high one.
        if (auto* meshRenderer = copy.GetComponent<engine::MeshRenderer>()) {
            meshRenderer->mesh = entry.lowDetail;
            low.renderers.emplace_back(*meshRenderer);
        }
        copy.SetName(source.Name() + "_LOD1");
        high.renderers.emplace_back(*entry.highDetail);
    }
    lodGroup.SetLevels({std::move(high), std::move(low)});
}

// The container and the buff root become siblings of the model, not children. An override name
// counts only if the definition has a shadow reference of its own. If no shadow can be made,
// shadow stays empty and the next call tries again; the buff root is created either way.
void UnitViewDefinition::SpawnShadow(const std::string* overrideShadowBlueprintRefence, Color unitColor,
                                     bool /*matched*/, bool largeUnit) {
    Node* parent = GetNode().Parent();
    if (!shadowBlueprintReference.empty() && shadowLocator && !shadow) {
        if (!shadowContainer) {
            shadowContainer = &Node::Create("ShadowContainer", parent);
        }
        // A child left from an earlier shadow is removed before the new one is placed in the same
        // container.
        if (shadowContainer->ChildCount() > 0) {
            shadowContainer->GetChild(0).Destroy();
        }
        const std::string& name =
            overrideShadowBlueprintRefence != nullptr ? *overrideShadowBlueprintRefence : shadowBlueprintReference;
        if (Node* spawned = InstantiateShadow(name)) {
            PlaceShadow(*spawned, unitColor, largeUnit);
        }
    }
    if (!buffRoot) {
        buffRoot = &Node::Create("Buffs", parent);
    }
}

// Any step of the lookup can come up empty, from the globals to the loaded blueprint. The result
// is then null, and SpawnShadow carries on without a shadow.
Node* UnitViewDefinition::InstantiateShadow(const std::string& name) const {
    const Globals* globals = Globals::GetDontCreate();
    const MenuSetup* menuSetup = globals != nullptr ? globals->menuSetup() : nullptr;
    if (menuSetup == nullptr || menuSetup->assetBundleBlueprintReferences == nullptr) {
        return nullptr;
    }
    const AssetBundleBlueprintReference* reference = menuSetup->assetBundleBlueprintReferences->GetNamed(name);
    if (reference == nullptr) {
        return nullptr;
    }
    const Node* blueprint = GrixAssets::LoadBlueprint(*reference, std::string(kShadowBundleGroup));
    return blueprint != nullptr ? RenderUtil::InstantiateBlueprint(blueprint) : nullptr;
}

void UnitViewDefinition::PlaceShadow(Node& spawned, Color unitColor, bool largeUnit) {
    shadow = &spawned;
    unitScale = largeUnit ? 2.0f : 1.0f;
    spawned.SetLocalScale(unitScale);
    spawned.SetParent(shadowContainer.Get(), engine::Keep::World);
    spawned.SetLocalPosition(Vector3(0));

    // Sums the squares of all four channels, so only a colour that is practically zero including
    // alpha counts as unset. Opaque black sums to 1 and does tint the shadow, while {0, 0, 0, 0}
    // leaves it as it is.
    const bool clear =
        unitColor.r * unitColor.r + unitColor.g * unitColor.g + unitColor.b * unitColor.b + unitColor.a * unitColor.a <
        1e-10f;
    if (overrideShadowColor) {
        RenderUtil::ColorEffect(&spawned, shadowColor);
    } else if (!clear) {
        RenderUtil::ColorSpriteChildren(&spawned, unitColor, false);
    }

    // OnFixedStep reads its scale from this node. An animator node scaled to something other than
    // 1 takes precedence, then scaleTransform, then the definition's own node.
    shadowTransform = scaleTransform ? scaleTransform.Get() : &GetNode();
    if (mainAnimator && mainAnimator->GetNode().LocalScale().x != 1) {
        shadowTransform = &mainAnimator->GetNode();
    }
    shadowExists = true;
}

void UnitViewDefinition::OnFixedStep() {
    if (!shadowExists || !shadow || !shadowLocator) {
        return;
    }
    // The clamp lets the locator shrink the shadow but never enlarge it. For a large unit, a
    // locator at 0.5 gives 2 * 0.5 = 1, and one at 1.3 still gives 2.
    const float locatorScale = std::clamp(shadowLocator->WorldScale().x, 0.0f, 1.0f);
    shadow->SetLocalScale(unitScale * locatorScale);
    // The exact comparison works because PlaceShadow assigns only 1 or 2. The container takes the
    // inverse scale, so 0.8 becomes 1.25, and the test for a positive scale prevents a division by
    // zero.
    if (unitScale != 2 && shadowTransform && shadowTransform->LocalScale().x > 0 && shadowContainer) {
        shadowContainer->SetLocalScale(1 / shadowTransform->LocalScale().x);
    }
}

// The buff root is created by SpawnShadow. A call before that has no effect and is not remembered.
void UnitViewDefinition::SetBig(bool isBig) {
    if (buffRoot) {
        buffRoot->SetLocalScale(isBig ? buff2x2Scale : 1.0f);
    }
}

void UnitViewDefinition::SpawnLargeMergeEffectTrigger() {
    // The flag is tested only here. Calling SpawnLargeMergeEffect directly plays the effect
    // regardless of it.
    if (!dontUseSpawnLargeEffect) {
        Schedule(spawnLargeEffectDelay, [this] { SpawnLargeMergeEffect(); }, "SpawnLargeMergeEffect");
    }
}

void UnitViewDefinition::SpawnLargeMergeEffect() {
    if (effects) {
        effects->PlayEffect2("CT_SpawnLargeMerge");
    }
}

// Changes only the first effect package, and the change stays in that entry. The colour is
// unitColor even when a mythical package is given, since only the package itself is taken from it.
void UnitViewDefinition::SetEffectColor(Color unitColor, const Effects::EffectPackageEntry* mythicalEffectPackage) {
    if (!effects || effects->effectPackages.empty()) {
        return;
    }
    Effects::EffectPackageEntry& entry = effects->effectPackages.front();
    entry.overrideColor = true;
    entry.overrideColorColor = unitColor;
    if (mythicalEffectPackage != nullptr) {
        entry.package = mythicalEffectPackage->package;
    }
}

// A repeated call rebuilds the list while earlier fades may still be running. That does not
// disturb them, because each routine holds its own Ref.
void UnitViewDefinition::FlashMaterial() {
    flashRenderers.clear();
    for (engine::MeshRenderer* renderer : MeshRenderersBelow(GetNode(), false)) {
        flashRenderers.emplace_back(*renderer);
    }
    for (const Ref<engine::Renderer>& renderer : flashRenderers) {
        StartRoutine(FadeFlash(renderer));
    }
}

// The Ref is taken by value because the coroutine outlives the call, and a reference into
// flashRenderers would dangle once that list is cleared.
Routine UnitViewDefinition::FadeFlash(Ref<engine::Renderer> renderer) {
    if (!renderer) {
        co_return;
    }
    float time = 0;
    while (time < 1) {
        // The renderer may have been destroyed during the wait, so it is tested again on each
        // pass.
        if (!renderer) {
            co_return;
        }
        const float fade = std::clamp(time, 0.0f, 1.0f);
        // Clearing also removes any other property on the renderer, including an exhausted tint,
        // and the fade does not restore it.
        renderer->propertyBlock.Clear();
        // Fades from white to black over one second: at 0.25 s the colour channels are 0.75, while
        // alpha stays 1.
        renderer->propertyBlock.SetColor("_AdditiveColor", Color{1 - fade, 1 - fade, 1 - fade, 1});
        co_await Wait::NextFrame();
        time += engine::Time::Delta();
    }
    if (renderer) {
        renderer->propertyBlock.Clear();
    }
}

// ---- UnitRankEffects

void UnitRankEffects::Describe(Archive& archive) {
    GRIX_METHODS(archive, PlayEffectIfRank, PlayEffectIfBelowRank, PlayEffectIfAboveRank);
}

void UnitRankEffects::OnCreate() {
    // Only the direct parent is searched, so this node must sit immediately below the one with the
    // definition.
    if (Node* parent = GetNode().Parent()) {
        unitViewDefinition = parent->GetComponent<UnitViewDefinition>();
    }
    effects = GetComponent<Effects>();
}

int UnitRankEffects::GetRank() const {
    // Without a definition the rank is 0, so a "below 1" event still plays its effect.
    return unitViewDefinition ? unitViewDefinition->unitRank : 0;
}

void UnitRankEffects::PlayEffectIfRank(const std::string& event) {
    int rank = 0;
    std::string_view name;
    if (ParseRankEvent(event, rank, name) && rank == GetRank()) {
        PlayEffectYo(name);
    }
}

void UnitRankEffects::PlayEffectIfBelowRank(const std::string& event) {
    int rank = 0;
    std::string_view name;
    // The comparison is strict: for "3 Spark", rank 2 plays the effect and rank 3 does not.
    if (ParseRankEvent(event, rank, name) && GetRank() < rank) {
        PlayEffectYo(name);
    }
}

void UnitRankEffects::PlayEffectIfAboveRank(const std::string& event) {
    int rank = 0;
    std::string_view name;
    // Strict as well: for "3 Spark", rank 4 plays the effect and rank 3 does not.
    if (ParseRankEvent(event, rank, name) && GetRank() > rank) {
        PlayEffectYo(name);
    }
}

void UnitRankEffects::PlayEffectYo(std::string_view name) {
    if (effects) {
        effects->PlayEffect2(name);
    }
}

// ---- SwitchSkin

void SwitchSkin::Describe(Archive& archive) {
    GRIX_FIELDS(archive, meshRenderer, skinRenderer, delay);
}

// Picks the starting look at random, so that several units do not all begin alike. Both flags are
// overwritten here, whatever values were loaded, and always start as opposites.
void SwitchSkin::OnStart() {
    const bool staticLook = engine::Random::Range(0.0f, 1.0f) > 0.5f;
    meshRenderer = staticLook;
    skinRenderer = !staticLook;
    StartRoutine(Switch(), "Switch");
}

// Runs without an end of its own. The renderers are looked up again on each pass, so no raw
// pointer is carried across the wait.
Routine SwitchSkin::Switch() {
    while (true) {
        engine::MeshRenderer* plain = nullptr;
        engine::SkinnedMeshRenderer* skinned = GetNode().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
        // Includes inactive renderers, since the one to be shown may be off. The first that is not
        // skinned is used, and if either kind is missing the other is still switched.
        for (engine::MeshRenderer* renderer : GetNode().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (dynamic_cast<engine::SkinnedMeshRenderer*>(renderer) == nullptr) {
                plain = renderer;
                break;
            }
        }
        if (plain != nullptr) {
            plain->SetEnabled(meshRenderer);
        }
        if (skinned != nullptr) {
            skinned->SetEnabled(skinRenderer);
        }
        // The static look stays for 5 to 10 seconds. The skinned look stays for 3, with its idle
        // clip played at a random speed between 1 and 2.
        if (meshRenderer) {
            delay = engine::Random::Range(5.0f, 10.0f);
        } else {
            delay = 3;
            if (auto* clips = GetNode().GetComponentInChildren<engine::ClipPlayer>()) {
                clips->SetClipSpeed("Rozazido_Idle", engine::Random::Range(1.0f, 2.0f));
                clips->Play("Rozazido_Idle");
            }
        }
        co_await Wait::Seconds(delay);
        // Both flags flip together, which keeps exactly one look enabled at a time.
        meshRenderer = !meshRenderer;
        skinRenderer = !skinRenderer;
    }
}

}  // namespace grix
