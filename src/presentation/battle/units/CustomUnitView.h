#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "content/units/UnitElement.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class Effects;
class GameViewSetup;
class SacrificerBehavior;
class Unit;
class World4BossCustomHud;
class World5BossBehavior;
namespace engine {
class Animator;
class Material;
class Renderer;
}  // namespace engine

/// The special presentation of a unit that the generic unit view does not give. It reads its unit each frame; the
/// battle never calls it.
class CustomUnitView : public Component {
public:
    virtual void Init(Unit& unit, const GameViewSetup& gameViewSetup) = 0;
    /// The unit's view lets go of the model: from now on the unit, and the battle with it, may be gone before the
    /// model's node, so nothing of it may be read any more.
    virtual void Detach() = 0;
    /// When true, the unit's attacks start at GetAttackLocators instead of the definition's locators.
    virtual bool HandlesAttackLocators() const { return false; }
    virtual std::vector<Node*> GetAttackLocators() { return {}; }
};

/// One coloured orb that circles the sacrificer, for an element whose units it will sacrifice.
class SacrificerOrbView : public Component {
public:
    void Describe(Archive& archive) override;

    void SetElement(UnitElement element);
    void SetRotationOffset(float degrees);
    void PrepareAttack();
    void StartAttack();
    void AttackDone();
    void Kill();

    OptionalRef<Node> attackLocator;
    OptionalRef<engine::Animator> orbAnimator;
    OptionalRef<Effects> orbEffects;
    OptionalRef<engine::Renderer> orbRenderer;
    Color redOrbColor = Color::Red();
    Color yellowOrbColor = Color::Yellow();
    Color greenOrbColor = Color::Green();
    Color purpleOrbColor{0.6f, 0.2f, 1, 1};
    float resetRotationTime = 0.5f;

private:
    Routine ResetRotation();

    Color elementColor = Color::White();
    float rotationOffset = 0;
};

/// The crusade boss that sacrifices units: an orb for each element it will take next, one orb attacking at a time,
/// and a ghostly look while it is ethereal.
class SacrificerCustomUnitView : public CustomUnitView {
public:
    void Describe(Archive& archive) override;
    void Init(Unit& unit, const GameViewSetup& gameViewSetup) override;
    void Detach() override;
    bool HandlesAttackLocators() const override { return true; }
    /// Four, for red, yellow, green and purple: the orb's locator, or the orb root where there is no orb.
    std::vector<Node*> GetAttackLocators() override;

    OptionalRef<SacrificerOrbView> orbBlueprint;
    OptionalRef<Node> orbRoot;
    std::shared_ptr<engine::Material> etherealMaterial;
    float ethereaFadeDuration = 0.5f;
    std::shared_ptr<engine::Material> normalMaterial;
    OptionalRef<engine::Renderer> helRenderer;

protected:
    void OnFrame() override;

private:
    void CreateOrb(UnitElement element, int index, int totalOrbs);
    void FinishOrb(UnitElement element);
    Routine FadeMaterial(std::string property, float source, float target, float duration, bool isEthereal);

    Unit* unit = nullptr;
    SacrificerBehavior* sacrificerBehavior = nullptr;
    std::map<UnitElement, Ref<SacrificerOrbView>> orbEffects;
    bool preparingAttack = false;
    UnitElement currentAttackingelement = UnitElement::BLUE;
    bool wasEthereal = false;
    bool isFading = false;
    int runningFades = 0;
    std::array<std::shared_ptr<engine::Material>, 2> materials;
};

/// The fourth world's boss: its own display above it.
class World4BossCustomUnitView : public CustomUnitView {
public:
    void Describe(Archive&) override {}
    void Init(Unit& unit, const GameViewSetup& gameViewSetup) override;
    void Detach() override;
    World4BossCustomHud* GetHud() const { return hud.Get(); }

private:
    OptionalRef<World4BossCustomHud> hud;
};

/// The fifth world's boss: a glow in the colour of the element it is about to absorb, and its rage.
class World5BossCustomUnitView : public CustomUnitView {
public:
    void Describe(Archive& archive) override;
    void Init(Unit& unit, const GameViewSetup& gameViewSetup) override;
    void Detach() override;

    OptionalRef<Effects> effects;

protected:
    void OnFrame() override;

private:
    World5BossBehavior* behavior = nullptr;
    Unit* unit = nullptr;
    UnitElement absorbUnitElement = UnitElement::NONE;
    bool playingEnrageEffect = false;
};

}  // namespace grix
