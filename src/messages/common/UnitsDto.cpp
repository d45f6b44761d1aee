/*
 * Lists the fields of unit, spell and line-up records for the archive; UnitsDto and SpellsDto wrap
 * lists, and LineupDto joins the units with the spells per slot.
 */
#include "messages/common/UnitsDto.h"

#include "base/Archive.h"

namespace grix {

void IdolSlotsPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, Right, Left);
}

void UnitPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, rank, filledRuneSlots, statues, attackLevel, spellLevel);
}

void UnitsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, units);
}

// Repeats the UnitPlayerStateDto list and adds power. The two types share no base here, so a new
// unit field that both should carry must be added to both.
void UnitPowerDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, rank, filledRuneSlots, statues, attackLevel, spellLevel, power);
}

void SpellPlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellId, level);
}

void SpellsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spells);
}

void UnitLineupDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, RED, BLUE, GREEN, YELLOW, PURPLE);
}

void LineupDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitLineup, spellsPerSlot);
}

}  // namespace grix
