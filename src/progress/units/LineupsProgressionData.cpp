/*
 * Edits and reads the saved line-ups, each a map from colour to unit id and another from slot to
 * spell id. Writers go through GetLineup, which creates the line-up for an unknown id, while
 * removers and readers search without adding anything.
 */
#include "progress/units/LineupsProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

void LineupProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lineup, spellsPerSlot);
}

bool LineupProgressionData::RemoveUnitInLineup(const UnitTypeConfig* unit) {
    return unit != nullptr && lineup.erase(unit->element);
}

void LineupsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lineups);
}

// The line-up comes into being even when the list is empty. Null units are skipped, and of two
// units of one colour the later one stands.
void LineupsProgressionData::SetLineup(const std::vector<const UnitTypeConfig*>& units, std::string_view lineupId) {
    LineupProgressionData& target = GetLineup(lineupId);
    for (const UnitTypeConfig* unit : units) {
        if (unit != nullptr) {
            target.lineup[unit->element] = unit->id;
        }
    }
}

void LineupsProgressionData::UpdateLineup(UnitElement unitElement, std::string_view lineupId, std::string newUnitId) {
    GetLineup(lineupId).lineup[unitElement] = std::move(newUnitId);
}

void LineupsProgressionData::RemoveElementFromLineup(UnitElement unitElement, std::string_view lineupId) {
    if (LineupProgressionData* target = lineups.Find(lineupId)) {
        target->lineup.erase(unitElement);
    }
}

// An unknown line-up and an empty place both give the empty id, so a caller cannot tell them apart
// by the result.
std::string LineupsProgressionData::GetUnitInLineup(UnitElement unitElement, std::string_view lineupId) const {
    const LineupProgressionData* source = lineups.Find(lineupId);
    return source != nullptr ? source->GetUnitInLineup(unitElement) : "";
}

bool LineupsProgressionData::RemoveUnit(const UnitTypeConfig* unit) {
    // The null test sits in the predicate, so that a null unit matches no place and every line-up
    // stays as it is.
    const auto isTheUnit = [unit](const auto& place) { return unit != nullptr && place.second == unit->id; };
    bool removed = false;
    for (auto& [id, target] : lineups) {
        // The id must be matched before the removal. RemoveUnitInLineup empties the place by
        // colour alone, so without the match it would throw out a different unit of the same
        // colour.
        if (std::any_of(target.lineup.begin(), target.lineup.end(), isTheUnit) && target.RemoveUnitInLineup(unit)) {
            removed = true;
        }
    }
    return removed;
}

void LineupsProgressionData::UpdateLineupSpell(SpellSlotType spellSlotType, std::string_view lineupId,
                                               std::string newItemSpellId) {
    GetLineup(lineupId).spellsPerSlot[spellSlotType] = std::move(newItemSpellId);
}

void LineupsProgressionData::RemoveSpellFromLineup(SpellSlotType spellSlotType, std::string_view lineupId) {
    if (LineupProgressionData* target = lineups.Find(lineupId)) {
        target->RemoveSpellInLineup(spellSlotType);
    }
}

std::string LineupsProgressionData::GetSpellInLineup(SpellSlotType spellSlotType, std::string_view lineupId) const {
    const LineupProgressionData* source = lineups.Find(lineupId);
    return source != nullptr ? source->GetSpellInLineup(spellSlotType) : "";
}

}  // namespace grix
