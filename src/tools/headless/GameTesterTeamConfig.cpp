/*
 * Reads and writes the team settings through an Archive and turns unit ids into pointers to
 * content. Reading leaves the restriction's units as pending ids, because an archive has no
 * GameConfig to look them up in. ResolveUnits must therefore run after reading and before anything
 * uses those units or the predefined ones.
 */
#include "tools/headless/GameTesterTeamConfig.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

void UnitAndRank::Describe(Archive& archive) {
    // The pointer `unit` is left out: it is not stored, and ResolveUnits finds it again from
    // `unitId`.
    GRIX_FIELDS(archive, unitId, rank, spellLevel, attackLevel, filledRuneSlots, leftIdol, rightIdol);
}

void AbilityTest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, ability);
}

void ConfigDocConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, key, value);
}

void ConfigDoc::Describe(Archive& archive) {
    GRIX_FIELDS(archive, configs);
}

void GameTesterTeamConfig::SetRestrictions(const LineupRestriction* restrictions) {
    if (restrictions == nullptr) {
        return;
    }
    // Starting from a fresh value drops what the team was restricted to before. Ids still pending
    // from a read stay, and a later ResolveUnits adds their units to this restriction.
    LineupRestriction copy;
    copy.eligibleUnitRaces = restrictions->eligibleUnitRaces;
    copy.eligibleUnitRarities = restrictions->eligibleUnitRarities;
    copy.eligibleUnitRoles = restrictions->eligibleUnitRoles;
    copy.eligibleAndUnits = restrictions->eligibleOrUnits;
    lineupRestriction = std::move(copy);
}

void GameTesterTeamConfig::ResolveUnits(const GameConfig& gameConfig) {
    const auto resolve = [&](const std::vector<std::string>& ids, std::vector<const UnitTypeConfig*>& units) {
        for (const std::string& id : ids) {
            // An unknown id adds no entry here, so the list can end up shorter than the ids.
            if (const UnitTypeConfig* unit = gameConfig.GetUnit(id)) {
                units.push_back(unit);
            }
        }
    };
    resolve(eligibleAndUnitIds, lineupRestriction.eligibleAndUnits);
    resolve(eligibleOrUnitIds, lineupRestriction.eligibleOrUnits);
    // ResolveUnits appends, so ids left here would add their units again on the next call, and
    // writing would list them twice, once as pending id and once as resolved unit.
    eligibleAndUnitIds.clear();
    eligibleOrUnitIds.clear();
    for (UnitAndRank& predefined : predefinedUnits) {
        // A unit that is already set is kept, and an entry without an id stays null. An unknown id
        // also leaves null, and the next call tries it again.
        if (predefined.unit == nullptr && !predefined.unitId.empty()) {
            const UnitTypeConfig* type = gameConfig.GetUnit(predefined.unitId);
            predefined.unit = type != nullptr ? type->GetUnitAsset() : nullptr;
        }
    }
}

void GameTesterTeamConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, randomUnits, autoTeam, autoTeamPowerFromEncounter, autoTeamPower, disableAbilities,
                allowedUnitIds, minWait, maxWait, forceMaxed, forceRanks, predefinedUnits, heroLevel);

    RestrictionDocument document{lineupRestriction.eligibleUnitRaces, lineupRestriction.eligibleUnitRarities,
                                 lineupRestriction.eligibleUnitRoles, eligibleAndUnitIds, eligibleOrUnitIds};
    // Writing works before and after ResolveUnits: pending id "a" and resolved unit "b" give "a",
    // "b". The pointers are followed without a check, so the restriction's lists must hold no
    // null.
    if (archive.IsWriting()) {
        for (const UnitTypeConfig* unit : lineupRestriction.eligibleAndUnits) {
            document.eligibleAndUnits.push_back(unit->id);
        }
        for (const UnitTypeConfig* unit : lineupRestriction.eligibleOrUnits) {
            document.eligibleOrUnits.push_back(unit->id);
        }
    }
    archive.Field("lineupRestriction", document);
    // Only the ids are taken over. The pointer lists keep their old content until ResolveUnits
    // adds to them.
    if (archive.IsReading()) {
        lineupRestriction.eligibleUnitRaces = std::move(document.eligibleUnitRaces);
        lineupRestriction.eligibleUnitRarities = std::move(document.eligibleUnitRarities);
        lineupRestriction.eligibleUnitRoles = std::move(document.eligibleUnitRoles);
        eligibleAndUnitIds = std::move(document.eligibleAndUnits);
        eligibleOrUnitIds = std::move(document.eligibleOrUnits);
    }
}

void GameTesterTeamConfig::RestrictionDocument::Describe(Archive& archive) {
    GRIX_FIELDS(archive, eligibleUnitRaces, eligibleUnitRarities, eligibleUnitRoles, eligibleAndUnits, eligibleOrUnits);
}

}  // namespace grix
