#pragma once

#include "battle/board/Baseline.h"
#include "battle/definitions/BaselineDefinition.h"

namespace grix {

struct DefaultBaselineDefinition : BaselineDefinition {
    std::unique_ptr<Baseline> CreateBaseline(Board& board, Board& enemyBoard) const override;
};

/// The ordinary back line: a hit on it costs its side hit points.
class DefaultBaseline final : public Baseline {
public:
    using Baseline::Baseline;

    void OnHit(DamageProperties& damageProperties) override;
};

}  // namespace grix
