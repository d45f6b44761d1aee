#pragma once

#include "battle/behaviors/UnitBehavior.h"
#include "core/math/Vector2i.h"

namespace grix {

class Board;

struct UnitType;

struct WallSmashHitBoxBehaviorDefinition : UnitBehaviorDefinition {
    const UnitType* lowReward = nullptr;
    const UnitType* mediumReward = nullptr;
    const UnitType* highReward = nullptr;
    /// Only the upper ends (y) of the low and medium ranges are read: the most damage that earns that reward.
    Vector2i lowRewardRange;
    Vector2i mediumRewardRange;
    Vector2i highRewardRange;

    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& /*populator*/) override {}
};

/// A wall that grows with every hit and drops a reward unit on its board for each, the bigger the harder it was hit.
/// Its board is left at 1 hit point.
class WallSmashHitBoxBehavior final : public DefinedBehavior<WallSmashHitBoxBehaviorDefinition> {
public:
    WallSmashHitBoxBehavior(Definition populated, Unit& unit);

    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    /// Hits on it go nowhere else.
    void SetTarget(UnitBehavior* /*target*/) {}
    void SetSourceName(int hash) { sourceName = hash; }
    int GetSourceName() const { return sourceName; }

private:
    const UnitType* ChooseReward(int damage) const;
    void SpawnReward(int damage);

    int sourceName = 0;
    Board& myBoard;
    Vector2i gridSize;
    bool isHit = false;
};

}  // namespace grix
