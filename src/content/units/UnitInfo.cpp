/*
 * Flattens a live unit into a record of ids and numbers that can be archived, with idol pointers
 * replaced by item ids.
 */
#include "content/units/UnitInfo.h"

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

UnitInfo UnitInfo::CreateFromUnitConfig(const UnitConfig& playerUnit) {
    UnitInfo info = {
        .unitId = playerUnit.Type().id,
        .rank = playerUnit.rank,
        .filledRuneSlots = playerUnit.filledRuneSlots,
        .attackLevel = playerUnit.attackLevel,
        .spellLevel = playerUnit.spellLevel,
    };
    for (const ItemConfig* idol : playerUnit.idols) {
        // Skipping nulls closes the gaps: idols in slots 0 and 2 become entries 0 and 1, so an
        // index here is not a slot number.
        if (idol != nullptr) {
            info.idols.push_back(idol->id);
        }
    }
    return info;
}

void UnitInfo::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, rank, filledRuneSlots, idols, attackLevel, spellLevel);
}

}  // namespace grix
