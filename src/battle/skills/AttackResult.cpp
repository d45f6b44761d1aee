/*
 * Turns one application of damage into what the target really loses and, for hits passed on to a
 * board, has the board apply it. The constructor settles blocking, capping and the strength used
 * up in one pass. BoardDamageAndDefaultTriggers starts from that result, takes out an unwanted
 * crit, scales it and caps it by the board's hit points before dealing it. Random numbers are
 * drawn in the block roll alone, so the branch a target falls into decides how far the generator
 * advances.
 */
#include "battle/skills/AttackResult.h"

#include <algorithm>

#include "base/Rounding.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

namespace {

/// A multiplier above this is shown as double damage.
constexpr float kDoubledThreshold = 1.999f;

/// What the unit blocks by chance: at most its own strength.
int RollBlock(int damage, const UnitState& unitState, IRandomIntGenerator& random) {
    if (unitState.frozen) {
        return 0;
    }

    // Drawn even when the chance is 0: replays depend on the number of draws.
    const bool blocked = random.Next(100) < unitState.stats.blockChance;
    // A hit of 10 on a unit that began with strength 4 and now has 6 blocks 4.
    return blocked ? std::min({damage, unitState.startStats.strength, unitState.stats.strength}) : 0;
}

}  // namespace

AttackResult::AttackResult(const DamageProperties& properties, const UnitState* attackedUnitState,
                           IRandomIntGenerator& random, int overrideMaxDamage)
    : damageId(properties.damageId),
      damage(properties.damage),
      critDamage(properties.IsCrit() ? properties.critDamage : 0),
      luckDamage(properties.luckDamage),
      isCrit(properties.IsCrit()),
      pointOfImpact(properties.pointOfImpact) {
    if (attackedUnitState == nullptr) {
        blockedDamage = properties.fixedBlock;
        absorbedDamage = properties.fixedBlock;
        damage -= properties.fixedBlock;
    } else if (attackedUnitState->ethereal) {
        isCrit = false;
        damage = 0;
        critDamage = 0;
    } else if (attackedUnitState->doesNotTakeDamage) {
        damage = 0;
        blockedDamage = properties.damage + critDamage + luckDamage;
    } else {
        // The cap keeps damage from going below zero: a hit of 5 with 4 rolled and 3 fixed blocks
        // 5, not 7.
        blockedDamage = std::min(damage, RollBlock(damage, *attackedUnitState, random) + properties.fixedBlock);
        absorbedDamage = properties.fixedBlock;
        damage -= blockedDamage;
        if (!attackedUnitState->unit->GetUnitAsset()->data.immortal) {
            // A hit of 9 on strength 6 lands as 6 by default, or as 8 with an override of 8.
            damage = std::min(damage, std::max(overrideMaxDamage, attackedUnitState->stats.strength));
        }
    }

    // Taken after the cap, so overkill is not counted: 9 on strength 6 without block, crit or luck
    // uses up 6.
    usedDamageFromAttack = std::max(0, damage + blockedDamage - critDamage - luckDamage);
}

AttackResult AttackResult::BoardDamageAndDefaultTriggers(const DamageProperties& damageProperties, Unit& unit,
                                                         float multiplier, bool canCrit, bool canDie,
                                                         int overrideMaxDamage, bool triggerNumberEffect) {
    AttackResult result(damageProperties, &unit.RequireState(), unit.GetGameRandom(), overrideMaxDamage);
    if (!canCrit && result.isCrit) {
        result.damage -= result.critDamage;
        result.critDamage = 0;
        result.usedDamageFromAttack = result.blockedDamage + result.damage;
        result.isCrit = false;
    }

    // The three amounts are scaled one by one, while blockedDamage and usedDamageFromAttack keep
    // their unscaled values.
    for (int* amount : {&result.damage, &result.critDamage, &result.luckDamage}) {
        *amount = TruncateToInt(static_cast<float>(*amount) * multiplier);
    }
    result.isDoubled = multiplier > kDoubledThreshold;

    Board& board = unit.board;
    if (board.GetMaxHp() > 1) {
        // A board already brought down takes nothing more; a negative hit would raise its shield.
        result.damage = std::min(result.damage, std::max(board.GetHp(), 0));
    }
    board.DealDamage(result, triggerNumberEffect);

    // Must follow DealDamage, which may change the hit points read here.
    if (canDie && board.CanTakeDamage() && board.GetHp() <= 0) {
        unit.Kill();
    }
    return result;
}

// The damage id and point of impact stay this result's own too.
void AttackResult::Add(const AttackResult& other) {
    damage += other.damage;
    critDamage += other.critDamage;
    blockedDamage += other.blockedDamage;
    usedDamageFromAttack += other.usedDamageFromAttack;
    isCrit |= other.isCrit;
    isDoubled |= other.isDoubled;
}

}  // namespace grix
