#pragma once

#include "content/Rarity.h"
#include "content/ZTContentAsset.h"
#include "content/units/UnitEnums.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

/// The badge templates of rarities, races and roles, normal and small, with the line-up headers of the screens before
/// a battle. Held by the menu setup.
struct UnitAttributeMenuSetup : ZTContentAsset {
    void Describe(Archive& archive) override;

    /// Rare to Mythical have their own; any other rarity takes Common's.
    const Node* GetRarityBlueprint(Rarity rarity) const;
    const Node* GetRaritySmallBlueprint(Rarity rarity) const;
    /// Warriors' for a race without its own.
    const Node* GetRaceBlueprint(UnitRace race) const;
    const Node* GetRaceSmallBlueprint(UnitRace race) const;
    /// Roles have small badges only: Tank, Damage, and Support for any other.
    const Node* GetRoleBlueprint(UnitRole role) const;
    const Node* GetRoleSmallBlueprint(UnitRole role) const;
    const Node* GetLineupHeaderBlueprint(bool requirements, bool boosted) const;

    OptionalRef<Node> rarityCommonBlueprint;
    OptionalRef<Node> rarityRareBlueprint;
    OptionalRef<Node> rarityEpicBlueprint;
    OptionalRef<Node> rarityLegendaryBlueprint;
    OptionalRef<Node> rarityMythicalBlueprint;
    OptionalRef<Node> raceWarriorBlueprint;
    OptionalRef<Node> raceBeastBlueprint;
    OptionalRef<Node> raceSmallFolkBlueprint;
    OptionalRef<Node> raceSpiritBlueprint;
    OptionalRef<Node> raceCritterBlueprint;
    OptionalRef<Node> raceWyrmBlueprint;
    OptionalRef<Node> raceWightBlueprint;
    OptionalRef<Node> attributeBoostedOverlayBlueprint;
    OptionalRef<Node> rarityCommonSmallBlueprint;
    OptionalRef<Node> rarityRareSmallBlueprint;
    OptionalRef<Node> rarityEpicSmallBlueprint;
    OptionalRef<Node> rarityLegendarySmallBlueprint;
    OptionalRef<Node> rarityMythicalSmallBlueprint;
    OptionalRef<Node> raceWarriorSmallBlueprint;
    OptionalRef<Node> raceBeastSmallBlueprint;
    OptionalRef<Node> raceSmallFolkSmallBlueprint;
    OptionalRef<Node> raceSpiritSmallBlueprint;
    OptionalRef<Node> raceCritterSmallBlueprint;
    OptionalRef<Node> raceWyrmSmallBlueprint;
    OptionalRef<Node> raceWightSmallBlueprint;
    OptionalRef<Node> roleTankSmallBlueprint;
    OptionalRef<Node> roleDamageSmallBlueprint;
    OptionalRef<Node> roleSupportSmallBlueprint;
    OptionalRef<Node> preGameLineupHeaderBlueprint;
    OptionalRef<Node> preGameLineupHeaderRequirementsBlueprint;
    OptionalRef<Node> preGameLineupHeaderBoostedBlueprint;
    OptionalRef<Node> preGameLineupHeaderRequirementsBoostedBlueprint;
};

}  // namespace grix
