/*
 * Passes the data of a starting battle to an archive; StartEncounterInfoDto builds on the other
 * two structs, with up to four optional units and a vector of hero spells.
 */
#include "messages/requests/StartEncounterInfoDto.h"

#include "base/Archive.h"

namespace grix {

void UnitDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, unitRank, slotsFilled, idols, attackLevel, spellLevel, statues, power, cfs, bfs);
}

void StartEncounterHeroSpellDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellItemId, level, availableActivations);
}

void StartEncounterInfoDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, heroLevel, heroHp, enemyHp, teamPower, unitRed, unitGreen, unitYellow, unitPurple, heroSpells);
}

}  // namespace grix
