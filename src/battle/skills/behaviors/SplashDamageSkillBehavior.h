#pragma once

#include <optional>
#include <vector>

#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

/// `Column` reaches only away from the front. `Square` is one cell wider than the radius. `RowAndColumn` is the block
/// that reaches the radius to both sides and away from the front.
GRIX_ENUM(SplashType, Row, Column, Square, RowAndColumn);

struct SplashDamageSkillBehaviorDefinition : SkillBehaviorDefinition {
    /// Only on the hit that spends the split.
    bool finalHit = false;
    int radius = 0;
    /// The skill's evolve takes the place of the radius.
    bool evolveRadius = false;
    SplashType splash = SplashType::Row;
    /// The cell that was hit is part of the splash. Its unit is still not damaged twice.
    bool hitsMainTarget = false;

    // What the damage is made of. With the skill's power or evolve in it, it never crits.
    bool strengthDamage = true;
    bool spellPowerDamage = false;
    bool skillPowerDamage = false;
    bool rollForExtraDamage = false;
    bool evolveDamage = false;
    int fixedDamage = 0;

    /// Casts `splashSkill` at the cells in place of the damage.
    bool useSplashSkill = false;
    const SkillDefinition* splashSkill = nullptr;
    const BuffDefinition* splashBuff = nullptr;
    bool canHitBaseline = false;

    int damageReductionPerDistance = 0;
    /// Up to this distance nothing is lost.
    int reductionStartDistance = 0;
    /// Each lucky cell lowers the loss by 1, for itself and the rest of the hit.
    bool rollToSkipReduction = false;
    /// Each cell needs a lucky roll.
    bool luckChanceToActivate = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, finalHit, radius, evolveRadius, splash, hitsMainTarget, strengthDamage,
                        spellPowerDamage, skillPowerDamage, rollForExtraDamage, evolveDamage, fixedDamage,
                        useSplashSkill, splashSkill, splashBuff, canHitBaseline, damageReductionPerDistance,
                        reductionStartDistance, rollToSkipReduction, luckChanceToActivate);
};

/// Damage, a skill or a buff for the cells around a hit.
class SplashDamageSkillBehavior final : public DefinedSkillBehavior<SplashDamageSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
    void OnBaselineHit(int column, Board& board) override;

private:
    /// What is known while one hit splashes.
    struct Splash {
        Board& board;
        int hitId = 0;
        /// Null stands for all empty cells together.
        std::vector<const Unit*> alreadyHit = {};
        bool didHitBaseline = false;
        int avoidReduction = 0;
    };

    CellList GetOffsets() const;
    bool Covers(Vector2i cell, int distance, const CellList& targets, const Board& board) const;
    void Hit(Splash& splash, Vector2i cell, int distance);
    void CastSplashSkill(Vector2i cell);
    /// Nothing when the distance leaves no damage.
    std::optional<DamageProperties> CreateDamage(Splash& splash, Vector2i cell, int distance);
    int RollReduction(Splash& splash, int distance);
};

}  // namespace grix
