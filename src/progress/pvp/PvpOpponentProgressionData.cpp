/*
 * Names the fields that an Archive handles for an opponent, its spells and an offered duel; a new
 * member has to be added to its list here too.
 */
#include "progress/pvp/PvpOpponentProgressionData.h"

#include "base/Archive.h"

namespace grix {

void SpellInfo::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellId, level);
}

void PvpOpponentProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, displayName, avatarId, titleId, rating, level, lineup, units, spells, buffIds,
                position, equipment, totalEquipmentLevel);
}

void PvpEncounterProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ratingGain, ratingLoss, reducedRatingLoss, opponent);
}

}  // namespace grix
