#pragma once

#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/skills/behaviors/SkillBehavior.h"

// The ways in which a skill lays effects on cells and takes them away.
namespace grix {

class ITileEffect;

struct ApplyTileEffectSkillBehaviorDefinition : SkillBehaviorDefinition {
    const TileEffectDefinition* tileEffect = nullptr;
    /// Also the cells to the left and right of each target.
    bool splash = false;
    /// On the cells that the mover passes over, in place of those it hits.
    bool onTouch = false;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, tileEffect, splash, onTouch);
};

/// Lays a tile effect on each target cell.
class ApplyTileEffectSkillBehavior final : public DefinedSkillBehavior<ApplyTileEffectSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
    void OnTouch(const CellList& targets, Board& board) override;

private:
    void Apply(const CellList& targets, Board& board);
    void ApplyAt(Vector2i cell, Board& board);
};

struct RemoveTileEffectSkillBehaviorDefinition : SkillBehaviorDefinition {
    TileEffectType type = TileEffectType::Damage;

    // How much an effect is weakened; 0 removes it
    bool decreaseValueBySkillPower = false;
    bool decreaseValueByEvolve = false;
    bool rollForExtraDecreaseValue = false;

    // What the caster gains for it
    int strengthIncreaseOnRemove = 0;
    bool evolveStrengthOnRemove = false;
    bool powerStrengthOnRemove = false;
    bool rollForStrengthOnRemove = false;
    /// The amount by which the effect was weakened.
    bool decreasedValueStrength = false;
    /// Also when the effect was neither removed nor weakened.
    bool alwaysAddStrength = false;
    /// The split's own strength grows as well.
    bool addToSkillStrength = false;

    /// On the cells that the mover passes over, in place of those it hits.
    bool onTouch = false;
    /// Only ever weakens.
    bool dontRemoveTileEffect = false;
    /// Cast for each effect that the caster gained from.
    const SkillDefinition* skillOnRemove = nullptr;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, type, decreaseValueBySkillPower, decreaseValueByEvolve,
                        rollForExtraDecreaseValue, strengthIncreaseOnRemove, evolveStrengthOnRemove,
                        powerStrengthOnRemove, rollForStrengthOnRemove, decreasedValueStrength, onTouch,
                        alwaysAddStrength, dontRemoveTileEffect, addToSkillStrength, skillOnRemove);
};

/// Removes or weakens the tile effects of one type on each target cell, and strengthens the caster for it.
class RemoveTileEffectSkillBehavior final : public DefinedSkillBehavior<RemoveTileEffectSkillBehaviorDefinition> {
public:
    using DefinedSkillBehavior::DefinedSkillBehavior;

    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
    void OnTouch(const CellList& targets, Board& board) override;

private:
    void Apply(const CellList& targets, Board& board);
    void Apply(ITileEffect& effect);
    /// `decreased`: by how much the effect is weakened.
    void Reward(int decreased);
};

}  // namespace grix
