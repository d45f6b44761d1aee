#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/math/GlobalRandom.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

constexpr int kLocations = 6;
constexpr int kRuns = 10;
/// A newcomer's battle at the place after another lasts at most this many turns more, and half as long again.
constexpr double kMostTurnsAdded = 6;
constexpr double kMostTurnsGrowth = 1.5;
/// Nor does it end much sooner than the one before: the climb does not fall back to a lesson's length.
constexpr double kMostTurnsFallen = 3;
/// No ordinary battle of the first world takes more than this share of the hero's health.
constexpr double kMostHealthShare = 0.25;
/// The enemy's next wave enters at most this many turns after the one before.
constexpr int kLongestPause = 3;
/// Battles this short are the lessons' own, which one wave suffices for.
constexpr double kLessonTurns = 6;

/// What the easiest bot met at one level, over its runs.
struct Measured {
    std::string levelId;
    const Level* level = nullptr;
    bool turnBudget = false;
    bool boss = false;
    int runs = 0;
    int wins = 0;
    double turnsToWin = 0;
    double healthLost = 0;
    double startHealth = 0;
};

/// The turns on which the enemy's designed waves enter, a wave with nobody in it left out.
std::vector<int> WaveTurns(const Level& level) {
    std::vector<int> turns;
    const std::vector<Wave>& waves = level.enemyGridDefinition.waves;
    for (size_t turn = 0; turn < waves.size(); ++turn) {
        const auto& units = waves[turn].units_new.Values();
        const bool anybody =
            std::ranges::any_of(units, [](const auto& unit) { return unit != nullptr && unit->unitType != nullptr; });
        if (anybody) {
            turns.push_back(static_cast<int>(turn));
        }
    }
    return turns;
}

/// The first world as a newcomer meets it, played by the simulator's easiest bot with a line-up of each encounter's
/// power: every place's first battle in the order of the map, then every place's second.
class FirstWorldClimb : public HeadlessPackageTest {
protected:
    std::vector<Measured> Measure() {
        // Fixed seeds for the battles and the bot's line-ups, so that the figures are the same on every run.
        SeedGenerator::Initialize(76);
        GlobalRandom::Initialize(76);
        std::vector<Measured> road;
        for (int encounterIndex = 0; encounterIndex < 2; ++encounterIndex) {
            std::string locations;
            for (int location = 1; location <= kLocations; ++location) {
                locations += fmt::format("{}\"world1_ms_00{}0\"", location == 1 ? "" : ", ", location);
            }
            std::map<std::string, Measured> byLevel;
            std::vector<std::string> order;
            const std::string run = fmt::format(
                R"({{"locationIds": [{}], "encounterIndex": {}, "numRuns": {}, "aiDifficulty": "Dumb",
                     "enemyAiDifficulty": "Dumb", "timeoutMs": 60000,
                     "playerTeam": {{"autoTeam": true, "autoTeamPowerFromEncounter": true}}}})",
                locations, encounterIndex, kRuns);
            for (const LevelTestResult& result : PlayBotRuns(run)) {
                EXPECT_FALSE(result.crash);
                EXPECT_FALSE(result.timedOut);
                if (result.gameResult == nullptr || result.level == nullptr) {
                    ADD_FAILURE() << "a battle that did not end";
                    continue;
                }
                const Level& level = *result.level;
                const GameEndData& end = *result.gameResult;
                Measured& measured = byLevel[level.data.id];
                if (measured.runs == 0) {
                    order.push_back(level.data.id);
                    measured.levelId = level.data.id;
                    measured.level = &level;
                    measured.turnBudget = level.data.gameEndConditions.loseAfterTurns > 0;
                    measured.boss = level.data.bossLevel;
                }
                const int startHealth = end.gameRoundValues.battleConfig->playerStartHp;
                measured.runs += 1;
                measured.startHealth += startHealth;
                measured.healthLost += std::max(0, startHealth - end.playerHpLeft);
                if (end.IsVictory()) {
                    measured.wins += 1;
                    measured.turnsToWin += end.numberOfRoundsPlayed;
                }
            }
            for (const std::string& id : order) {
                Measured measured = byLevel[id];
                measured.healthLost /= measured.runs;
                measured.startHealth /= measured.runs;
                measured.turnsToWin = measured.wins > 0 ? measured.turnsToWin / measured.wins : 0;
                road.push_back(measured);
            }
        }
        return road;
    }
};

TEST_F(FirstWorldClimb, TheEasiestBotMeetsASteadyClimbWithAnEnemyThatKeepsComing) {
    const std::vector<Measured> road = Measure();
    ASSERT_EQ(road.size(), 2u * kLocations) << "every place's two battles were played";

    std::string table = "level              wins  turns to win  health lost\n";
    for (const Measured& step : road) {
        table += fmt::format("{:18} {}/{}  {:12.1f}  {:5.1f} of {:.0f}\n", step.levelId, step.wins, step.runs,
                             step.turnsToWin, step.healthLost, step.startHealth);
    }
    RecordProperty("climb", table);
    SCOPED_TRACE(table);

    const Measured* before = nullptr;
    for (const Measured& step : road) {
        SCOPED_TRACE(step.levelId);
        if (step.boss) {
            // The world's boss is its exam, which the careless lose; it ends the road.
            continue;
        }
        if (!step.turnBudget) {
            EXPECT_EQ(step.wins, step.runs) << "a battle without a turn budget stops no newcomer";
        }
        if (step.wins == 0) {
            // A turn challenge that the easiest bot never meets has no length to compare; the next step compares
            // with the one before it.
            continue;
        }
        EXPECT_LE(step.healthLost, kMostHealthShare * step.startHealth) << "no battle is a wall";

        if (step.turnsToWin > kLessonTurns) {
            // The enemy keeps coming for most of the battle: no long stretch of an empty board to hit at.
            const std::vector<int> waves = WaveTurns(*step.level);
            ASSERT_FALSE(waves.empty());
            EXPECT_GE(waves.back(), step.turnsToWin / 2) << "the last wave enters in the battle's second half";
            for (size_t index = 1; index < waves.size(); ++index) {
                EXPECT_LE(waves[index] - waves[index - 1], kLongestPause)
                    << "after the wave of turn " << waves[index - 1];
            }
        }

        if (before != nullptr) {
            const double added = step.turnsToWin - before->turnsToWin;
            EXPECT_LE(added, kMostTurnsAdded) << "after " << before->levelId;
            EXPECT_LE(step.turnsToWin, kMostTurnsGrowth * before->turnsToWin + 1) << "after " << before->levelId;
            // The second battles start the road again, somewhat above where the first ones began.
            if (step.levelId.ends_with("_1") || before->levelId.ends_with("_2")) {
                EXPECT_GE(added, -kMostTurnsFallen) << "after " << before->levelId;
            }
        }
        before = &step;
    }
}

}  // namespace
}  // namespace grix
