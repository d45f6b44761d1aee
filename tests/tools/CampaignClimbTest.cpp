#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/definitions/levels/GameEndConditions.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/tutorials/ForcedMove.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "content/ContentGeneration.h"
#include "content/GameConfig.h"
#include "content/settings/Locks.h"
#include "content/world/LocationConfig.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "support/tools/NewcomerBattles.h"
#include "support/tools/NewcomerLineup.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

constexpr int kLocations = 6;
/// A newcomer's battle at the place after another lasts at most this many turns more, and half as long again.
constexpr double kMostTurnsAdded = 6;
constexpr double kMostTurnsGrowth = 1.5;
/// Nor does it end much sooner than the one before: the climb does not fall back to a lesson's length.
constexpr double kMostTurnsFallen = 3;
/// The enemy's next wave enters at most this many turns after the one before.
constexpr int kLongestPause = 3;
/// Battles this short are the lessons' own, which one wave suffices for.
constexpr double kLessonTurns = 6;

/// The longest stretch of a battle that the enemy's board may stand without a foe while it has health left: a turn
/// or two between waves, never the rest of the battle.
constexpr int kLongestEmptyBoard = 2;

/// A world of the campaign as the climb measures it: its number, the battles of each place, and what a newcomer may
/// meet there.
struct World {
    int number = 1;
    int encounters = 2;
    /// No ordinary battle takes more than this share of the hero's health.
    double mostHealthShare = 0.25;
    /// A slow newcomer's battle, won or lost, ends within this many turns: about twice the easiest bot's longest.
    int mostTurnsOfASlowPlayer = 50;
    /// The easiest bot's wins of an ordinary battle take on average at least and at most this many turns.
    double fewestTurnsToWin = 0;
    double mostTurnsToWin = 25;
};

/// One of the last three worlds, whose foes hit harder again.
constexpr World LaterWorld(int number) {
    return {.number = number,
            .encounters = 3,
            .mostHealthShare = 0.6,
            .mostTurnsOfASlowPlayer = 75,
            .fewestTurnsToWin = 17,
            .mostTurnsToWin = 30};
}

/// The first world, which teaches the board, the second, whose foes hit harder and whose battles last longer, and the
/// last three.
const World kWorlds[] = {
    {.number = 1, .encounters = 2, .mostHealthShare = 0.25, .mostTurnsOfASlowPlayer = 50, .mostTurnsToWin = 25},
    {.number = 2,
     .encounters = 3,
     .mostHealthShare = 0.55,
     .mostTurnsOfASlowPlayer = 70,
     .fewestTurnsToWin = 12,
     .mostTurnsToWin = 26},
    LaterWorld(3),
    LaterWorld(4),
    LaterWorld(5)};

/// Who plays the player's side: the easiest bot or the slow newcomer.
using Player = BattlePlayer;

/// The battles played at each level. The slow newcomer's lengths spread wider than the bot's: ten of its battles on one
/// seed and ten on another once averaged eight turns apart at a level, more than a step of the climb may add, and
/// thirty at most five, so its averages take three times the bot's battles to hold still.
int RunsOf(Player player) {
    if (player == Player::SlowNewcomer) {
        return 30;
    }
    return 10;
}

/// What ends a level's battle in the player's favour: the enemy's health, or a turn that the level fixes, the last of a
/// survival level or the one that brings a kill-target level's last target, which no player's pace moves.
enum class Ending { BeatingTheEnemy, SurvivingItsTurns, KillingItsTargets };

std::string_view NameOf(Ending ending) {
    switch (ending) {
        case Ending::BeatingTheEnemy:
            return "the enemy";
        case Ending::SurvivingItsTurns:
            return "its turns";
        case Ending::KillingItsTargets:
            return "its targets";
    }
    return "";
}

/// What one player met at one level, over its runs.
struct Measured {
    std::string levelId;
    /// The turns on which the level's designed waves enter.
    std::vector<int> waveTurns;
    bool turnBudget = false;
    bool boss = false;
    /// The level's lesson makes or guides the player's moves on the board: a battle designed short, as long as its
    /// lesson takes.
    bool lesson = false;
    Ending ending = Ending::BeatingTheEnemy;
    int runs = 0;
    int wins = 0;
    double turnsToWin = 0;
    double healthLost = 0;
    double startHealth = 0;
    /// The most turns that any of the runs ended on.
    int mostTurns = 0;
    /// The longest run of the player's turns, in any of the runs, that began with no foe on the enemy's board while
    /// it had health left.
    int longestEmptyBoard = 0;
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

/// Whether the level's lesson makes the player move a creature on the board, or points at the move to make.
bool LessonLeadsItsMoves(const Level& level) {
    const Tutorial* tutorial = level.tutorial.Get();
    return tutorial != nullptr && std::ranges::any_of(tutorial->forcedMoves, [](const ForcedMove& move) {
               return move.type == ForcedMove::Type::Move || move.type == ForcedMove::Type::SoftMove;
           });
}

/// A world's places as a newcomer meets them, played by the simulator's easiest bot, or by a slower newcomer, with the
/// line-up and hero that a newcomer has there: every place's first battle in the order of the map, then every place's
/// second, and so on.
class WorldClimb : public HeadlessPackageTest, public testing::WithParamInterface<World> {
protected:
    /// What the player met in the world, measured once for both tests of the world.
    static const std::vector<Measured>& Measure(Player player, int world, int encounters) {
        static std::map<std::pair<Player, int>, std::vector<Measured>> measured;
        const auto known = measured.find({player, world});
        if (known != measured.end()) {
            return known->second;
        }
        return measured[{player, world}] = MeasureAgain(player, world, encounters);
    }

    static std::vector<Measured> MeasureAgain(Player player, int world, int encounters) {
        std::vector<Measured> road;
        for (int encounterIndex = 0; encounterIndex < encounters; ++encounterIndex) {
            for (int location = 1; location <= kLocations; ++location) {
                road.push_back(MeasurePlace(player, world, location, encounterIndex));
            }
        }
        return road;
    }

    /// The battles of one encounter of one place of a world.
    static Measured MeasurePlace(Player player, int world, int location, int encounterIndex) {
        // Fixed seeds for each place's battles and the bot's line-ups, so that the figures are the same on every run,
        // and a change to one place's level leaves the others' as they were.
        const std::vector<LevelTestResult> played =
            PlayPlace({.locationId = fmt::format("world{}_ms_00{}0", world, location),
                       .encounterIndex = encounterIndex,
                       .runs = RunsOf(player),
                       .player = player,
                       .playerTeam = NewcomerPlayerTeam(world, location)},
                      76);
        std::map<std::string, Measured> byLevel;
        std::vector<std::string> order;
        Tally(played, byLevel, order);
        EXPECT_EQ(order.size(), 1U) << "one level a place's encounter";
        if (order.empty()) {
            return {};
        }
        Measured measured = byLevel[order.front()];
        measured.healthLost /= measured.runs;
        measured.startHealth /= measured.runs;
        measured.turnsToWin = measured.wins > 0 ? measured.turnsToWin / measured.wins : 0;
        return measured;
    }

    /// Adds the battles played to the figures of their levels, each level in the order first played.
    static void Tally(const std::vector<LevelTestResult>& played, std::map<std::string, Measured>& byLevel,
                      std::vector<std::string>& order) {
        for (const LevelTestResult& result : played) {
            if (!EndedWhole(result)) {
                continue;
            }
            const Level& level = *result.level;
            const GameEndData& end = *result.gameResult;
            Measured& measured = byLevel[level.data.id];
            if (measured.runs == 0) {
                order.push_back(level.data.id);
                measured.levelId = level.data.id;
                measured.waveTurns = WaveTurns(level);
                measured.turnBudget = level.data.gameEndConditions.loseAfterTurns > 0;
                measured.boss = level.data.bossLevel;
                measured.lesson = LessonLeadsItsMoves(level);
                const GameEndConditions& conditions = level.data.gameEndConditions;
                measured.ending = conditions.winAfterTurns > 0 ? Ending::SurvivingItsTurns
                                  : conditions.killTargets     ? Ending::KillingItsTargets
                                                               : Ending::BeatingTheEnemy;
            }
            const int startHealth = end.gameRoundValues.battleConfig->playerStartHp;
            measured.runs += 1;
            measured.startHealth += startHealth;
            measured.healthLost += std::max(0, startHealth - end.playerHpLeft);
            measured.mostTurns = std::max(measured.mostTurns, end.numberOfRoundsPlayed);
            measured.longestEmptyBoard = std::max(measured.longestEmptyBoard, result.longestEmptyBoardRun);
            if (end.IsVictory()) {
                measured.wins += 1;
                measured.turnsToWin += end.numberOfRoundsPlayed;
            }
        }
    }

    /// The figures of each level, and beside each what `note` says of it.
    static std::string Table(const std::vector<Measured>& road,
                             const std::function<std::string_view(const Measured&)>& note = {}) {
        std::string table =
            "level              won by       wins   turns to win  most turns  health lost      longest empty board\n";
        for (const Measured& step : road) {
            table += fmt::format("{:18} {:11}  {:>5}  {:12.1f}  {:10}  {:5.1f} of {:.0f}  {:8}  {}\n", step.levelId,
                                 step.boss ? "a boss" : NameOf(step.ending), fmt::format("{}/{}", step.wins, step.runs),
                                 step.turnsToWin, step.mostTurns, step.healthLost, step.startHealth,
                                 step.longestEmptyBoard, note ? note(step) : std::string_view());
        }
        return table;
    }
};

/// The battle's pass of the world's places: the place's first battle, its second, and so on.
char PassOf(const Measured& step) {
    return step.levelId.back();
}

TEST_P(WorldClimb, TheEasiestBotMeetsASteadyClimbWithAnEnemyThatKeepsComing) {
    const World& world = GetParam();
    const std::vector<Measured> road = Measure(Player::EasiestBot, world.number, world.encounters);
    ASSERT_EQ(road.size(), static_cast<size_t>(world.encounters * kLocations)) << "every place's battles were played";

    const std::string table = Table(road);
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
        EXPECT_LE(step.healthLost, world.mostHealthShare * step.startHealth) << "no battle is a wall";
        EXPECT_LE(step.turnsToWin, world.mostTurnsToWin) << "the world's battles are of its length";
        EXPECT_GE(step.turnsToWin, world.fewestTurnsToWin) << "the world's battles are of its length";

        if (step.turnsToWin > kLessonTurns) {
            // The enemy keeps coming for most of the battle.
            const std::vector<int>& waves = step.waveTurns;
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
            // Each pass of the places starts the road again, somewhat above where the one before began.
            if (PassOf(step) == PassOf(*before)) {
                EXPECT_GE(added, -kMostTurnsFallen) << "after " << before->levelId;
            }
        }
        before = &step;
    }
}

TEST_P(WorldClimb, TheEnemysBoardIsNeverLongEmptyForTheEasiestBotNorForASlowerNewcomer) {
    const World& world = GetParam();
    for (const Player player : {Player::EasiestBot, Player::SlowNewcomer}) {
        const std::vector<Measured> road = Measure(player, world.number, world.encounters);
        ASSERT_EQ(road.size(), static_cast<size_t>(world.encounters * kLocations))
            << "every place's battles were played";
        const std::string table = Table(road);
        RecordProperty(player == Player::EasiestBot ? "easiest bot" : "slow newcomer", table);
        SCOPED_TRACE(table);

        for (const Measured& step : road) {
            SCOPED_TRACE(step.levelId);
            EXPECT_LE(step.longestEmptyBoard, kLongestEmptyBoard) << "the enemy keeps coming while it has health";
            // A boss without a turn budget fights until one side falls, which the world's exam may make long.
            if (!step.boss || step.turnBudget) {
                EXPECT_LE(step.mostTurns, world.mostTurnsOfASlowPlayer) << "the battle is won or lost in its time";
            }
        }
    }
}

/// Why a level stands outside the slow newcomer's climb, or nothing when it is in it. A survival level and a
/// kill-target level last as many turns as the level fixes, whatever the player's pace; a turn challenge that the
/// newcomer mostly loses to its budget counts only the few battles that beat the clock, shorter than its pace; a lesson
/// that leads the player's moves is as long as the lesson takes; and the bosses are the worlds' exams.
std::string_view LeftOutOfTheNewcomersClimb(const Measured& step) {
    if (step.boss) {
        return "left out: a boss";
    }
    if (step.lesson) {
        return "left out: its lesson leads its moves";
    }
    if (step.ending == Ending::SurvivingItsTurns) {
        return "left out: its last turn ends it";
    }
    if (step.ending == Ending::KillingItsTargets) {
        return "left out: its last target comes on a set turn";
    }
    if (step.turnBudget && 2 * step.wins < step.runs) {
        return "left out: its turn budget stops most battles";
    }
    if (step.wins == 0) {
        return "left out: never won";
    }
    return {};
}

/// A newcomer who is still learning the board climbs as steadily as the easiest bot, at a pace of its own: among the
/// battles won by beating the enemy, each lasts at most six turns longer than the one before and at most half as long
/// again.
TEST_P(WorldClimb, ASlowerNewcomerMeetsASteadyClimbToo) {
    const World& world = GetParam();
    const std::vector<Measured> road = Measure(Player::SlowNewcomer, world.number, world.encounters);
    ASSERT_EQ(road.size(), static_cast<size_t>(world.encounters * kLocations)) << "every place's battles were played";

    const std::string table = Table(road, LeftOutOfTheNewcomersClimb);
    RecordProperty("slow newcomer's climb", table);
    SCOPED_TRACE(table);

    const Measured* before = nullptr;
    for (const Measured& step : road) {
        if (!LeftOutOfTheNewcomersClimb(step).empty()) {
            continue;
        }
        if (before != nullptr) {
            EXPECT_LE(step.turnsToWin - before->turnsToWin, kMostTurnsAdded)
                << step.levelId << " after " << before->levelId;
            EXPECT_LE(step.turnsToWin, kMostTurnsGrowth * before->turnsToWin + 1)
                << step.levelId << " after " << before->levelId;
        }
        before = &step;
    }
}

/// No ordinary battle is a wall for a newcomer who is still learning the board: one without a turn budget, which only
/// the enemy's hits can lose, is won at least as often as the world's boss must be (every other battle).
TEST_P(WorldClimb, ASlowerNewcomerWinsEveryBattleWithoutATurnBudgetAtLeastEveryOtherTime) {
    const World& world = GetParam();
    const std::vector<Measured> road = Measure(Player::SlowNewcomer, world.number, world.encounters);
    ASSERT_EQ(road.size(), static_cast<size_t>(world.encounters * kLocations)) << "every place's battles were played";
    SCOPED_TRACE(Table(road));

    for (const Measured& step : road) {
        if (!step.boss && !step.turnBudget) {
            EXPECT_GE(2 * step.wins, step.runs) << step.levelId << " stops a newcomer more often than its boss";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TheCampaign, WorldClimb, testing::ValuesIn(kWorlds),
                         [](const testing::TestParamInfo<World>& info) {
                             return fmt::format("World{}", info.param.number);
                         });

/// Whether a level is a step of the climb that `player` meets.
bool InTheClimb(Player player, const Measured& step) {
    if (player == Player::SlowNewcomer) {
        return LeftOutOfTheNewcomersClimb(step).empty();
    }
    return !step.boss && step.wins > 0;
}

/// A world's first battle as the map leads to it: from the last place of the world before, past that world's boss. It
/// is one more step of the climb for the player who comes from there, not the start of a climb of its own.
class WorldEntry : public WorldClimb {};

TEST_P(WorldEntry, ItsFirstBattleIsOneStepOnFromTheLastOfTheWorldBefore) {
    const int world = GetParam().number;
    for (const Player player : {Player::EasiestBot, Player::SlowNewcomer}) {
        SCOPED_TRACE(player == Player::EasiestBot ? "the easiest bot" : "the slow newcomer");
        // The last battle of the world before's first pass that this player's climb counts.
        Measured last;
        for (int location = kLocations; location >= 1 && last.levelId.empty(); --location) {
            Measured step = MeasurePlace(player, world - 1, location, 0);
            if (InTheClimb(player, step)) {
                last = std::move(step);
            }
        }
        const Measured first = MeasurePlace(player, world, 1, 0);
        ASSERT_FALSE(last.levelId.empty()) << "the world before has a battle of the climb";
        ASSERT_TRUE(InTheClimb(player, first)) << first.levelId << " is a step of the climb";
        EXPECT_LE(first.turnsToWin - last.turnsToWin, kMostTurnsAdded)
            << first.levelId << " (" << first.turnsToWin << ") after " << last.levelId << " (" << last.turnsToWin
            << ")";
        EXPECT_LE(first.turnsToWin, kMostTurnsGrowth * last.turnsToWin + 1)
            << first.levelId << " (" << first.turnsToWin << ") after " << last.levelId << " (" << last.turnsToWin
            << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(TheCampaign, WorldEntry, testing::ValuesIn(std::begin(kWorlds) + 1, std::end(kWorlds)),
                         [](const testing::TestParamInfo<World>& info) {
                             return fmt::format("World{}", info.param.number);
                         });

/// A turn challenge that the map starts, as a newcomer meets it: a place's first battle, or a boss place's heroic one,
/// fought with the newcomer's line-up and hero of the moment it can first be started.
struct TurnChallenge {
    std::string locationId;
    size_t encounterIndex = 0;
    std::string levelId;
    /// The place of the newcomer's line-up (see `NewcomerLineupAt`).
    int lineupWorld = 1;
    int lineupPlace = 1;
};

/// What one player met at a turn challenge: its battles, and those won in time.
struct ChallengeMet {
    int runs = 0;
    int wins = 0;
};

/// The turn challenges of the campaign's worlds that the map starts, the boss fights aside (the bosses' test holds
/// them). A heroic battle is met once heroic battles have opened and its place's first battle is won, so with the
/// line-up of the later of its own place and the first place where the newcomer's hero has the level that opens them.
class TurnChallenges : public WorldClimb {
protected:
    std::vector<TurnChallenge> OnTheMap() const {
        const int heroicLevel = root->gameConfig->locks->heroicUnlock.minHeroLevel;
        const auto opening = std::ranges::find_if(
            NewcomerLineups(), [&](const NewcomerLineup& row) { return row.heroLevel >= heroicLevel; });
        EXPECT_NE(opening, NewcomerLineups().end()) << "a newcomer reaches the heroic battles";
        std::vector<TurnChallenge> challenges;
        for (const LocationConfig* location : root->gameConfig->allLocations) {
            if (!location->IsMainStory() || location->dev || !location->id.starts_with("world")) {
                continue;
            }
            for (size_t index = 0; index < location->encounters.size(); ++index) {
                const Level* level = location->encounters[index]->asset;
                const bool heroic = index == 1 && location->HasHeroic();
                const bool started = index == 0 || heroic;
                if (!started || level == nullptr || level->data.gameEndConditions.loseAfterTurns <= 0 ||
                    (index == 0 && level->data.bossLevel)) {
                    continue;
                }
                TurnChallenge challenge{.locationId = location->id, .encounterIndex = index, .levelId = level->data.id};
                EXPECT_EQ(std::sscanf(location->id.c_str(), "world%d_ms_00%1d0", &challenge.lineupWorld,
                                      &challenge.lineupPlace),
                          2)
                    << location->id << " is a place of a world";
                if (heroic && opening != NewcomerLineups().end() &&
                    std::pair(opening->world, opening->fromPlace) >
                        std::pair(challenge.lineupWorld, challenge.lineupPlace)) {
                    challenge.lineupWorld = opening->world;
                    challenge.lineupPlace = opening->fromPlace;
                }
                challenges.push_back(challenge);
            }
        }
        return challenges;
    }

    static ChallengeMet PlayChallenge(const TurnChallenge& challenge, Player player, int seed, int runs) {
        // Fixed seeds for the battles and the bot's line-ups, so that the share is the same on every run.
        const std::vector<LevelTestResult> played =
            PlayPlace({.locationId = challenge.locationId,
                       .encounterIndex = static_cast<int>(challenge.encounterIndex),
                       .runs = runs,
                       .player = player,
                       .playerTeam = NewcomerPlayerTeam(challenge.lineupWorld, challenge.lineupPlace)},
                      seed);
        ChallengeMet met;
        for (const LevelTestResult& result : played) {
            met.runs += 1;
            if (EndedWhole(result) && result.gameResult->IsVictory()) {
                met.wins += 1;
            }
        }
        return met;
    }
};

/// A turn challenge is one of pace: the easiest bot meets it at least four times in five, and a newcomer who is still
/// learning the board at least once in four, by luck where it plays carelessly.
TEST_F(TurnChallenges, AreMetByTheEasiestBotFourTimesInFiveAndByASlowerNewcomerOnceInFour) {
    constexpr int kSeed = 83;
    constexpr int kChallengeRuns = 20;
    const std::vector<TurnChallenge> challenges = OnTheMap();
    for (const TurnChallenge& challenge : challenges) {
        SCOPED_TRACE(fmt::format("{} (encounter {}, the line-up of world {} place {})", challenge.levelId,
                                 challenge.encounterIndex, challenge.lineupWorld, challenge.lineupPlace));
        const ChallengeMet bot = PlayChallenge(challenge, Player::EasiestBot, kSeed, kChallengeRuns);
        const ChallengeMet newcomer = PlayChallenge(challenge, Player::SlowNewcomer, kSeed, kChallengeRuns);
        ASSERT_EQ(bot.runs, kChallengeRuns);
        ASSERT_EQ(newcomer.runs, kChallengeRuns);
        EXPECT_GE(5 * bot.wins, 4 * kChallengeRuns) << "the easiest bot met it " << bot.wins << " times";
        EXPECT_GE(4 * newcomer.wins, kChallengeRuns) << "the slow newcomer met it " << newcomer.wins << " times";
    }
    const auto named = [&](std::string_view levelId, size_t encounterIndex) {
        return std::ranges::any_of(challenges, [&](const TurnChallenge& challenge) {
            return challenge.levelId == levelId && challenge.encounterIndex == encounterIndex;
        });
    };
    EXPECT_TRUE(named("world1_ms_0050_1", 0)) << "the first world's mushrooms are a turn challenge on the map";
    EXPECT_TRUE(named("world5_ms_0060_3", 1)) << "the heroic battles are turn challenges on the map";
}

}  // namespace
}  // namespace grix
