#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/items/ItemType.h"
#include "content/units/UnitElement.h"

namespace grix {

class Archive;
struct UnitTypeConfig;

/// One line-up: a unit for each colour and a hero spell for each slot. An empty place reads as the empty id.
struct LineupProgressionData {
    OrderedMap<UnitElement, std::string> lineup;
    OrderedMap<SpellSlotType, std::string> spellsPerSlot;

    void Describe(Archive& archive);

    std::string GetUnitInLineup(UnitElement unitElement) const { return lineup.GetOr(unitElement); }
    /// Empties the place of the unit's colour, whoever stands there.
    bool RemoveUnitInLineup(const UnitTypeConfig* unit);
    std::string GetSpellInLineup(SpellSlotType spellSlotType) const { return spellsPerSlot.GetOr(spellSlotType); }
    bool RemoveSpellInLineup(SpellSlotType spellSlotType) { return spellsPerSlot.erase(spellSlotType); }
};

/// The saved line-ups by id. Writing to an id creates its line-up; one that does not exist reads as empty.
struct LineupsProgressionData {
    OrderedMap<std::string, LineupProgressionData> lineups;

    void Describe(Archive& archive);
    void Clear() { lineups.clear(); }

    LineupProgressionData& GetLineup(std::string_view lineupId) { return lineups[lineupId]; }
    /// The colours that are not among the units keep theirs.
    void SetLineup(const std::vector<const UnitTypeConfig*>& units, std::string_view lineupId);
    void UpdateLineup(UnitElement unitElement, std::string_view lineupId, std::string newUnitId);
    void RemoveElementFromLineup(UnitElement unitElement, std::string_view lineupId);
    std::string GetUnitInLineup(UnitElement unitElement, std::string_view lineupId) const;
    /// From every line-up. Returns whether it stood in any.
    bool RemoveUnit(const UnitTypeConfig* unit);

    void UpdateLineupSpell(SpellSlotType spellSlotType, std::string_view lineupId, std::string newItemSpellId);
    void RemoveSpellFromLineup(SpellSlotType spellSlotType, std::string_view lineupId);
    std::string GetSpellInLineup(SpellSlotType spellSlotType, std::string_view lineupId) const;
};

}  // namespace grix
