#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/units/UnitElement.h"
#include "engine/math/Color.h"
#include "engine/render/materials/MaterialProperties.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class Effects;
class GameViewSetup;
class SacrificerBehavior;
class TreasureCavesWeakspotBehavior;
class Unit;
class World4BossCustomHud;
class World5BossBehavior;
namespace engine {
class Animator;
class AudioSource;
class Material;
class Renderer;
class TextMesh;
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
    // The triggers of the orb's animator.
    static constexpr std::string_view prepareAttackStateHash = "PrepareAttack";
    static constexpr std::string_view startAttackStateHash = "StartAttack";
    static constexpr std::string_view attackDoneStateHash = "AttackDone";
    static constexpr std::string_view killStateHash = "Disappear";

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

/// One part of the weak spot's meter, from nothing up to the damage of one threshold.
struct WeakspotThresholdView {
    OptionalRef<Node> root;
    /// Covers the part that is not filled yet: scaled in y from 1, empty, to 0, full.
    OptionalRef<Node> fillScaler;
    OptionalRef<engine::TextMesh> requiredDamageTextInstance;
    OptionalRef<Node> requiredDamageTextLocator;
    OptionalRef<engine::TextMesh> numStonesTextInstance;
    OptionalRef<Node> numStonesTextLocator;
    OptionalRef<engine::Renderer> stoneRenderer;
    OptionalRef<Node> activeWhenFilled;
    /// Where the fill ends; the total damage follows it.
    OptionalRef<Node> currentFillLocator;
    /// The part of the fill that is kept back until the threshold is reached, so that it fills with a jump.
    float minFillScaleBeforeReached = 0;

    void Describe(Archive& archive);
};

/// Where the hits land on the weak spot's button, for one unit size.
struct ButtonImpactEffectLocators {
    std::vector<Ref<Node>> unitSizeButtonLocators;

    void Describe(Archive& archive);
};

/// The templates of the weak spot's three texts, shared by every weak spot of the battle through the view set-up.
class TreasureCavesWeakspotTexts : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> totalDamageTextBlueprint;
    OptionalRef<Node> requiredDamageTextBlueprint;
    OptionalRef<Node> numStonesTextBlueprint;
};

/// A weak spot of the treasure caves: a meter of the damage it has taken, in parts up to each threshold, with the
/// stones that each threshold pays out. The total counts up as the meter fills and both go back down when the rules
/// reset it.
class TreasureCavesWeakspotCustomUnitView : public CustomUnitView {
public:
    void Describe(Archive& archive) override;
    void Init(Unit& unit, const GameViewSetup& gameViewSetup) override;
    void Detach() override;

    std::vector<WeakspotThresholdView> thresholdViews;
    OptionalRef<engine::TextMesh> totalDamageTextinstance;
    OptionalRef<Node> totalDamageTextLocator;
    OptionalRef<Node> totalDamageRoot;
    /// One for each unit size: the parts shown for a unit that wide.
    std::vector<Ref<Node>> unitSizeRoots;
    std::vector<float> unitSizeOffsets;
    OptionalRef<Node> offsetRoot;
    /// Scale units per second.
    float fillSpeed = 1;
    Color inactiveColor = Color::White();
    Color inactiveColorStones = Color::White();
    std::vector<ButtonImpactEffectLocators> buttonImpactEffectLocators;
    OptionalRef<Node> buttonImpactEffect;
    OptionalRef<Node> fillMoveEffect;
    OptionalRef<Node> stoneReachedEffect;
    OptionalRef<Node> fillUpSFX;
    std::string threshold1ReachedSFXEffect;
    std::string threshold2ReachedSFXEffect;
    std::string threshold3ReachedSFXEffect;
    std::string meterResetSFXEffect;
    OptionalRef<Effects> effects;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Setup();
    /// Walks the parts and starts their fills towards the damage `to`.
    void ShowDamage(int to);
    void SetInactiveColors(WeakspotThresholdView& view);
    void SetStoneColor(WeakspotThresholdView& view, const Color& color);
    engine::TextMesh* MakeText(OptionalRef<engine::TextMesh>& instance, const OptionalRef<Node>& locator,
                               const OptionalRef<Node>& blueprint);
    Routine ScaleSequence(size_t index, float scale, float delay, float duration, bool forward);
    Routine ThresholdReachedChanged(size_t index, bool reached, float delay);
    Routine TickDamage(int from, int to, float delay, float duration);

    TreasureCavesWeakspotBehavior* behavior = nullptr;
    bool didSetup = false;
    Unit* unit = nullptr;
    int unitSize = 1;
    int currentDamage = 0;
    std::vector<bool> thresholdsReached;
    OptionalRef<Node> damageTextFollowTransform;
    OptionalRef<engine::AudioSource> fillUpAudioSource;
    OptionalRef<Node> fillUpSFXInstance;
    int sequenceCounter = 0;
    const TreasureCavesWeakspotTexts* texts = nullptr;
    engine::MaterialProperties stoneBlock;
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
