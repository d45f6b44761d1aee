#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

struct AttackStrengthBuffDefinition : BuffDefinition {
    /// At most the unit's spell power, times the multiplier, when the buff arrives.
    bool cappedBySpellPower = false;
    float spellPowerMultiplier = 1;
    /// Which hits count: any, or only those of the unit's own side.
    bool increasedByAnyDamage = false;
    bool increasedByFriendlyDamage = false;
    bool alsoIncreasedByBlockedDamage = false;

    void Describe(Archive& archive) override;
};

/// Stores the damage that its unit takes, and adds it as strength when the unit starts its next attack.
class AttackStrengthBuff final : public IBuff {
public:
    using Definition = AttackStrengthBuffDefinition;
    static constexpr int kNoCap = 99999;

    AttackStrengthBuff(const Definition& definition, Unit& target, SkillProperties skillProperties);

    BuffTypes GetTypes() const override { return BuffTypes::Buff; }
    BuffGroup GetGroup() const override { return BuffGroup::AttackStrength; }
    bool Compare(const IBuff&) const override { return true; }
    bool IsDone() const override { return done; }
    void Stack(IBuff& buff) override;
    int GetValue() const override { return value; }
    /// A contribution of 0, which is what an aura records for a fresh buff, ends the buff.
    bool RemoveContribution(int contribution) override;
    std::optional<AttackResult> OnDamage(DamageProperties& properties) override;
    void AfterDamage(const AttackResult& result) override;

    void OnAdded(Unit& unit) override;
    void Destroy() override { done = true; }

    /// Up to the cap.
    void Add(int amount);

    const Definition& definition;
    bool done = false;
    int value = 0;
    int cap = kNoCap;
    bool countNextResult = false;

protected:
    void OnRemovedInternal() override { done = true; }

private:
    void OnStartAttack();
};

}  // namespace grix
