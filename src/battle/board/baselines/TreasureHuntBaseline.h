#pragma once

#include <optional>

#include "battle/behaviors/DropLootOnDamageBehavior2.h"
#include "battle/board/Baseline.h"
#include "battle/definitions/BaselineDefinition.h"
#include "core/math/Vector2i.h"

namespace grix {

struct TreasureHuntBaselineDefinition : BaselineDefinition {
    std::unique_ptr<Baseline> CreateBaseline(Board& board, Board& enemyBoard) const override;
};

/// A back line that cannot be hurt, and drops loot for the damage instead.
class TreasureHuntBaseline final : public Baseline {
public:
    using Baseline::Baseline;

    /// What drops and how often, as the rules of the treasure hunt say. Nothing drops before this.
    void SetDropDefinition(const DropLootOnDamageBehavior2Definition& definition) { dropDefinition = definition; }

    void OnHit(DamageProperties& damageProperties) override;

private:
    void DropLootOnDamage(int damage, Vector2i pointOfImpact);
    void GenerateLoot(const UnitTypeConfig* lootUnit, bool killed, Vector2i pointOfImpact);

    std::optional<DropLootOnDamageBehavior2Definition> dropDefinition;
    /// The percent of a drop that earlier hits have left over.
    int totalDamagePercent = 0;
};

}  // namespace grix
