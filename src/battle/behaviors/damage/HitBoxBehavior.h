#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct HitBoxBehaviorDefinition : UnitBehaviorDefinition {};

/// Makes a companion unit, such as a boss's fist, a part of another unit's body: hits on it go to a behaviour of that
/// unit, tagged with the hit box's name. The boss that spawns the companion sets both.
class HitBoxBehavior final : public DefinedBehavior<HitBoxBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void SetTarget(UnitBehavior* target) { hitTarget = target; }
    void SetSourceName(int hash) { sourceName = hash; }
    int GetSourceName() const { return sourceName; }

private:
    UnitBehavior* hitTarget = nullptr;
    int sourceName = 0;
};

}  // namespace grix
