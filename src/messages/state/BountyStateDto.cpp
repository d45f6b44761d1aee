/*
 * Gives the archive the fields of the player's bounties, from the whole list down to one villain's
 * stats. Nested structs name their fields in their own Describe, so a new villain stat goes into
 * the list of BountyVillainStatsDto and not into that of the encounter or the bounty.
 */
#include "messages/state/BountyStateDto.h"

#include "base/Archive.h"

namespace grix {

void BountySetDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, reward, completed, claimed);
}

void BountyVillainStatsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mana, hp, spellPower, wallPower, colorBombPower, potency);
}

void BountyEncounterDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, villainId, setIndex, levelId, villainLevel, levelLevel, encounterPower, completed, spellItemId,
                canMakeWalls, botType, lineup, units, spells, reward, stats, parameters);
}

void BountyTierLockDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minHeroLevel);
}

void BountyStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyId, createdOn, tier, setIndex, bountySets, villainEncounters, nextTierLock, rarity,
                slotAllowsMorePlay, startEncounterCooldown, lineupRestrictions);
}

void BountyStatesDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bounties, startEncounterCooldown);
}

}  // namespace grix
