#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class AnimatorController;
class Material;
class Renderer;
}  // namespace grix::engine

namespace grix {

class Effects;
class GameViewSetup;
class UnitStatus;
class UnitViewDefinition;
struct GameRoundValues;
struct GridDefinition;
struct GridSlotDefinition;
struct Level;
struct UnitType;

/// One unit model, made once from its template and reused: its container, status plate and material overrides.
class PooledUnitView {
public:
    PooledUnitView(const Node& blueprint, const Node* hudBlueprint, Node& defaultParent,
                   const engine::AnimatorController* ingameController, const UnitType* unitType,
                   const GameViewSetup& gameViewSetup);

    void Reset();
    /// Its unit's view gives the model back, at once or after a delay: what the model reads of the unit stops now.
    void LetGoOfUnit();
    void OnReleased();
    /// Replaces the scale that was set before, instead of adding to it.
    void SetScale(float newScale);

    void OverrideShader(const std::string& shader, bool shared, const std::string& tag);
    void OverrideMaterial(const std::shared_ptr<engine::Material>& material, bool shared);
    void SetEtherealMaterial(bool isFortification, bool isEthereal);
    void SetMaterialKeyword(const std::string& keyword, bool enableKeyword, const std::string& tag);
    void OverrideMaterialColor(Color color, const std::string& property, bool shared, const std::string& tag);
    void OverrideMaterialTexture(const std::string& texture, const std::string& property, bool shared,
                                 const std::string& tag);
    void ResetMaterials();

    const Node* blueprint;
    Ref<Node> container;
    Ref<Node> unitContainer;
    Ref<Node> unitSceneNode;
    OptionalRef<UnitViewDefinition> unitViewDefinition;
    std::vector<Ref<engine::Renderer>> renderers;
    OptionalRef<engine::Animator> animator;
    OptionalRef<Effects> effects;
    OptionalRef<UnitStatus> unitStatus;
    /// Set for unit types whose clips are replaced per unit; the replacements stay on this model's animator.
    const engine::AnimatorController* animatorOverrideController = nullptr;
    float scale = 1;

private:
    void ToggleHide(bool enable);
    std::vector<engine::Renderer*> GatherRenderers(const std::string& tag) const;
    std::vector<engine::Renderer*> AllRenderers() const;
    void SaveMaterial(engine::Renderer& renderer, bool shared);

    std::map<engine::Renderer*, std::shared_ptr<engine::Material>> overridenMaterials;
    std::map<engine::Renderer*, std::shared_ptr<engine::Material>> overridenSharedMaterials;
    const GameViewSetup* gameViewSetup;
};

/// Ready unit models by template, filled before a level starts, so that units spawning, changing form and dying
/// never make or destroy one.
class UnitViewPool {
public:
    explicit UnitViewPool(const GameViewSetup& gameViewSetup);
    UnitViewPool(const UnitViewPool&) = delete;
    UnitViewPool& operator=(const UnitViewPool&) = delete;
    ~UnitViewPool();

    std::shared_ptr<PooledUnitView> Get(const Node* blueprint, const UnitType* unitType, bool wall);
    void Release(const std::shared_ptr<PooledUnitView>& view);
    void Release(const std::shared_ptr<PooledUnitView>& view, float time);
    void Update(float deltaTime);
    void Prewarm(const GameRoundValues& gameRoundValues);
    void PrewarmLevel(const Level& level);
    void PrewarmUnit(const UnitType* unitType);
    void Destroy();

    /// Idle models of the template.
    int CountIdle(const Node* blueprint) const;
    Node& DefaultParent() const { return *defaultParent; }

private:
    using Stack = std::vector<std::shared_ptr<PooledUnitView>>;

    void Clear();
    static void Destroy(PooledUnitView& view);
    /// Every unit of the grid's waves.
    void PrewarmWave(const GridDefinition& grid);
    void PrewarmSpawnerInSlot(const GridSlotDefinition& slot);
    void Prewarm(const Node* blueprint, int amount, const engine::AnimatorController* controller,
                 const UnitType* unitType);
    std::shared_ptr<PooledUnitView> Make(const Node& blueprint, const engine::AnimatorController* controller,
                                         const UnitType* unitType);

    const GameViewSetup* gameViewSetup;
    std::map<const Node*, Stack> pool;
    std::vector<std::shared_ptr<PooledUnitView>> releasing;
    std::vector<float> releaseTimes;
    bool destroyed = false;
    Ref<Node> defaultParent;
};

}  // namespace grix
