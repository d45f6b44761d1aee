/*
 * Lays tile effects on cells or takes them off, either when the skill hits or while its mover
 * passes over. The onTouch flag picks one of the two moments, and both entry points lead to the
 * same Apply. Laying goes cell by cell and can spread sideways. Taking off goes effect by effect:
 * the decrease is worked out first, then the caster is rewarded, and only then is the effect
 * removed or weakened.
 */
#include "battle/skills/behaviors/TileEffectSkillBehaviors.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/buffs/ITileEffect.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"

namespace grix {

void ApplyTileEffectSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    if (!definition.onTouch) {
        Apply(targets, board);
    }
}

void ApplyTileEffectSkillBehavior::OnTouch(const CellList& targets, Board& board) {
    if (definition.onTouch) {
        Apply(targets, board);
    }
}

void ApplyTileEffectSkillBehavior::Apply(const CellList& targets, Board& board) {
    for (const Vector2i cell : targets) {
        if (board.unitGrid.IsWithinBounds(cell)) {
            ApplyAt(cell, board);
        }
    }
    if (!definition.splash) {
        return;
    }

    // Side cells that are targets themselves or were splashed before are left out, so the splash
    // gives none a second effect. Targets (1, 0) and (3, 0) splash onto x = 0, 2 and 4, with x = 2
    // served once.
    CellList splashed;
    for (const Vector2i cell : targets) {
        for (const Vector2i side : {Vector2i(cell.x - 1, cell.y), Vector2i(cell.x + 1, cell.y)}) {
            const bool taken = std::ranges::find(targets, side) != targets.end() ||
                               std::ranges::find(splashed, side) != splashed.end();
            if (!taken && board.unitGrid.IsWithinBounds(side)) {
                ApplyAt(side, board);
                splashed.push_back(side);
            }
        }
    }
}

// The cell must lie within the grid, as its slot is used without a check; Apply tests that for
// targets and sides alike.
void ApplyTileEffectSkillBehavior::ApplyAt(Vector2i cell, Board& board) {
    if (definition.tileEffect == nullptr) {
        return;
    }
    board.skillHelper.CreateTileEffect(*definition.tileEffect, *board.unitGrid.GetSlot(cell), board.side,
                                       skill.properties);
}

void RemoveTileEffectSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    if (!definition.onTouch) {
        Apply(targets, board);
    }
}

void RemoveTileEffectSkillBehavior::OnTouch(const CellList& targets, Board& board) {
    if (definition.onTouch) {
        Apply(targets, board);
    }
}

void RemoveTileEffectSkillBehavior::Apply(const CellList& targets, Board& board) {
    for (const Vector2i cell : targets) {
        UnitGridSlot* slot = board.unitGrid.GetSlot(cell);
        if (slot == nullptr) {
            continue;
        }
        // From the last to the first, over a copy: removing an effect takes it off the cell at once.
        const std::vector<ITileEffect*> effects(slot->tileEffects.rbegin(), slot->tileEffects.rend());
        for (ITileEffect* effect : effects) {
            if (effect->type == definition.type) {
                Apply(*effect);
            }
        }
    }
}

// With a power of 2 and a luck roll of 1, both enabled, the decrease is 3: an effect of value 3 is
// removed, one of value 5 is weakened by 3.
void RemoveTileEffectSkillBehavior::Apply(ITileEffect& effect) {
    const UnitAbilityStats stats = skill.GetSkillStats();
    int decrease = (definition.decreaseValueBySkillPower ? stats.power : 0) +
                   (definition.decreaseValueByEvolve ? stats.evolve : 0);
    bool lucky = false;
    if (definition.rollForExtraDecreaseValue) {
        const int rolls = skill.RollLuck();
        decrease += rolls;
        lucky = rolls > 0;
    }

    const int value = effect.GetValue();
    if (value >= 2 && lucky) {
        effect.OnLucky();
    }
    // A decrease of 0 stands for full removal, so a definition without any decrease option clears
    // the effect whatever its value.
    const bool remove = !definition.dontRemoveTileEffect && (decrease == 0 || decrease >= value);
    if ((remove || decrease > 0 || definition.alwaysAddStrength) && skill.properties.source != nullptr) {
        // Capped at what the effect had left: a decrease of 4 on a value of 3 counts as 3.
        Reward(std::min(decrease, value));
    }

    if (remove) {
        effect.Remove();
    } else if (decrease >= 1) {
        effect.DecreaseValue(decrease);
    }
}

// Needs a source, which the caller checks. The luck roll here is separate from the one that
// weakens the effect.
void RemoveTileEffectSkillBehavior::Reward(int decreased) {
    const UnitAbilityStats stats = skill.GetSkillStats();
    const int luck = definition.rollForStrengthOnRemove ? skill.RollLuck() : 0;
    const int amount = definition.strengthIncreaseOnRemove + (definition.evolveStrengthOnRemove ? stats.evolve : 0) +
                       (definition.decreasedValueStrength ? decreased : 0) + luck +
                       (definition.powerStrengthOnRemove ? stats.power : 0);

    Unit& source = *skill.properties.source;
    if (amount >= 1) {
        // The hero's gain goes to the board's hit points, and addToSkillStrength plays no part
        // then.
        if (&source == source.board.heroUnit.get()) {
            source.board.AddHp(amount);
        } else {
            source.AddStrength(amount, {.ignoreStrengthCeiling = true, .lucky = luck > 0, .quick = true});
            if (definition.addToSkillStrength) {
                skill.properties.strength += amount;
            }
        }
    }

    // Cast even when the amount is 0. The properties are copied after the gain, so they include
    // what addToSkillStrength added.
    if (definition.skillOnRemove != nullptr) {
        skill.friendlyBoard.skillHelper.CreateSkill(skill.MakeFollowUpData(definition.skillOnRemove),
                                                    skill.properties.Copy());
    }
}

}  // namespace grix
