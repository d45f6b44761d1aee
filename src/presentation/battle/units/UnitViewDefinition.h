#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/materials/MaterialProperties.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "presentation/effects/Effects.h"

namespace grix::engine {
class AnimationClip;
class Animator;
class AnimatorController;
class ClipPlayer;
class LodGroup;
class Material;
class Mesh;
class Renderer;
}  // namespace grix::engine

namespace grix {

class CustomUnitView;

/// The designed description of a unit model at the root of every unit template, in battles and in menus: what drives
/// it, where its attacks start, its special looks and its menu look.
class UnitViewDefinition : public Component {
public:
    struct Lods {
        OptionalRef<engine::Renderer> highDetail;
        std::shared_ptr<engine::Mesh> lowDetail;

        void Describe(Archive& archive);
    };
    struct UIOverrideMat {
        OptionalRef<engine::Renderer> renderer;
        std::shared_ptr<engine::Material> material;

        void Describe(Archive& archive);
    };
    struct UIOverrideRenderers {
        OptionalRef<engine::Renderer> ingameRenderer;
        std::shared_ptr<engine::Mesh> uiMesh;

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    void SetMenu(bool unlocked, bool isExhausted = false, Color exhaustedColor = Color::Clear());
    void TriggerCheer();
    void TriggerUnlocked();
    void TriggerDelete();
    void PlayEffect(std::string_view name);
    void HideShadow();
    void SetMaterial();
    void LockedMaterial(bool locked);
    /// Tints the renderers below through the block that all definitions share; without a property (empty), removes
    /// the tint.
    void SetMaterialColor(std::string_view mProperty, const Color& color = Color::Clear());
    void SetDetail(float scale = 0.05f);
    void SpawnShadow(const std::string* overrideShadowBlueprintRefence = nullptr, Color unitColor = Color::Clear(),
                     bool matched = false, bool largeUnit = false);
    /// Null before SpawnShadow.
    Node* GetBuffRoot() const { return buffRoot.Get(); }
    void SetBig(bool isBig);
    void SpawnLargeMergeEffectTrigger();
    void SpawnLargeMergeEffect();
    void SetEffectColor(Color unitColor = Color::Clear(),
                        const Effects::EffectPackageEntry* mythicalEffectPackage = nullptr);
    void FlashMaterial();

    OptionalRef<engine::Animator> mainAnimator;
    OptionalRef<engine::ClipPlayer> rootAnimation;
    OptionalRef<Effects> effects;
    Vector3 unitStatusOffset;
    float unitStatusDepthOffset = 0;
    std::vector<Ref<Node>> attackLocators;
    OptionalRef<Node> scaleTransform;
    std::vector<Ref<engine::Renderer>> overrideMaterialRenderers;
    OptionalRef<CustomUnitView> customUnitView;
    std::shared_ptr<engine::Material> trainingOverrideMaterial;
    std::shared_ptr<engine::Material> frozenOverrideMaterial;
    std::shared_ptr<engine::Material> etherealOverrideMaterial;
    bool transparentUnit = false;
    Effects::EffectPackageEntry ingameEffectPackage;
    std::vector<Lods> levelOfDetail;
    std::vector<UIOverrideMat> uiOverrideMaterials;
    std::vector<UIOverrideRenderers> uiOverrideMeshes;
    OptionalRef<Node> unitShadow;
    std::string shadowBlueprintReference;
    OptionalRef<Node> shadowLocator;
    bool overrideShadowColor = false;
    Color shadowColor = Color::Black();
    bool dontUseSpawnLargeEffect = false;
    float spawnLargeEffectDelay = 0.4f;
    const engine::AnimatorController* IngameOverrideController = nullptr;
    std::vector<const engine::AnimationClip*> bossIntroAnimationClips;
    const engine::AnimationClip* bossIntroIdleAnimationClip = nullptr;
    float buff2x2Scale = 1;
    int unitRank = 0;

protected:
    void OnFixedStep() override;

private:
    // The parameters of the model's animator.
    static constexpr std::string_view delete_ = "Delete";
    static constexpr std::string_view menuCheer = "MenuCheer";
    static constexpr std::string_view menuUnlocked = "MenuUnlocked";
    static constexpr std::string_view menuLocked = "MenuLocked";
    static constexpr std::string_view menu = "Menu";

    /// One for all definitions, so a renderer receives every colour set so far.
    static engine::MaterialProperties sharedPropertyBlock;

    static constexpr std::string_view kShadowBundleGroup = "ingame";

    void TintRenderer(engine::Renderer& renderer);
    /// Stops the model's billboards and turns them to the menu's own plane.
    void FaceTheMenu();
    /// The named shadow template of the menu setup, instantiated without a parent; null when it cannot be loaded.
    Node* InstantiateShadow(const std::string& name) const;
    void PlaceShadow(Node& spawned, Color unitColor, bool largeUnit);
    Routine FadeFlash(Ref<engine::Renderer> renderer);

    Ref<Node> shadow;
    Ref<Node> buffRoot;
    Ref<Node> shadowContainer;
    bool shadowExists = false;
    bool idleExist = false;
    bool wasExhausted = false;
    OptionalRef<engine::LodGroup> group;
    std::vector<Ref<engine::Renderer>> flashRenderers;
    float unitScale = 1;
    OptionalRef<Node> shadowTransform;
};

/// Plays effects chosen by the template's rank from animation events, each written "<rank> <effect name>".
class UnitRankEffects : public Component {
public:
    void Describe(Archive& archive) override;

    void PlayEffectIfRank(const std::string& event);
    void PlayEffectIfBelowRank(const std::string& event);
    void PlayEffectIfAboveRank(const std::string& event);
    int GetRank() const;

protected:
    void OnCreate() override;

private:
    void PlayEffectYo(std::string_view name);

    OptionalRef<UnitViewDefinition> unitViewDefinition;
    OptionalRef<Effects> effects;
};

/// A decorative model that alternates between a static and an animated look.
class SwitchSkin : public Component {
public:
    void Describe(Archive& archive) override;

    bool meshRenderer = false;
    bool skinRenderer = true;
    float delay = 0;

protected:
    void OnStart() override;

private:
    Routine Switch();
};

/// Marks models that are turned at random by their designers; it does nothing by itself.
class UnitRandomRotation : public Component {
public:
    void Describe(Archive&) override {}
};

}  // namespace grix
