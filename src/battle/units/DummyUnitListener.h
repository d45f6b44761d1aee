/*
 * Implements the whole listener interface without any display: notifications do nothing, and
 * queries for nodes or effects come back empty. The exception is `GetPosition`, which computes a
 * real world position from the unit, so battle code can ask for it without a view. The only state
 * is a reference to that unit.
 */
#pragma once

#include "battle/units/IUnitListener.h"

namespace grix {

class Unit;

/// The listener of a unit that nobody watches. Every unit starts with one, and keeps it in a headless battle.
class DummyUnitListener : public IUnitListener {
public:
    // Keeps a reference, not a copy, so the unit has to outlive its listener. Nothing is read from
    // it here, which lets a unit pass itself while it is still being constructed.
    explicit DummyUnitListener(const Unit& unit) : unit(unit) {}

    void Update() override {}
    void ForceUpdateUnitStatus() override {}
    void Destroy(bool) override {}
    void OnSetType(const UnitType&, bool) override {}
    void OnDelete() override {}
    void OnSetStrength(int) override {}
    void OnSetNumTurnsUntilAttack(int) override {}
    void OnStrengthAdded(int, bool, bool, bool) override {}
    void OnStrengthDecreased(int) override {}
    void OnStunned(int) override {}
    void OnFrozen() override {}
    void OnSetSelected(bool) override {}
    void OnInvalidAction() override {}
    void SetMovable(bool) override {}
    void SetRotation(float, bool) override {}
    void MoveTo(Vector2i, float, bool) override {}
    void OnDamage(const AttackResult*) override {}
    void OnFuse() override {}
    void OnMerged() override {}
    void OnMatchInto(UnitForm) override {}
    void OnAttackLinked() override {}
    void OnGrowUnit(int) override {}
    // Null, as there is no scene behind this listener; callers have to check before they attach
    // anything to the node.
    Node* GetSceneNode() override { return nullptr; }
    Node* GetBuffRoot() override { return nullptr; }
    void OnReinforce() override {}
    void OnTapped() override {}
    void OnSpawn() override {}
    void OverrideResetRotation(bool) override {}
    void TriggerAnimation(std::string_view) override {}
    void ResetTrigger(std::string_view) override {}
    void SetFloat(std::string_view, float) override {}
    void SetBool(std::string_view, bool) override {}
    void Vanish() override {}
    void ToggleDebugEffect(bool, Color) override {}
    void OnDie(bool) override {}
    void OnStartSkill(Skill&) override {}
    void SetUnitStatusValue(int) override {}
    void SetUnitStatusMultiplierValue(int) override {}
    void SetBonusFontSize(int) override {}
    void ResetUnitStatusValue() override {}
    void SetUnitStatusActive(bool) override {}
    void SetInvulnerableStatusActive(bool) override {}
    void SetInvulnerableStatusForceActive(bool) override {}
    void SetAbilityStatusActive(bool) override {}
    void SetBonusStatusActive(bool) override {}
    void SetUnitStatusMode(UnitStatusDisplayMode) override {}
    // An empty list rather than null entries, so a loop over the locators simply does not run.
    std::vector<Node*> GetAttackLocators() override { return {}; }
    // Follows the unit: it is computed anew on each call, so there is no cached position to
    // refresh after a move.
    Vector3 GetPosition(bool locator) override;
    void OnImmune() override {}
    void OnBuffAdded(IBuff&) override {}
    void OnInsideTileEffect(ITileEffect&) override {}
    void OnTrainingUnitKilled() override {}
    // No effect is started, so the caller gets null and has nothing to wait for or to stop.
    std::shared_ptr<ActiveEffect> TriggerEffect(const std::string&, EffectType) override { return nullptr; }
    void KillEffect(const std::string&) override {}
    void StopEffect(const std::string&, float) override {}
    void OverrideShader(const std::string&, bool, const std::string&) override {}
    void OverrideMaterialColor(Color, const std::string&, bool, const std::string&) override {}
    void OverrideMaterialTexture(const std::string&, const std::string&, bool, const std::string&) override {}
    void GetSucked(Vector2, float) override {}
    void SetWillHitBaseline() override {}
    void SetDisappearTo(Node*) override {}
    void TriggerLucky() override {}
    void InjectEffectPackage(const LazyAsset<EffectPackage>&) override {}
    void FlashMaterial() override {}

private:
    // Read only by `GetPosition`; being const, it keeps this listener from changing the battle.
    const Unit& unit;
};

}  // namespace grix
