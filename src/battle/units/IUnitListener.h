#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/definitions/BattleEnums.h"
#include "core/math/Vector2i.h"
#include "engine/assets/LazyAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

struct ActiveEffect;
class IBuff;
class ITileEffect;
class Skill;
struct AttackResult;
struct EffectPackage;
struct UnitType;

/// The one channel through which a unit tells its view what happened to it. No rule acts on an answer from here, so a
/// battle runs the same with and without views.
class IUnitListener {
public:
    virtual ~IUnitListener() = default;

    /// The unit's type or form is complete; show it as it is now.
    virtual void Update() = 0;
    /// What the number plate shows has changed.
    virtual void ForceUpdateUnitStatus() = 0;
    /// The unit leaves play; with `annihilate`, at once and unseen.
    virtual void Destroy(bool annihilate) = 0;
    /// `transformed` is false for the first form a unit gets.
    virtual void OnSetType(const UnitType& unitType, bool transformed) = 0;
    virtual void OnDelete() = 0;
    virtual void OnSetStrength(int strength) = 0;
    virtual void OnSetNumTurnsUntilAttack(int numTurnsUntilAttack) = 0;
    virtual void OnStrengthAdded(int strengthAdded, bool lucky, bool quick, bool grow) = 0;
    /// The argument is the negative change.
    virtual void OnStrengthDecreased(int strengthReduced) = 0;
    /// The argument is the length of the new stun, in turns.
    virtual void OnStunned(int increase) = 0;
    virtual void OnFrozen() = 0;
    virtual void OnSetSelected(bool selected) = 0;
    /// The unit was pressed but can be neither picked up nor deleted.
    virtual void OnInvalidAction() = 0;
    virtual void SetMovable(bool movable) = 0;
    virtual void SetRotation(float angle, bool useWhenAttacking) = 0;
    /// `duration` is in seconds.
    virtual void MoveTo(Vector2i to, float duration, bool willMatch) = 0;
    /// The result is null when the unit is killed outright.
    virtual void OnDamage(const AttackResult* attackResult) = 0;
    virtual void OnFuse() = 0;
    virtual void OnMerged() = 0;
    /// The unit is about to take this form.
    virtual void OnMatchInto(UnitForm form) = 0;
    virtual void OnAttackLinked() = 0;
    virtual void OnGrowUnit(int growth) = 0;
    /// Null without a view.
    virtual Node* GetSceneNode() = 0;
    /// Where the effects of buffs hang. Null without a view.
    virtual Node* GetBuffRoot() = 0;
    /// The unit falls into the grid.
    virtual void OnReinforce() = 0;
    /// The unit was pressed and cannot be picked up, but could be deleted.
    virtual void OnTapped() = 0;
    /// The unit appears in place, as from a match.
    virtual void OnSpawn() = 0;
    virtual void OverrideResetRotation(bool doOverride) = 0;
    /// These four name a parameter of the unit's animator.
    virtual void TriggerAnimation(std::string_view trigger) = 0;
    virtual void ResetTrigger(std::string_view trigger) = 0;
    virtual void SetFloat(std::string_view parameter, float value) = 0;
    virtual void SetBool(std::string_view parameter, bool value) = 0;
    virtual void Vanish() = 0;
    virtual void ToggleDebugEffect(bool toggleDebugEffect, Color color) = 0;
    virtual void OnDie(bool afterAttack) = 0;
    virtual void OnStartSkill(Skill& skill) = 0;
    /// Shows a behaviour's own number on the plate, until `ResetUnitStatusValue`.
    virtual void SetUnitStatusValue(int value) = 0;
    virtual void SetUnitStatusMultiplierValue(int value) = 0;
    virtual void SetBonusFontSize(int size) = 0;
    virtual void ResetUnitStatusValue() = 0;
    virtual void SetUnitStatusActive(bool active) = 0;
    virtual void SetInvulnerableStatusActive(bool active) = 0;
    virtual void SetInvulnerableStatusForceActive(bool active) = 0;
    virtual void SetAbilityStatusActive(bool active) = 0;
    virtual void SetBonusStatusActive(bool active) = 0;
    virtual void SetUnitStatusMode(UnitStatusDisplayMode mode) = 0;
    /// The points from which projectiles leave.
    virtual std::vector<Node*> GetAttackLocators() = 0;
    /// The world position of the unit, or of its locator.
    virtual Vector3 GetPosition(bool locator) = 0;
    /// A hit or a stun did nothing.
    virtual void OnImmune() = 0;
    /// For every buff offered, also one that is stacked into another.
    virtual void OnBuffAdded(IBuff& buff) = 0;
    virtual void OnInsideTileEffect(ITileEffect& tileEffect) = 0;
    virtual void OnTrainingUnitKilled() = 0;
    /// Null without a view.
    virtual std::shared_ptr<ActiveEffect> TriggerEffect(const std::string& name, EffectType effectType) = 0;
    virtual void KillEffect(const std::string& name) = 0;
    virtual void StopEffect(const std::string& name, float delay) = 0;
    /// Restyles the parts of the unit that carry `tag`.
    virtual void OverrideShader(const std::string& shader, bool shared, const std::string& tag) = 0;
    virtual void OverrideMaterialColor(Color color, const std::string& property, bool shared,
                                       const std::string& tag) = 0;
    virtual void OverrideMaterialTexture(const std::string& texture, const std::string& property, bool shared,
                                         const std::string& tag) = 0;
    virtual void GetSucked(Vector2 toPos, float duration) = 0;
    /// The unit's charge will end at the back line.
    virtual void SetWillHitBaseline() = 0;
    virtual void SetDisappearTo(Node* disappearToLocator) = 0;
    virtual void TriggerLucky() = 0;
    /// The view plays this package too; a headless listener never loads it.
    virtual void InjectEffectPackage(const LazyAsset<EffectPackage>& effectPackage) = 0;
    virtual void FlashMaterial() = 0;
};

}  // namespace grix
