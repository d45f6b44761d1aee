/*
 * Picks the blueprint node that menus use for a unit's rarity, race or role, and for the header of
 * a lineup. The getters only read references that Describe lists, and change nothing. A value
 * without a case of its own falls to a default branch, so each lookup ends at some reference.
 */
#include "features/units/screens/UnitAttributeMenuSetup.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"

namespace grix {
namespace {

// Shared by the normal and the small set, so both follow one mapping. The five references have the
// same type, so the compiler won't notice two passed in the wrong order. Common is the default,
// and so also stands for a rarity without a case.
const Node* ByRarity(Rarity rarity, const OptionalRef<Node>& common, const OptionalRef<Node>& rare,
                     const OptionalRef<Node>& epic, const OptionalRef<Node>& legendary,
                     const OptionalRef<Node>& mythical) {
    switch (rarity) {
        case Rarity::Rare:
            return rare.Get();
        case Rarity::Epic:
            return epic.Get();
        case Rarity::Legendary:
            return legendary.Get();
        case Rarity::Mythical:
            return mythical.Get();
        default:
            return common.Get();
    }
}

}  // namespace

void UnitAttributeMenuSetup::Describe(Archive& archive) {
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
    return ByRarity(rarity, rarityCommonBlueprint, rarityRareBlueprint, rarityEpicBlueprint, rarityLegendaryBlueprint,
                    rarityMythicalBlueprint);
}

// The same choice as for the normal size, from the small set; a new rarity needs a case in
// ByRarity and a reference in both calls.
const Node* UnitAttributeMenuSetup::GetRaritySmallBlueprint(Rarity rarity) const {
    return ByRarity(rarity, rarityCommonSmallBlueprint, rarityRareSmallBlueprint, rarityEpicSmallBlueprint,
                    rarityLegendarySmallBlueprint, rarityMythicalSmallBlueprint);
}

// Warriors have no case of their own: they share the default with every race not named here. A new
// race therefore shows as a warrior until it gets a case.
const Node* UnitAttributeMenuSetup::GetRaceBlueprint(UnitRace race) const {
    switch (race) {
        case UnitRace::Beasts:
            return raceBeastBlueprint.Get();
        case UnitRace::SmallFolk:
            return raceSmallFolkBlueprint.Get();
        case UnitRace::Spirits:
            return raceSpiritBlueprint.Get();
        case UnitRace::Critters:
            return raceCritterBlueprint.Get();
        case UnitRace::Wyrms:
            return raceWyrmBlueprint.Get();
        case UnitRace::Wights:
            return raceWightBlueprint.Get();
        default:
            return raceWarriorBlueprint.Get();
    }
}

// Has to name the same races as GetRaceBlueprint, or a race would show its own badge in one size
// and the warriors' in the other.
const Node* UnitAttributeMenuSetup::GetRaceSmallBlueprint(UnitRace race) const {
    switch (race) {
        case UnitRace::Beasts:
            return raceBeastSmallBlueprint.Get();
        case UnitRace::SmallFolk:
            return raceSmallFolkSmallBlueprint.Get();
        case UnitRace::Spirits:
            return raceSpiritSmallBlueprint.Get();
        case UnitRace::Critters:
            return raceCritterSmallBlueprint.Get();
        case UnitRace::Wyrms:
            return raceWyrmSmallBlueprint.Get();
        case UnitRace::Wights:
            return raceWightSmallBlueprint.Get();
        default:
            return raceWarriorSmallBlueprint.Get();
    }
}

// Roles have one set of blueprints, so both sizes give the same node.
const Node* UnitAttributeMenuSetup::GetRoleBlueprint(UnitRole role) const {
    return GetRoleSmallBlueprint(role);
}

// Support is the default, and so also covers a role without a case.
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

// The test for both flags has to come first: with requirements and boosted both true, the plain
// requirements test would match as well and the boosted variant would not be reached.
const Node* UnitAttributeMenuSetup::GetLineupHeaderBlueprint(bool requirements, bool boosted) const {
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
