#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct TransferDamageBuffDefinition : BuffDefinition {
    // The most the guardian takes of a hit, the first that is set
    /// Percent of the hit.
    int maxPercentFixed = 0;
    /// Percent of the hit, times the guardian's spell power.
    int maxPercentTimesSpellPower = 0;
    /// The guardian's spell power.
    bool maxValueIsSpellPower = false;

    void Describe(Archive& archive) override;
};

/// Sits on a protected unit and passes part of each hit on to its guardian, the source of its skill properties.
/// With several guardians, each keeps its own buff: the first takes up to its share of the hit, the last the rest.
class TransferDamageBuff final : public IBuff {
public:
    using Definition = TransferDamageBuffDefinition;

    TransferDamageBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Buff; }
    BuffGroup GetGroup() const override { return BuffGroup::TransferDamage; }
    bool Compare(const IBuff&) const override { return false; }
    bool IsDone() const override { return done || !SourceOk(); }
    void Stack(IBuff&) override {}
    bool ShouldAddInsteadOfStack(const IBuff&) const override { return true; }
    std::optional<AttackResult> OnDamage(DamageProperties& properties) override;

    void OnAdded(Unit& unit) override;
    void Destroy() override { done = true; }

    /// Whether the guardian can still take hits.
    bool SourceOk() const;

    const Definition& definition;
    bool done = false;

protected:
    void OnRemovedInternal() override { done = true; }

private:
    /// This buff and those of its group after it in the unit's list.
    int CountFromHereToEnd() const;
    int GetMaxTransferred(const DamageProperties& properties) const;
};

}  // namespace grix
