/*
 * Checks the guild boss buffs against the loaded game data, in two halves for each crystal: what
 * the buff lookup returns at given strengths, and whether the boss levels hold what that result
 * acts on. The link for the blue crystal is a spawner tag, matched between the modifiers and the
 * slots of the enemy grid. For the yellow one it is the weak spot flag, looked for on the
 * replacement units and on the units of the first wave. No battle is played; both tests only read
 * definitions from the universe that the fixture's root holds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/behaviors/damage/WeakSpotBehavior.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/levels/Wave.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/catalogue/Universe.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progression/HeadlessGlobals.h"
#include "support/tools/HeadlessPackageTest.h"

namespace grix {
namespace {

// What the raid's data says each crystal does, and the boss levels hold: the spawners that the blue crystal feeds
// and the weak spot that the yellow one shields.
constexpr const char* kBlueFoes = "guild_boss_blue_foes";
constexpr const char* kYellowWeakSpots = "guild_boss_yellow_weak_spots";
constexpr const char* kBossLevels[] = {"guild_boss_1", "guild_boss_2", "guild_boss_3", "guild_boss_4"};

class GuildBossCrystals : public HeadlessPackageTest {};

// Takes the first weak spot behavior it finds; a unit without one counts as 0.
float Multiplier(const UnitType& weakSpot) {
    for (const auto& behavior : weakSpot.behaviors) {
        if (const auto* spot = dynamic_cast<const WeakSpotBehaviorDefinition*>(behavior.definition)) {
            return spot->damageMultiplier;
        }
    }
    return 0;
}

TEST_F(GuildBossCrystals, TheBlueCrystalCallsUpAFoeForEachStepOfItsBuffAtSpawnersEveryBossLevelHas) {
    const Universe& universe = *root->universe;
    const struct {
        double strengthPercent;
        int foes;
    } cases[] = {{100, 4}, {80, 4}, {60, 3}, {40, 2}, {20, 1}, {0, 0}};
    for (const auto& c : cases) {
        const auto modifiers = GuildBossBuffProgression::GetSpawnPointBuff(c.strengthPercent, kBlueFoes, universe);
        ASSERT_TRUE(modifiers.has_value());
        // The list keeps four entries at every strength tested, even at 0; a spawner that calls up
        // nothing shows as an entry whose newUnit is null, which is why the foes are counted
        // below.
        ASSERT_EQ(modifiers->size(), 4U);
        int foes = 0;
        for (const SpawnerModifier& modifier : *modifiers) {
            foes += modifier.newUnit != nullptr ? 1 : 0;
        }
        EXPECT_EQ(foes, c.foes) << "at " << c.strengthPercent << "% the boss calls up fewer foes";
    }

    // Dereferenced below without a check of its own: the table's first case asserts a value for
    // 100, and a failed ASSERT leaves the test.
    const auto full = GuildBossBuffProgression::GetSpawnPointBuff(100, kBlueFoes, universe);
    for (const char* levelId : kBossLevels) {
        SCOPED_TRACE(levelId);
        const Level* level = universe.GetLevel(levelId, false);
        ASSERT_NE(level, nullptr);
        for (const SpawnerModifier& modifier : *full) {
            int spawners = 0;
            for (const GridSlotDefinition& slot : level->enemyGridDefinition.slots) {
                const SpawnerDefinition* spawner = slot.GetSpawner();
                spawners += spawner != nullptr && spawner->tag == modifier.spawnerTag && spawner->IsSpawner() ? 1 : 0;
            }
            // Exactly one slot must carry the tag, so a level that lacks it or repeats it fails.
            EXPECT_EQ(spawners, 1) << modifier.spawnerTag;
        }
    }
}

TEST_F(GuildBossCrystals, TheYellowCrystalShieldsTheWeakSpotThatEveryBossLevelStartsWith) {
    const Universe& universe = *root->universe;
    const UnitType* full = GuildBossBuffProgression::GetWeakspotReplacement(100, kYellowWeakSpots, universe);
    const UnitType* half = GuildBossBuffProgression::GetWeakspotReplacement(50, kYellowWeakSpots, universe);
    const UnitType* shattered = GuildBossBuffProgression::GetWeakspotReplacement(0, kYellowWeakSpots, universe);
    // Strength 0 must yield a unit too, not null, since all three are dereferenced below.
    ASSERT_TRUE(full != nullptr && half != nullptr && shattered != nullptr);
    for (const UnitType* spot : {full, half, shattered}) {
        EXPECT_TRUE(HasFlag(spot->unitTags, UnitTags::Weakspot)) << spot->data.id << " stays a weak spot";
    }
    EXPECT_LT(Multiplier(*full), Multiplier(*half)) << "the weak spot gives more as the crystal breaks";
    EXPECT_LT(Multiplier(*half), Multiplier(*shattered));

    for (const char* levelId : kBossLevels) {
        SCOPED_TRACE(levelId);
        const Level* level = universe.GetLevel(levelId, false);
        ASSERT_NE(level, nullptr);
        // Must come before front(), which is undefined on an empty list.
        ASSERT_FALSE(level->enemyGridDefinition.waves.empty());
        const Wave& first = level->enemyGridDefinition.waves.front();
        int weakSpots = 0;
        for (int y = 0; y < level->enemyGridDefinition.sizeY; ++y) {
            for (int x = 0; x < level->enemyGridDefinition.sizeX; ++x) {
                const std::shared_ptr<WaveItem> item = first.GetUnit(x, y);
                // The null checks come first so that a cell without an item or a unit type adds 0.
                weakSpots += item != nullptr && item->unitType != nullptr &&
                                     HasFlag(item->unitType->unitTags, UnitTags::Weakspot)
                                 ? 1
                                 : 0;
            }
        }
        EXPECT_GE(weakSpots, 1) << "the first wave has a weak spot for the crystal to shield";
    }
}

}  // namespace
}  // namespace grix
