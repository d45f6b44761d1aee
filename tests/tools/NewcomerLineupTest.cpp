#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "content/GameConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/hero/HeroStats.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "support/tools/NewcomerLineup.h"
#include "tools/headless/GameTesterConfig.h"
#include "tools/headless/TeamGeneratorTeams.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

class NewcomerLineupTable : public HeadlessPackageTest {};

/// The simulator builds from each row of the table just the row's creatures, at their ranks and ability levels, for
/// the colours that a battle of the row's place asks for, with a hero of the row's level; a creature that the content
/// does not know would leave its colour to a random one.
TEST_F(NewcomerLineupTable, TheSimulatorBuildsTheNewcomersOwnLineupAndHero) {
    ASSERT_FALSE(NewcomerLineups().empty());
    for (const NewcomerLineup& row : NewcomerLineups()) {
        const std::string place = fmt::format("world{}_ms_00{}0", row.world, row.fromPlace);
        SCOPED_TRACE(place);
        const LocationConfig* location = root->gameConfig->GetLocation(place);
        ASSERT_NE(location, nullptr);
        ASSERT_FALSE(location->encounters.empty());
        const Level* level = location->encounters.front()->asset;
        ASSERT_NE(level, nullptr);

        GameTesterConfig config;
        ReadJson(fmt::format(R"({{"playerTeam": {}}})", NewcomerPlayerTeam(row.world, row.fromPlace)), config);
        config.playerTeam.ResolveUnits(*root->gameConfig);
        std::vector<UnitConfig> units;
        std::vector<SpellConfig> spells;
        HeroStats hero;
        const int power = TeamGenerator::GenerateTeam(*root->gameConfig, level->playerUnitColors, config.playerTeam,
                                                      units, spells, hero, nullptr, false, false, false, false, {});

        ASSERT_EQ(units.size(), level->playerUnitColors.size()) << "a creature for each colour";
        for (const UnitConfig& unit : units) {
            ASSERT_NE(unit.unit, nullptr);
            bool inTheRow = false;
            for (const NewcomerCreature& creature : row.creatures) {
                if (creature.unitId == unit.unit->id) {
                    inTheRow = true;
                    EXPECT_EQ(unit.rank, creature.rank) << creature.unitId;
                    EXPECT_EQ(unit.filledRuneSlots.size(), static_cast<size_t>(creature.stones)) << creature.unitId;
                    EXPECT_EQ(unit.attackLevel, creature.attackLevel) << creature.unitId;
                    EXPECT_EQ(unit.spellLevel, creature.spellLevel) << creature.unitId;
                }
            }
            EXPECT_TRUE(inTheRow) << unit.unit->id << " is not the newcomer's";
        }
        EXPECT_EQ(hero.level, row.simulatedHeroLevel) << "the hero of the simulator's level";
        // Two levels of the hero in place of its gear weigh a little more in the line-up's power.
        EXPECT_NEAR(power, row.power, 1) << "the power that the pre-game screen shows the newcomer";
        // The simulator's hero, without gear, comes nearest to the newcomer's health at its level.
        const auto healthAt = [&](int heroLevel) {
            return HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(units, heroLevel, 0, {}, *root->gameConfig)
                .health();
        };
        const int off = std::abs(healthAt(row.simulatedHeroLevel) - row.health);
        EXPECT_LE(off, std::abs(healthAt(row.simulatedHeroLevel - 1) - row.health));
        EXPECT_LE(off, std::abs(healthAt(row.simulatedHeroLevel + 1) - row.health));
    }
}

}  // namespace
}  // namespace grix
