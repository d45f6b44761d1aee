#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class Material;
class Renderer;
}  // namespace grix::engine

namespace grix {

/// Numbered material swaps of a model: each fades float properties of its renderers' materials from a source to a
/// target value, with an optional material put on before and another after.
class Materials : public Component {
public:
    struct MaterialProperty {
        std::string materialProperty;
        float sourceValue = 0;
        /// When set, the source value is read from this material instead.
        std::shared_ptr<engine::Material> sourceValueMaterialOverride;
        float targetValue = 0;
        std::shared_ptr<engine::Material> targetValueMaterialOverride;

        void Describe(Archive& archive);
    };

    struct MaterialsSwap {
        std::shared_ptr<engine::Material> switchToMaterialAtStart;
        std::shared_ptr<engine::Material> switchToMaterialAtEnd;
        /// Seconds of game time before each property fade begins.
        float startDelay = 0;
        /// The fade's length when the caller asks for exactly 0.
        float transitionDuration = 0;
        std::vector<MaterialProperty> materialProperties;
        bool useOnlyRenderer = false;
        int useRenderer = 0;
        std::string description;

        void Describe(Archive& archive);
    };

    std::vector<OptionalRef<engine::Renderer>> renderers;
    std::vector<MaterialsSwap> materials;
    int debugMaterialIndex = 0;
    bool debugInfo = false;

    void Describe(Archive& archive) override;

    /// The handler of the animation event: its argument is the fade duration and the swap index, as "0.5 1".
    void ChangeMaterial(std::string_view event);
    /// Starts swap `materialIndex`; a duration of exactly 0 takes the swap's own.
    void ChangeMat(float fadeDuration, int materialIndex);

    /// Replaces the start and end materials of swap 0 of every component at and below the root; none keeps one.
    static void SetMaterials(Node* root, const std::shared_ptr<engine::Material>& switchToAtStart,
                             const std::shared_ptr<engine::Material>& switchToAtEnd);

private:
    Routine FadeProperty(std::string propertyName, Ref<engine::Renderer> renderer, int materialIndex, float source,
                         float target, float duration, float startDelay);
};

/// Placed on animator states: starts a material swap when its state is entered, and another when it is left.
class MaterialTransitionBehaviour : public engine::StateBehaviour {
public:
    bool changeMaterialOnEnter = false;
    int onEnterMaterialIndex = 0;
    float onEnterFadeDuration = 0;
    bool changeMaterialOnExit = false;
    int onExitMaterialIndex = 0;
    float onExitFadeDuration = 0;
    bool debug = false;

    void Describe(Archive& archive) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    Materials* Find(engine::Animator& animator);

    Ref<Materials> materials;
};

/// The materials of a guild boss's tiers, by tier index, and the node whose renderers get the chosen one.
class MaterialContainer : public Component {
public:
    std::vector<std::shared_ptr<engine::Material>> materials;
    OptionalRef<Node> sceneNodeToSet;

    void Describe(Archive& archive) override;
};

}  // namespace grix
