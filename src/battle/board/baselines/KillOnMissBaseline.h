#pragma once

#include "battle/board/Baseline.h"
#include "battle/definitions/BaselineDefinition.h"

namespace grix {

struct KillOnMissBaselineDefinition : BaselineDefinition {
    /// The row at which an attacker with nothing in its way is removed.
    int killOffset = -1;

    std::unique_ptr<Baseline> CreateBaseline(Board& board, Board& enemyBoard) const override;
    void Describe(Archive& archive) override;
};

/// A side without a back line to hit, such as a chasm: attackers that meet nothing are lost.
class KillOnMissBaseline final : public Baseline {
public:
    KillOnMissBaseline(Board& board, Board& enemyBoard, const KillOnMissBaselineDefinition& definition);

    void OnHit(DamageProperties&) override {}
    void FixedUpdate() override;

private:
    bool HasClearPath(const Unit& attacker) const;
    bool HasMissed(const Unit& attacker) const;

    Board& enemyBoard;
    const KillOnMissBaselineDefinition& definition;
};

}  // namespace grix
