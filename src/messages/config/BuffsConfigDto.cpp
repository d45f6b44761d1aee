/*
 * Lists the buff records' fields for the archive, from the keyed buffs down to their effects.
 */
#include "messages/config/BuffsConfigDto.h"

#include "base/Archive.h"

namespace grix {

void BuffEffectDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, targetPlayer, ignoreWhenOpponent, effect, playerHp, playerMaxMana, colorBombPower, potency,
                playerHpPercentage, playerMaxManaPercentage, colorBombPowerPercentage, potencyPercentage, units);
}

// Passes on both the single buffEffect and the buffEffects list; no choice between them is made
// here.
void BuffConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffGroupId, priority, owner, visualId, gameMode, locationId, trigger, duration, numUsages,
                buffEffect, buffEffects);
}

void BuffsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffs);
}

}  // namespace grix
