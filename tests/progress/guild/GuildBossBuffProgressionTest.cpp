/*
 * Checks the buffs of a guild boss, which depend on the hit points left on the crystal of each
 * colour. The fixture puts a player in a guild with a season and an empty set of encounters; Add
 * places crystals in it, and buffs finds them through the player. Red, green and purple are tested
 * for numbers, yellow for a replacement weak spot unit and blue for the units its spawners bring.
 * Queries given a percentage use that instead of the crystal's own hit points.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/definitions/UnitType.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/catalogue/Universe.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

using Type = GuildBossEncounterType;
using BuffLevel = GuildBossBuffProgression::BuffLevel;

/// A player in a guild whose current guild-boss set has the boss and the crystals that a test adds.
class GuildBossBuffs : public testing::Test {
protected:
    GuildBossBuffs() {
        test.Bind();
        player.guild.guildId = "guild";
        player.guild.guildState = std::make_shared<GuildState>(player, &test.content);
        player.guild.guildState->guildBoss = std::make_shared<GuildBossProgressionData>();
        GuildBossProgressionData& guildBoss = *player.guild.guildState->guildBoss;
        guildBoss.currentSeason.emplace();
        guildBoss.currentSet = std::make_shared<CurrentGuildBossSet>();
        for (int index = 0; index < 6; ++index) {
            // Each unit is a separate heap object, so the tests can tell them apart by address.
            units.push_back(std::make_unique<UnitType>());
        }
    }

    // The crystal starts undamaged. Adding another may move the earlier ones, so the tests keep
    // only the reference from their last Add.
    GuildBossEncounterProgressionData& Add(Type type, int enemyHp, BuffConfigData buffData) {
        GuildBossEncounterProgressionData& encounter =
            player.guild.guildState->guildBoss->currentSet->encounters.emplace_back();
        encounter.type = type;
        encounter.enemyHp = enemyHp;
        encounter.enemyHpLeft = enemyHp;
        encounter.buffConfigData = std::move(buffData);
        return encounter;
    }

    std::vector<const UnitType*> Units(int count) const {
        std::vector<const UnitType*> list;
        for (int index = 0; index < count; ++index) {
            list.push_back(units[static_cast<size_t>(index)].get());
        }
        return list;
    }

    TestPlayer test;
    UserProgressionData& player = test.player;
    Universe universe;
    std::vector<std::unique_ptr<UnitType>> units;
    // Declared after player and universe, which it is built from. Lists that a test adds to
    // universe later are still seen.
    GuildBossBuffProgression buffs{player, universe};
};

TEST_F(GuildBossBuffs, RedFallsAndGreenRisesInStepsAsTheCrystalsAreWornDown) {
    Add(Type::Green, 1000, {.buffStepCount = 4, .buffIncrement = 10});
    GuildBossEncounterProgressionData& red = Add(Type::Red, 1000, {.buffStepCount = 4, .buffIncrement = 10});

    // Four steps split 100 percent into quarters, and only the inner borders are listed.
    const std::vector<double> thresholds = buffs.GetBuffThresholdsPercentFrom(Type::Red);
    EXPECT_EQ(thresholds, (std::vector<double>{75, 50, 25}));
    // Red gives 10 for each quarter still standing, begun ones included: 74.99 percent is just
    // inside the third, so 30. Green gives the rest up to 40.
    const struct {
        double percent;
        int red;
        int green;
    } cases[] = {{100, 40, 0}, {74.99, 30, 10}, {0, 0, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(buffs.GetIntBuffFrom(Type::Red, c.percent), c.red) << c.percent;
        EXPECT_EQ(buffs.GetIntBuffFrom(Type::Green, c.percent), c.green) << c.percent;
    }
    EXPECT_EQ(buffs.GetMaxIntBuffFrom(Type::Green), 40);
    // Each row holds the hit points of a border, such as 75 percent of 1000 = 750, and the value
    // that applies once they fall that far.
    EXPECT_EQ(buffs.GetBuffTable(Type::Red, red), (std::vector<BuffLevel>{{750, 30}, {500, 20}, {250, 10}}));

    // The value now follows the hit points the guild has left.
    red.enemyHpLeft = 600;
    // 600 of 1000 is 60 percent, inside the third quarter. The next border below is at 500 hit
    // points, where red drops to 20.
    EXPECT_EQ(buffs.GetIntBuffFrom(Type::Red), 30);
    int levelHp = -1;
    int levelBuff = -1;
    buffs.GetNextBuffLevel(Type::Red, levelHp, levelBuff);
    EXPECT_EQ(levelHp, 500);
    EXPECT_EQ(levelBuff, 20);
    // At or below every step there is none left: the value at 0 hit points.
    buffs.GetBuffLevel(Type::Red, 250, levelHp, levelBuff);
    EXPECT_EQ(levelHp, 0);
    EXPECT_EQ(levelBuff, 0);
    buffs.GetBuffLevel(Type::Green, 250, levelHp, levelBuff);
    EXPECT_EQ(levelHp, 0);
    EXPECT_EQ(levelBuff, 40);
}

TEST_F(GuildBossBuffs, StepHitPointsRoundHalfToEven) {
    GuildBossEncounterProgressionData& purple = Add(Type::Purple, 100, {.buffStepCount = 8, .buffIncrement = 1});
    // The lowest of eight steps is at 12.5 percent. Of 100 that is 12.5, which goes to the even
    // 12; of 300 it is 37.5, which goes to the even 38. Rounding half up would give 13 for the
    // first.
    EXPECT_EQ(buffs.GetBuffTable(Type::Purple, purple).back().hp, 12);
    purple.enemyHp = 300;
    EXPECT_EQ(buffs.GetBuffTable(Type::Purple, purple).back().hp, 38);
}

TEST_F(GuildBossBuffs, TheYellowCrystalReplacesTheWeakSpotAlongItsList) {
    universe.unitTypeLists.push_back({.id = "weakspots", .units = Units(5)});
    GuildBossEncounterProgressionData& yellow = Add(Type::Yellow, 200, {.buffDataId = "weakspots"});

    // Five units make four steps, because the first stands for an undamaged crystal and the last,
    // index 4, for a destroyed one.
    EXPECT_EQ(buffs.GetMaxIntBuffFrom(Type::Yellow), 4);
    EXPECT_EQ(buffs.GetBuffThresholdsPercentFrom(Type::Yellow), (std::vector<double>{75, 50, 25}));
    // Hit points above the maximum count as 100 percent and negative ones as 0. 100 of 200 is 50
    // percent, two of the four steps, so index 2.
    const struct {
        int hpLeft;
        int unitIndex;
    } cases[] = {{200, 0}, {100, 2}, {0, 4}, {260, 0}, {-20, 4}};
    for (const auto& c : cases) {
        yellow.enemyHpLeft = c.hpLeft;
        EXPECT_EQ(buffs.GetWeakspotReplacement(), units[static_cast<size_t>(c.unitIndex)].get()) << c.hpLeft;
    }
    // A crystal without hit points at all counts as destroyed.
    yellow.enemyHp = 0;
    EXPECT_EQ(buffs.GetWeakspotReplacement(), units[4].get());

    universe.unitTypeLists.front().units.clear();
    EXPECT_EQ(buffs.GetWeakspotReplacement(), nullptr);
    EXPECT_EQ(GuildBossBuffProgression::GetWeakspotReplacement(50, "", universe), nullptr);
    EXPECT_EQ(GuildBossBuffProgression::GetWeakspotReplacement(50, "unknown", universe), nullptr);
}

TEST_F(GuildBossBuffs, TheBlueCrystalChangesWhatTheSpawnersBring) {
    universe.spawnerModifierConfigs.push_back({.id = "spawners",
                                               .modifierLists = {{.spawnerTag = "left", .units = Units(3)},
                                                                 {.spawnerTag = "right", .units = Units(5)},
                                                                 {.spawnerTag = "empty", .units = {}}}});
    GuildBossEncounterProgressionData& blue = Add(Type::Blue, 100, {.buffDataId = "spawners"});

    // The largest list sets the maximum, the first one the steps.
    EXPECT_EQ(buffs.GetMaxIntBuffFrom(Type::Blue), 4);
    EXPECT_EQ(buffs.GetBuffThresholdsPercentFrom(Type::Blue), (std::vector<double>{50}));
    // The number uses the four steps of the largest list: 1 percent is inside the last quarter and
    // still counts as 1.
    EXPECT_EQ(buffs.GetIntBuffFrom(Type::Blue, 100), 4);
    EXPECT_EQ(buffs.GetIntBuffFrom(Type::Blue, 1), 1);

    blue.enemyHpLeft = 50;
    const std::optional<std::vector<SpawnerModifier>> modifiers = buffs.GetSpawnPointBuff();
    ASSERT_TRUE(modifiers.has_value());
    // Each list is stepped by its own length: at 50 percent, three units have two steps and give
    // index 1, five units have four and give index 2. The empty list yields no modifier.
    ASSERT_EQ(modifiers->size(), 2u);
    EXPECT_EQ((*modifiers)[0].spawnerTag, "left");
    EXPECT_EQ((*modifiers)[0].newUnit, units[1].get());
    EXPECT_EQ((*modifiers)[1].spawnerTag, "right");
    EXPECT_EQ((*modifiers)[1].newUnit, units[2].get());

    EXPECT_FALSE(GuildBossBuffProgression::GetSpawnPointBuff(50, "", universe).has_value());
    // An unknown id gives a present but empty list, whereas a missing crystal gives no value at
    // all.
    EXPECT_TRUE(GuildBossBuffProgression::GetSpawnPointBuff(50, "unknown", universe)->empty());
}

TEST_F(GuildBossBuffs, AnswersNothingWithoutTheGuildBossOrItsCrystal) {
    EXPECT_EQ(buffs.GetIntBuffFrom(Type::Red), 0);
    EXPECT_EQ(buffs.GetMaxIntBuffFrom(Type::Yellow), 0);
    EXPECT_TRUE(buffs.GetBuffThresholdsPercentFrom(Type::Red).empty());
    EXPECT_FALSE(buffs.GetSpawnPointBuff().has_value());
    EXPECT_EQ(buffs.GetWeakspotReplacement(), nullptr);

    Add(Type::Red, 100, {.buffStepCount = 4, .buffIncrement = 10});
    // The crystal alone is not enough: without a season the buff is 0 even for a percentage given
    // by the caller.
    player.guild.guildState->guildBoss->currentSeason.reset();
    EXPECT_EQ(buffs.GetIntBuffFrom(Type::Red, 100), 0);
    player.guild.guildState.reset();
    EXPECT_EQ(buffs.GetIntBuffFrom(Type::Red), 0);
}

}  // namespace
}  // namespace grix
