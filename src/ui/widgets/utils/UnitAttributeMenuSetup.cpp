/*
 * Maps a rarity, a race, a role or a pair of header flags to the template node that stands for it.
 * Rarities and races go through the two row helpers, where the position in the row decides the
 * template; roles and line-up headers are chosen by branches. Each path ends in a fallback
 * template, so a value outside the known ones still gets the answer of a known one. The getters
 * change nothing, and the nodes they return are templates held by the references of this asset.
 */
#include "ui/widgets/utils/UnitAttributeMenuSetup.h"

#include <array>

#include "base/Archive.h"
#include "engine/scene/Node.h"

namespace grix {
namespace {

/// The template of the rarity's place, Common to Mythical; Common's for a rarity without a place.
const Node* ByRarity(Rarity rarity, const std::array<const OptionalRef<Node>*, RarityExtension::kNumIndices>& row) {
    // A rarity without a place gives a negative index, which must become 0 before the cast: -1
    // cast to std::size_t would be a huge number, far outside the row.
    const int index = RarityExtension::FindIndex(rarity);
    return row[static_cast<std::size_t>(index < 0 ? 0 : index)]->Get();
}

/// The template of the race, in the order of the races; the warriors' for a race outside it.
const Node* ByRace(UnitRace race, const std::array<const OptionalRef<Node>*, 7>& row) {
    // The cast turns a negative value into a huge one, so the single comparison below catches
    // values on both sides of the row. With seven entries, 6 takes the last and 7 falls back to
    // entry 0.
    const auto index = static_cast<std::size_t>(race);
    return (index < row.size() ? row[index] : row[0])->Get();
}

}  // namespace

void UnitAttributeMenuSetup::Describe(Archive& archive) {
    // A template added to the struct belongs in this list too, beside the row or branch that hands
    // it out.
    GRIX_FIELDS(archive, rarityCommonBlueprint, rarityRareBlueprint, rarityEpicBlueprint, rarityLegendaryBlueprint,
                rarityMythicalBlueprint, raceWarriorBlueprint, raceBeastBlueprint, raceSmallFolkBlueprint,
                raceSpiritBlueprint, raceCritterBlueprint, raceWyrmBlueprint, raceWightBlueprint,
                attributeBoostedOverlayBlueprint, rarityCommonSmallBlueprint, rarityRareSmallBlueprint,
                rarityEpicSmallBlueprint, rarityLegendarySmallBlueprint, rarityMythicalSmallBlueprint,
                raceWarriorSmallBlueprint, raceBeastSmallBlueprint, raceSmallFolkSmallBlueprint,
                raceSpiritSmallBlueprint, raceCritterSmallBlueprint, raceWyrmSmallBlueprint, raceWightSmallBlueprint,
                roleTankSmallBlueprint, roleDamageSmallBlueprint, roleSupportSmallBlueprint,
                preGameLineupHeaderBlueprint, preGameLineupHeaderRequirementsBlueprint,
                preGameLineupHeaderBoostedBlueprint, preGameLineupHeaderRequirementsBoostedBlueprint);
}

const Node* UnitAttributeMenuSetup::GetRarityBlueprint(Rarity rarity) const {
    // The row must follow the order of the rarity indices. Its entries share one type, so two
    // swapped ones would still compile and show the wrong badge.
    return ByRarity(rarity, {&rarityCommonBlueprint, &rarityRareBlueprint, &rarityEpicBlueprint,
                             &rarityLegendaryBlueprint, &rarityMythicalBlueprint});
}

const Node* UnitAttributeMenuSetup::GetRaritySmallBlueprint(Rarity rarity) const {
    return ByRarity(rarity, {&rarityCommonSmallBlueprint, &rarityRareSmallBlueprint, &rarityEpicSmallBlueprint,
                             &rarityLegendarySmallBlueprint, &rarityMythicalSmallBlueprint});
}

const Node* UnitAttributeMenuSetup::GetRaceBlueprint(UnitRace race) const {
    // The enum's number picks the entry: 0 is the warriors', 6 the wights'. A race inserted in the
    // middle of the enum shifts the ones after it.
    return ByRace(race, {&raceWarriorBlueprint, &raceBeastBlueprint, &raceSmallFolkBlueprint, &raceSpiritBlueprint,
                         &raceCritterBlueprint, &raceWyrmBlueprint, &raceWightBlueprint});
}

const Node* UnitAttributeMenuSetup::GetRaceSmallBlueprint(UnitRace race) const {
    return ByRace(race, {&raceWarriorSmallBlueprint, &raceBeastSmallBlueprint, &raceSmallFolkSmallBlueprint,
                         &raceSpiritSmallBlueprint, &raceCritterSmallBlueprint, &raceWyrmSmallBlueprint,
                         &raceWightSmallBlueprint});
}

const Node* UnitAttributeMenuSetup::GetRoleBlueprint(UnitRole role) const {
    return GetRoleSmallBlueprint(role);
}

const Node* UnitAttributeMenuSetup::GetRoleSmallBlueprint(UnitRole role) const {
    switch (role) {
        case UnitRole::Tank:
            return roleTankSmallBlueprint.Get();
        case UnitRole::Damage:
            return roleDamageSmallBlueprint.Get();
        default:
            return roleSupportSmallBlueprint.Get();
    }
}

const Node* UnitAttributeMenuSetup::GetLineupHeaderBlueprint(bool requirements, bool boosted) const {
    // Both flags have to be tested first, since either single test below would also accept (true,
    // true) and lose the other half.
    if (requirements && boosted) {
        return preGameLineupHeaderRequirementsBoostedBlueprint.Get();
    }
    if (requirements) {
        return preGameLineupHeaderRequirementsBlueprint.Get();
    }
    if (boosted) {
        return preGameLineupHeaderBoostedBlueprint.Get();
    }
    return preGameLineupHeaderBlueprint.Get();
}

}  // namespace grix
