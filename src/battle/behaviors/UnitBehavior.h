#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/OrderedMap.h"
#include "base/Tracked.h"
#include "battle/definitions/UnitBehaviorDefinition.h"
#include "battle/skills/AttackResult.h"

namespace grix {

class IBuff;
class Skill;
class SkillInstance;
struct SkillProperties;
struct UnitState;

/// A pluggable rule of a special unit or a boss. The unit calls the hooks in the order of its behaviours, and unless a
/// hook says otherwise only on those that are enabled. The `BehaviorFactory` owns every behaviour until the battle is
/// gone, so one may end its own unit, or stay subscribed after that.
///
/// A behaviour with designed parameters derives from `DefinedBehavior`.
class UnitBehavior : public Tracked {
public:
    explicit UnitBehavior(Unit& parentUnit) : parentUnit(parentUnit) {}
    virtual ~UnitBehavior() = default;

    /// Before the behaviour joins the unit's list; the earlier ones are there already. Also when disabled.
    virtual void OnUnitInit() {}
    /// The unit is destroyed; last behaviour first. Also when disabled.
    virtual void Destroy() {}
    /// Every tick, after the unit has moved.
    virtual void FixedUpdate() {}
    /// False holds the battle although the unit itself is at rest.
    virtual bool IsStable() { return true; }

    // The steps of a turn. Every unit of the board has had a `Pre` step before any gets the step itself.
    virtual void PreStepStartTurn() {}
    virtual void StepStartTurn() {}
    virtual void PreStepEndTurn() {}
    virtual void StepEndTurn() {}
    virtual void PostStepEndTurn() {}

    /// The board has put the unit into another cell.
    virtual void OnUnitMoved() {}
    /// The unit has arrived there.
    virtual void OnUnitMoveDone() {}
    virtual void OnSpawnedAndStill() {}
    /// Before the board is updated for the new footprint. `oldState` is null for a unit's first form.
    virtual void OnSetForm(UnitForm, const UnitState* /*oldState*/, UnitState& /*newState*/) {}
    /// A match fuses the unit into another. Also when disabled.
    virtual void OnFuse() {}
    virtual void OnEvent([[maybe_unused]] std::string_view eventName) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    /// May change the values of a skill that is about to start.
    virtual void PreAttack(SkillProperties&, [[maybe_unused]] bool mainAttack) {}
    /// A skill was started or queued; the argument is the unit's active skill, if it still has one.
    virtual void OnAttack(Skill*, AttackTrigger) {}
    virtual void OnAttackDone(Skill&) {}

    /// Whether `Damage` and `GetDamageToBaseline` are asked.
    virtual bool HandlesDamage() { return false; }
    /// A result replaces the unit's default damage. `source` is 0 from the unit; a hit box passes its own tag.
    virtual std::optional<AttackResult> Damage(DamageProperties&, [[maybe_unused]] int source) { return std::nullopt; }
    /// How much of a hit would reach the back line, for the preview.
    virtual int GetDamageToBaseline([[maybe_unused]] int damage, [[maybe_unused]] int critDamage) { return 0; }
    /// A hit has left the unit dying.
    virtual void OnKilled() {}
    /// Also when disabled.
    virtual void WasHitBySkill(SkillInstance&) {}
    /// False has the unit report the buff as not added; it stays all the same.
    virtual bool OnBuffAdded(IBuff&) { return true; }
    /// True takes the place of the unit's own recovery from a stun. Also when disabled.
    virtual bool HandleUnStun() { return false; }

    /// Switches the behaviour off or on when its definition names this event.
    void EnableDisable(std::string_view eventName);
    /// Takes `enabled` from the unit's placement, when that has a flag of this name.
    void SetEnabledFromInstanceData(std::string_view enabledName);

    /// Takes `value` from the placement's ints or bools, when they hold the key.
    template <class T>
    static void SetFromInstanceDataIfAvailable(const OrderedMap<std::string, T>& instanceData, const std::string& key,
                                               T& value) {
        if (const T* found = instanceData.Find(key)) {
            value = *found;
        }
    }

    Unit& parentUnit;
    bool enabled = true;

protected:
    /// Null for a behaviour that was built in code.
    const UnitBehaviorDefinition* baseDefinition = nullptr;
};

/// A behaviour with its own copy of its definition, to which the unit type's overrides have been applied.
template <class DefinitionType>
class DefinedBehavior : public UnitBehavior {
public:
    using Definition = DefinitionType;

    DefinedBehavior(Definition populated, Unit& parentUnit)
        : UnitBehavior(parentUnit), definition(std::move(populated)) {
        baseDefinition = &definition;
        enabled = definition.enabled;
    }

    Definition definition;
};

}  // namespace grix
