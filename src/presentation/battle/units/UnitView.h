/*
 * Connects one unit's battle events to a pooled, animated model. Callbacks from the battle come in
 * through the listener interface, and the model is reached through small private animator and
 * effect helpers that tolerate its absence. Flags, timers and previous values carry what has to
 * survive from one callback or update to the next. A view starts with Create, gets its model once
 * the unit has a form, and ends either through Destroy, with IsDone to poll afterwards, or through
 * Detach when it goes before its battle does.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Tracked.h"
#include "battle/units/IUnitListener.h"
#include "content/Rarity.h"
#include "core/math/Fix64Vector2.h"
#include "core/time/Timer.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/units/UnitCombatText.h"

namespace grix {

// Forward declarations are enough because these types appear here only behind pointers, references
// and shared_ptr. A source file that calls into one of them needs its full header.
class BoardView;
class GameViewSetup;
class PooledUnitView;
class Unit;
class UnitGridSlot;
namespace engine {
class Material;
}
class UnitViewPool;

/// The presentation of one battle unit: its pooled model, number plate and floating texts. The battle reports to it
/// through the unit listener; it reads the unit and writes only to its own model.
class UnitView final : public IUnitListener, public Tracked {
public:
    /// Makes the view and installs it as the unit's listener. It has no model until the unit's first form.
    static std::shared_ptr<UnitView> Create(Unit& unit, BoardView& boardView, const GameViewSetup& gameViewSetup,
                                            bool trainingLevel, UnitViewPool& unitViewPool);
    // Prefer Create: it returns the view already held by a shared_ptr and installed as the unit's
    // listener. The objects passed by reference are kept as plain pointers, so the view does not
    // keep them alive.
    UnitView(Unit& unit, BoardView& boardView, const GameViewSetup& gameViewSetup, bool trainingLevel,
             UnitViewPool& unitViewPool);
    ~UnitView() override;

    // The unit listener
    void Update() override;
    void ForceUpdateUnitStatus() override;
    void Destroy(bool annihilate) override;
    /// For views that are torn down before their battle: gives the model back to the pool at once and hands the unit
    /// back to a listener that shows nothing, so that nothing the battle does later reaches this view or its pool.
    void Detach();
    void OnSetType(const UnitType& unitType, bool transformed) override;
    void OnDelete() override;
    void OnSetStrength(int strength) override;
    void OnSetNumTurnsUntilAttack(int numTurnsUntilAttack) override;
    void OnStrengthAdded(int strengthAdded, bool lucky, bool quick, bool grow) override;
    void OnStrengthDecreased(int strengthReduced) override;
    void OnStunned(int increase) override;
    // Deliberately empty, so the freezing event by itself changes nothing in the view. The
    // interface still requires the override.
    void OnFrozen() override {}
    void OnSetSelected(bool selected) override;
    void OnInvalidAction() override;
    void SetMovable(bool movable) override;
    void SetRotation(float angle, bool useWhenAttacking) override;
    void MoveTo(Vector2i to, float duration, bool willMatch) override;
    void OnDamage(const AttackResult* attackResult) override;
    void OnFuse() override;
    void OnMerged() override;
    void OnMatchInto(UnitForm form) override;
    void OnAttackLinked() override;
    void OnGrowUnit(int growth) override;
    Node* GetSceneNode() override;
    Node* GetBuffRoot() override;
    void OnReinforce() override;
    void OnTapped() override;
    void OnSpawn() override;
    // Only stores the flag. No rotation changes during this call.
    void OverrideResetRotation(bool doOverride) override { overrideResetRotation = doOverride; }
    // The "hash" parameters here and in the next three methods are plain text names, not numbers.
    // They are views, so text that must outlive the call has to be copied.
    void TriggerAnimation(std::string_view triggerHash) override;
    void ResetTrigger(std::string_view triggerHash) override;
    void SetFloat(std::string_view floatHash, float value) override;
    void SetBool(std::string_view boolHash, bool value) override;
    void Vanish() override;
    void ToggleDebugEffect(bool toggleDebugEffect, Color color) override;
    void OnDie(bool afterAttack) override;
    void OnStartSkill(Skill& skill) override;
    void SetUnitStatusValue(int value) override;
    void SetUnitStatusMultiplierValue(int value) override;
    void SetBonusFontSize(int size) override;
    void ResetUnitStatusValue() override;
    void SetUnitStatusActive(bool active) override;
    void SetInvulnerableStatusActive(bool active) override;
    void SetInvulnerableStatusForceActive(bool active) override;
    void SetAbilityStatusActive(bool active) override;
    void SetBonusStatusActive(bool active) override;
    void SetUnitStatusMode(UnitStatusDisplayMode unitStatusDisplayMode) override;
    std::vector<Node*> GetAttackLocators() override;
    Vector3 GetPosition(bool locator) override;
    void OnImmune() override;
    void OnBuffAdded(IBuff& buff) override;
    void OnInsideTileEffect(ITileEffect& tileEffect) override;
    void OnTrainingUnitKilled() override;
    std::shared_ptr<ActiveEffect> TriggerEffect(const std::string& name, EffectType effectType) override;
    void KillEffect(const std::string& name) override;
    void StopEffect(const std::string& name, float delay) override;
    void OverrideShader(const std::string& shader, bool shared, const std::string& tag) override;
    void OverrideMaterialColor(Color color, const std::string& property, bool shared, const std::string& tag) override;
    void OverrideMaterialTexture(const std::string& texture, const std::string& property, bool shared,
                                 const std::string& tag) override;
    void GetSucked(Vector2 toPos, float duration) override;
    void SetWillHitBaseline() override;
    void SetDisappearTo(Node* disappearToLocator) override;
    void TriggerLucky() override;
    void InjectEffectPackage(const LazyAsset<EffectPackage>& effectPackage) override;
    void FlashMaterial() override;

    // For the view composition and the tutorial
    bool IsTrainingLevelUnit() const;
    // Reads the flag and nothing else: polling it neither advances a timer nor finishes the view.
    // The flag is separate from destroyed, so a view can be destroyed and not yet done.
    bool IsDone() const { return done; }
    void UpdateWait();
    void HideUnitStatus();
    void Cheer();
    void SetIgnoreVignette(bool ignore, bool highlighted);
    void ZoomUnitStatus(bool zoomed);
    void OverrideMaterial(const std::shared_ptr<engine::Material>& material, bool shared);
    void SetMaterialKeyword(const std::string& keyword, bool enableKeyword, const std::string& tag);
    Vector2 RenderOffset() const { return internalRenderOffset; }
    // Stores the offset without moving the model during the call. The suck-in tween works on the
    // render offset too, so a value set while that tween runs competes with it.
    void SetRenderOffset(Vector2 offset) { internalRenderOffset = offset; }

    // The pointer is dereferenced without a check, so the unit must still exist when this is
    // called.
    const Unit& GetUnit() const { return *unit; }
    // Null while the view has no model. The result is a borrowed pointer to the current model,
    // never to the one in oldPooledView, and it does not keep the model from being released, so
    // fetch it again instead of storing it.
    PooledUnitView* GetPooledView() const { return pooledView.get(); }

private:
    // The parameters of the model's animator that the view sets itself; the battle's behaviours and skills name
    // their own.
    static constexpr std::string_view largeUnit = "LargeUnit";
    // The text must match the parameter name in the animator exactly. The constant's own name is
    // free to differ, so renaming a constant is harmless while editing its text is not.
    static constexpr std::string_view diesAfterAttack = "DiesAfterAttack";
    static constexpr std::string_view attackingUnit = "AttackingUnit";
    static constexpr std::string_view blocking = "Blocking";
    static constexpr std::string_view enemy = "Enemy";
    static constexpr std::string_view facingOpponent = "FacingOpponent";
    static constexpr std::string_view immortal = "Immortal";
    static constexpr std::string_view leftSide = "LeftSide";
    // The trailing underscore is needed because delete is a C++ keyword. The animator still sees
    // plain "Delete".
    static constexpr std::string_view delete_ = "Delete";
    static constexpr std::string_view stunned = "Stunned";
    static constexpr std::string_view moveDone = "MoveDone";
    static constexpr std::string_view health = "Health";
    static constexpr std::string_view healthPercent = "HealthPercent";
    static constexpr std::string_view select = "Select";
    static constexpr std::string_view deselect = "Deselect";
    static constexpr std::string_view tutorialInvalidAction = "TutorialInvalidAction";
    static constexpr std::string_view movable = "Movable";
    static constexpr std::string_view moveIntoMatch = "MoveIntoMatch";
    static constexpr std::string_view move = "Move";
    static constexpr std::string_view attackMelee = "AttackMelee";
    static constexpr std::string_view attackProjectile = "AttackProjectile";
    static constexpr std::string_view attackAbility = "AttackAbility";
    // Here the text differs from the constant: the animator's name for this attack is "Custom1".
    static constexpr std::string_view attackCustom = "Custom1";
    static constexpr std::string_view reinforce = "Reinforce";
    static constexpr std::string_view tapped = "Tapped";
    static constexpr std::string_view spawn = "Spawn";
    static constexpr std::string_view hit = "Hit";
    static constexpr std::string_view fuse = "Fuse";
    static constexpr std::string_view merge = "Merge";
    // The text is "MergedInto", not "MergeInto", and is distinct from the "Merge" trigger above.
    static constexpr std::string_view mergeInto = "MergedInto";
    static constexpr std::string_view powerUp = "PowerUp";
    static constexpr std::string_view vanish = "Vanish";
    static constexpr std::string_view switchUnit = "SwitchUnit";
    static constexpr std::string_view victory = "Victory";
    static constexpr std::string_view trainingUnit = "TrainingUnit";
    static constexpr std::string_view getSucked = "GetSucked";
    static constexpr std::string_view idleSpeedMultiplier = "IdleSpeedMultiplier";

    void CreateModel();
    const Node* GetUnitBlueprint(Rarity rarity) const;
    /// The look of a unit that is no wall.
    const Node* GetUnitBaseBlueprint(Rarity rarity) const;
    void UpdatePosition();
    void UpdateStrengthParameters(int strength);
    void ApplyClipOverrides();
    void TriggerHit(bool withoutEffects);
    void PlayDisappearEffect(const std::string& name);
    void HandOffTrails();
    void ShowImmuneEffect();
    void ResetRotationStep();
    void UpdateIdleSpeed(bool force);
    void UpdateSuckIn(float deltaTime);
    bool StandsStill() const;
    Vector2 GameOffset(Vector2 renderOffset) const;
    Vector3 SlotPoint() const;
    void SetModelYaw(float degrees);
    void DisablePlate();

    // Both handlers are private, so only the view itself can hook them up.
    void OnGamePaused(bool paused);
    void OnTurnSideChanged(Side side, int turn);

    // Animator and effect writes that do nothing without a model
    void Trigger(std::string_view name);
    void Bool(std::string_view name, bool value);
    void Integer(std::string_view name, int value);
    void Float(std::string_view name, float value);
    void Speed(float speed);
    // By default the effect plays once, without an offset. Without a model there is nothing to
    // play, so a caller that keeps the result must allow for an empty pointer.
    std::shared_ptr<ActiveEffect> Play(std::string_view name, EffectType effectType = EffectType::OneShot,
                                       Vector3 offset = {});
    void Stop(std::string_view name, float delay);

    // Borrowed, like the unit, the setup and the board view below. These pointers have no
    // initialisers, so a constructor has to set them.
    UnitViewPool* unitViewPool;
    // A second model handle next to pooledView, with a timer of its own, so two models can be held
    // at once. Code that releases the view's models has to consider both handles.
    std::shared_ptr<PooledUnitView> oldPooledView;
    Timer oldPooledViewTimer;
    std::shared_ptr<PooledUnitView> pooledView;
    Unit* unit;
    // Null until a type is set, so test it before use. It is a plain pointer, and the type object
    // has to outlive its use here.
    const UnitType* unitType = nullptr;
    const GameViewSetup* gameViewSetup;
    // May be empty, so test it before use.
    OptionalRef<Node> debugEffect;
    BoardView* boardView;
    // Three separate flags describe the end of a view: deleting, destroyed and done. IsDone
    // reports only the last, so do not treat them as interchangeable.
    bool deleting = false;
    bool wasLinked = false;
    bool wasFrozen = false;
    bool wasEthereal = false;
    bool isStunned = false;
    bool isReinforcing = false;
    bool isMoving = false;
    bool isMovingIntoMatch = false;
    bool selected = false;
    bool wasImmuneToSomething = false;
    bool resetRotation = false;
    // Written by OverrideResetRotation, independently of resetRotation above.
    bool overrideResetRotation = false;
    float neutralRotation = 0;
    Timer doneTimer;
    bool destroyed = false;
    bool done = false;
    Timer tapTimer;
    // Has no default value, unlike the flags around it; it comes from the constructor's argument.
    bool trainingLevel;
    bool hitTriggered = false;
    std::shared_ptr<ActiveEffect> disappearEffect;
    Vector3 disappearEffectStartPos;
    UnitCombatText unitCombatText;
    Timer blockTimer;
    // Together with the two previous offsets, this keeps earlier placement values. The unit offset
    // is fixed-point and the render offset is floating-point, so convert before combining them.
    const UnitGridSlot* previousSlot = nullptr;
    Fix64Vector2 previousUnitOffset;
    OptionalRef<Node> disappearToLocator;
    bool shaderIgnoreVignette = false;
    bool shaderHighlighted = false;
    float previousIdleSpeed = 0;
    float spawnTime = 0;
    // An owning string, although triggers are passed around as string_view: a queued name has to
    // stay valid after the call that supplied it has returned.
    std::string queuedTrigger;
    Vector2 internalRenderOffset;
    Vector2 previousInternalRenderOffset;
    bool paused = false;

    // The suck-in tween of the render offset
    bool sucking = false;
    // Start and end of the tween, with suckTime as the elapsed part of suckDuration. A duration of
    // 0, the initial value, must not be used as a divisor.
    Vector2 suckFrom;
    Vector2 suckTo;
    float suckTime = 0;
    float suckDuration = 0;
};

}  // namespace grix
