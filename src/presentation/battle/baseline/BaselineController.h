#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class Material;
class Renderer;
}  // namespace grix::engine

namespace grix {

class Effects;
class GlobalMaterialControl;

/// On the back-line templates: turns the side's hit-point ratio into the back line's look: a fading material with a
/// pulse, terrain frost, a shrinking geometry, intact or fractured meshes, and the dead wall at the final death.
class BaselineController : public Component {
public:
    void Describe(Archive& archive) override;

    /// Swaps the living wall for the dead one.
    void OnFinalDeath();

    float minFactor = 0.88f;
    float maxFactor = 1.1f;
    float dieFactor = 1.3f;
    float fadeSpeed = 0.1f;
    /// The hit-point ratio, set by the presenter.
    float targetFade = 1;
    float pulseAmount = 0.01f;
    float pulseSpeed = 2;
    float pulseRandom = 0.001f;
    OptionalRef<Node> aliveWall;
    OptionalRef<Node> deadWall;
    bool haveDeadWall = true;
    OptionalRef<Node> hitEffectBlueprint;
    OptionalRef<Node> hitEffectDeadBlueprint;
    float hitEffectDistance = 0;
    float spawnDelay = 1;
    bool fadeBaseline = true;
    bool shatterBaseline = false;
    OptionalRef<engine::Animator> shatterBaselineAnimator;
    std::vector<Ref<engine::Renderer>> intactShatterBaseline;
    std::vector<Ref<engine::Renderer>> fracturedShatterBaseline;
    std::string shaderName = "Vantrel/Baseline/Enemy";
    bool scaleGeometry = false;
    float geometryScaleStart = 1;
    float geometryScaleEnd = 0;
    OptionalRef<Effects> baselineEffects;
    OptionalRef<engine::Animator> baselineAnimator;
    float terrainFadeStart = 0;
    float terrainFadeEnd = 1;
    float fadeUpDuration = 1;

    float GetFade() const { return fade; }
    engine::Material* GetFadeMaterial() const { return fadeMaterial.get(); }
    /// The dead wall that replaced the living one, at the scene's top level; it goes with this back line.
    Node* GetDeadWallInstance() const { return deadWallInstance.Get(); }

private:
    // The parameter of the shattering back line's animator.
    static constexpr std::string_view baselineHPPercentHash = "BaselineHPPercent";

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void ApplyFade();
    void SwitchShatterRenderers();
    Routine FadeUp();

    float fade = 0;
    std::shared_ptr<engine::Material> fadeMaterial;
    OptionalRef<Node> deadWallInstance;
    OptionalRef<GlobalMaterialControl> globalMaterialController;
    float previousTargetFade = 0;
    float originalScale = 1;
};

}  // namespace grix
