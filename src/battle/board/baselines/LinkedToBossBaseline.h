#pragma once

#include <string>
#include <vector>

#include "battle/board/Baseline.h"
#include "battle/definitions/BaselineDefinition.h"
#include "battle/definitions/BattleEnums.h"

namespace grix {

struct LinkedToBossBaselineDefinition : BaselineDefinition {
    /// The animation trigger with which the boss flinches.
    std::string bossHitAnimation;

    std::unique_ptr<Baseline> CreateBaseline(Board& board, Board& enemyBoard) const override;
    void Describe(Archive& archive) override;
};

/// A back line whose hit points are those of the boss in front of it. A guild boss absorbs part of every hit.
class LinkedToBossBaseline final : public Baseline {
public:
    LinkedToBossBaseline(Board& board, const LinkedToBossBaselineDefinition& definition);

    void OnHit(DamageProperties& damageProperties) override;
    void OnStepStartTurn() override { LinkUnits(); }
    std::span<Unit* const> GetLinkedUnits() override;

private:
    void WaveSpawned(Side side, int turn);
    void FirstWaveSpawned() { LinkUnits(); }
    void LinkUnits();
    void UnlinkDeadBoss();

    /// The boss, or nobody.
    std::vector<Unit*> linked;
    std::string bossHitAnimation;
};

}  // namespace grix
