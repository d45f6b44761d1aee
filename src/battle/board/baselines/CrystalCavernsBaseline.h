#pragma once

#include <memory>

#include "battle/board/Baseline.h"
#include "battle/definitions/BaselineDefinition.h"

namespace grix {

struct SkillData;
struct SkillDefinition;

struct CrystalCavernsBaselineDefinition : BaselineDefinition {
    /// The strength of each answer, as a share of the hit.
    float damageMultiplier = 1;
    /// Caps that strength; -1 for no cap.
    int maxDamage = -1;
    /// The damage that it takes to earn one answer.
    int nofAttacksPerDamage = 2;
    int maxNofAttacks = 3;
    const SkillDefinition* skillDefinition = nullptr;

    std::unique_ptr<Baseline> CreateBaseline(Board& board, Board& enemyBoard) const override;
    void Describe(Archive& archive) override;
};

/// A back line that cannot be hurt, and answers each hit by having its side's hero cast a skill, once or more.
class CrystalCavernsBaseline final : public Baseline {
public:
    CrystalCavernsBaseline(Board& board, const CrystalCavernsBaselineDefinition& definition);

    void OnHit(DamageProperties& damageProperties) override;
    void OnGameEnded() override { gameEnded = true; }
    void OnGameRevived() override { gameEnded = false; }

private:
    int GetStrength(int damage) const;
    int GetNumAttacks(int damage) const;

    const CrystalCavernsBaselineDefinition& definition;
    std::shared_ptr<SkillData> skillData;
    bool gameEnded = false;
};

}  // namespace grix
