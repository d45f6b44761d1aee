#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "engine/math/Color.h"

namespace grix {

struct SkillDefinition;

struct WeakSpotBehaviorDefinition : UnitBehaviorDefinition {
    /// Cast with the multiplied damage of every hit.
    const SkillDefinition* skill = nullptr;
    /// Carried with the data.
    int health = 0;
    float damageMultiplier = 1;
    /// For the view.
    int damageMultiplierFontSize = 0;
    Color damageMultiplierColor;
    /// Carried with the data.
    bool critResistant = true;

    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& populator) override;
};

/// A spot on a boss that turns each hit into a skill of multiplied strength, and takes no damage itself.
class WeakSpotBehavior final : public DefinedBehavior<WeakSpotBehaviorDefinition> {
public:
    WeakSpotBehavior(Definition populated, Unit& unit);

    void FixedUpdate() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;
    int GetDamageToBaseline(int /*damage*/, int /*critDamage*/) override { return 0; }
};

}  // namespace grix
