/*
 * Checks how DownloadUtils collects the asset bundles a level needs from the units in its waves
 * and spawners, on the enemy and the player side. The fixture fills the global reference database,
 * which links a blueprint path to its bundle, and gives two unit types blueprints from it. Each
 * test places units in a level and compares the whole list, so order and duplicates count as well.
 */
#include <gtest/gtest.h>

#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/levels/Wave.h"
#include "core/assets/AssetBundleReferencesDatabase.h"
#include "services/downloads/DownloadUtils.h"
#include "support/TestLog.h"

namespace grix {
namespace {

class UnitBundlesInLevel : public testing::Test {
protected:
    UnitBundlesInLevel() {
        bundles::AssetBundleReferences& references = AssetBundleReferencesDatabase::Init();
        // For example, units/imp.xml is registered as belonging to the bundle units/imp, and the
        // blueprints below refer to it by that path.
        for (const char* name : {"imp", "imp_rare", "bat", "wall", "portal"}) {
            references.Add(std::string("units/") + name + ".xml", std::string("units/") + name, name);
        }
        // The imp has a rare version but no wall or portal blueprint; the bat has both of those
        // but no rarity version.
        imp.unitBlueprint2 = AssetBundleBlueprintReference("units/imp.xml");
        imp.unitRarityBlueprints.push_back(
            {.rarity = Rarity::Rare, .blueprint = AssetBundleBlueprintReference("units/imp_rare.xml")});
        bat.unitBlueprint2 = AssetBundleBlueprintReference("units/bat.xml");
        bat.wallBlueprint2 = AssetBundleBlueprintReference("units/wall.xml");
        bat.portalUnitBlueprint2 = AssetBundleBlueprintReference("units/portal.xml");
        level.name = "Cave";
    }
    // The database is global, so the entries are taken out again for the tests that follow.
    ~UnitBundlesInLevel() override { AssetBundleReferencesDatabase::Reset(); }

    static void Place(GridDefinition& grid, const UnitType& unit) {
        // The wave takes the grid's own size, so the grid must be at least two cells wide for the
        // unit at 1,0.
        Wave& wave = grid.waves.emplace_back(grid.sizeX, grid.sizeY);
        wave.SetUnit(1, 0, std::make_shared<WaveItem>(WaveItem{.unitType = &unit}));
    }

    // The level keeps plain pointers to these unit types. Declared before it, they are destroyed
    // after it.
    UnitType imp;
    UnitType bat;
    Level level;
};

TEST_F(UnitBundlesInLevel, WavesAndSpawnersOfBothSidesGiveEachBundleOnce) {
    // The imp stands on both sides, yet its bundles may be listed only once.
    Place(level.enemyGridDefinition, imp);
    Place(level.gridDefinition, imp);
    level.gridDefinition.GetSlot(2, 3).spawner2 =
        SpawnerDefinition{.spawnChance = 100, .units = {{.unitType = &bat, .weight = 1}}};

    // The player side's templates and the imp's that it has none of are references without a bundle.
    EXPECT_EQ(DownloadUtils::GetUnitAssetBundlesInLevel(level),
              (std::vector<std::string>{"units/imp", "units/imp_rare", "", "units/bat", "units/wall", "units/portal"}));
}

TEST_F(UnitBundlesInLevel, ASpawnerUnitWithoutTypeIsNamedAndSkipped) {
    level.enemyGridDefinition.GetSlot(1, 2).spawner2 =
        SpawnerDefinition{.spawnChance = 100, .units = {{.unitType = nullptr, .weight = 1}}};
    // A cell that never spawns is no spawner, whatever it lists.
    level.gridDefinition.GetSlot(0, 0).spawner2 =
        SpawnerDefinition{.spawnChance = 0, .units = {{.unitType = &bat, .weight = 1}}};

    // Announced before the call that logs it. The text names the level, the side and the cell,
    // here 1,2 as set above.
    TestLog::ExpectError("YO, there is a spawner with a null unittype in this level here! (Cave). enemy spawner @1,2");
    // Empty also shows that the spawner with chance 0 was passed over, as the bat would have
    // brought in three bundles.
    EXPECT_TRUE(DownloadUtils::GetUnitAssetBundlesInLevel(level).empty());
}

}  // namespace
}  // namespace grix
