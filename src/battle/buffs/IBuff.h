#pragma once

#include <optional>
#include <string>

#include "base/Event.h"
#include "base/Tracked.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/SkillProperties.h"

namespace grix {

class Board;
class IBuff;
class Skill;

GRIX_ENUM(BuffEvent, TargetAttacked, StartAttack, Stable);

/// What a unit's buffs do to the attacks made against it.
struct AttackModifier {
    int increasedCritChance = 0;

    void Add(const AttackModifier& other) { increasedCritChance += other.increasedCritChance; }
};

/// What one giver added to a buff, so that it can take that much back.
struct BuffContribution {
    IBuff* buff = nullptr;
    int contribution = 0;
};

/// An effect that sits on a unit for a while. The unit drives it; the `SkillHelper` owns it, so a buff may remove
/// itself while it runs.
class IBuff : public Tracked {
public:
    IBuff(std::string id, Unit& target, SkillProperties skillProperties);
    virtual ~IBuff() = default;

    virtual BuffTypes GetTypes() const = 0;
    /// Buffs of one group stack into each other.
    virtual BuffGroup GetGroup() const = 0;
    /// Whether this buff should replace `other`, which has the same id, when a match moves buffs to one unit.
    virtual bool Compare(const IBuff& other) const = 0;
    /// True has the unit drop the buff at its next tick.
    virtual bool IsDone() const = 0;
    /// Merges a newly offered buff of the same group into this one.
    virtual void Stack(IBuff& buff) = 0;
    /// True makes the offered buff an entry of its own although the group matches.
    virtual bool ShouldAddInsteadOfStack([[maybe_unused]] const IBuff& buff) const { return false; }
    virtual bool IsValid([[maybe_unused]] const Unit& forUnit) const { return true; }

    /// The number that the buff shows and that stacking measures.
    virtual int GetValue() const { return 0; }
    /// Turns left.
    virtual int GetDuration() const { return 0; }
    virtual void DecreaseValue([[maybe_unused]] int decreaseAmount) {}
    /// Takes back what a giver added; true when nothing is left and the unit should drop the buff.
    virtual bool RemoveContribution(int value);
    virtual std::optional<AttackModifier> GetAttackModifier() const { return std::nullopt; }

    virtual void OnAdded([[maybe_unused]] Unit& unit) {}
    virtual void OnStacked() {}
    /// The unit is being destroyed. Does not remove the buff.
    virtual void Destroy() {}
    virtual void StepStartTurn() {}
    virtual void StepEndTurn() {}
    virtual void OnTargetChangeForm() {}
    /// May change the hit for everyone after it. A result replaces the unit's default damage.
    virtual std::optional<AttackResult> OnDamage(DamageProperties& properties);
    virtual void AfterDamage([[maybe_unused]] const AttackResult& result) {}

    /// The unit's main skill hit, or passed over, these cells.
    virtual void OnParentUnitSkillHit(Skill&, const CellList& /*targets*/, Board& /*targetBoard*/, bool /*finalHit*/) {}
    virtual void OnParentUnitSkillTouch(Skill&, const CellList& /*targets*/, Board& /*targetBoard*/) {}
    virtual void OnParentUnitFrozen([[maybe_unused]] bool frozen) {}
    virtual void OnParentUnitKilled() {}
    virtual void OnParentUnitDeleted() {}
    /// A match consumes the unit, and the buff is about to be handed on.
    virtual void OnParentUnitMatched() {}

    void Notify(BuffEvent event);
    /// The unit dropped the buff, or stacked it into another. Clears `target`.
    void OnRemoved();

    void OnStack() { onStack(); }
    void OnEffectEnd() { onEffectEnd(); }
    void OnEffectRestart() { onEffectRestart(); }
    void OnActivate() { onActivate(); }
    void OnTransferred() { onTransferred(); }
    void OnLucky() { onLucky(); }

    /// Buffs with equal ids count as the same when they move between units.
    std::string id;
    SkillProperties skillProperties;
    /// Null once the buff is removed.
    Unit* target;
    bool transferrableToWalls = false;

    // For the buff's view
    Event<> onTransferred;
    Event<> onStack;
    Event<> onEffectEnd;
    Event<> onEffectRestart;
    Event<const DamageProperties&> onTargetHit;
    Event<> onTargetAttack;
    Event<> onTargetStartAttack;
    Event<> onTargetBoardStable;
    Event<> onLucky;
    Event<> onActivate;

protected:
    /// Undoes what the buff did to its unit. Runs while `target` is still set.
    virtual void OnRemovedInternal() {}
};

namespace UnitCalculator {

/// Both are false without a unit.
bool HasAnyBuffOfGroup(const Unit* unit, BuffGroup buffGroups);
bool HasBuff(const Unit* unit, std::string_view specificBuffId);

}  // namespace UnitCalculator
}  // namespace grix
