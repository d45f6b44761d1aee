#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/behaviors/bosses/World3MiniBossBehavior.h"
#include "battle/behaviors/movement/MoveBehavior.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/encounters/Encounter.h"
#include "progression/HeadlessGlobals.h"
#include "progression/encounters/BossIntro.h"
#include "support/ProjectFolders.h"
#include "support/TestHook.h"
#include "support/tools/HeadlessPackageTest.h"
#include "support/tools/NewcomerBattles.h"
#include "support/tools/NewcomerLineup.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

/// The encounter of a boss place that holds its boss: its first, which its map marker starts and whose intro announces
/// the boss.
constexpr int kBossEncounter = 0;
/// The place's heroic battle, once heroic battles open: the same boss, stronger.
constexpr int kHeroicEncounter = 1;
constexpr int kRuns = 20;

/// The turns of a boss fight that a budget leaves after the median win of a strong player: such a player wins well
/// before the last turn, not by one burst on it.
constexpr int kStrongPlayersMargin = 4;

/// The share of the turns that the easiest bot takes to win the battle just before the boss, the previous place's
/// first, that the boss takes it at least: the exam is no shorter fight than the battle that leads to it.
constexpr double kLeastOfTheBattleBefore = 0.85;

/// How far the slow newcomer's median win may stand from the table's figure: the half turn that a median of an even
/// number of wins moves by, for the battles play on fixed seeds and so give the same figures on every run.
constexpr double kTableTurnsSlack = 0.5;

/// The battles of its runs that the easiest bot wins at least: most, for the boss is a fight that a newcomer wins.
constexpr int kEasiestBotsLeastWins = 16;
/// The battles that the player who can fail the boss's exam wins at most: not all, for the boss is the world's exam.
constexpr int kMostWins = 19;

/// The share of its hero's health that the easiest bot loses to a boss on average at least: a fight, not a walk.
constexpr double kEasiestBotsLeastHealthLost = 0.25;

/// The share of its hero's health that the slow newcomer loses to a boss on average at most, its lost battles counted
/// whole: an exam that a newcomer mostly passes, not one that every pass leaves at death's door.
constexpr double kSlowNewcomersMostHealthLost = 0.85;

/// The share of its hero's health that Medium loses to a boss on average at least: even a strong player is hit.
constexpr double kMediumsLeastHealthLost = 0.10;

using Player = BattlePlayer;

/// A boss of the campaign, the place whose boss battle it fights in, and the player who can fail its exam: the easiest
/// bot, or the slow newcomer where the easiest bot, on one line-up that no draw varies, wins every battle of each fight
/// that the slow newcomer wins at least every other time.
struct Boss {
    std::string unitId;
    std::string locationId;
    /// The slow newcomer's median turns to win, as the table of the bosses in docs/content.md states it.
    double slowNewcomersMedian = 0;
    Player canFail = Player::EasiestBot;
};

void PrintTo(const Boss& boss, std::ostream* out) {
    *out << boss.unitId;
}

/// Each world's boss, at its last place, and the mini bosses of the last three worlds, at their third.
const Boss kBosses[] = {
    {"unit_boss_world1", "world1_ms_0060", 30},
    {"unit_boss_world2", "world2_ms_0060", 33, Player::SlowNewcomer},
    {"unit_miniboss_world3", "world3_ms_0030", 38},
    {"unit_boss_world3", "world3_ms_0060", 30, Player::SlowNewcomer},
    {"unit_miniboss_world4", "world4_ms_0030", 36, Player::SlowNewcomer},
    {"unit_boss_draugr", "world4_ms_0060", 41, Player::SlowNewcomer},
    {"unit_miniboss_world5", "world5_ms_0030", 45, Player::SlowNewcomer},
    {"unit_boss_jotar", "world5_ms_0060", 41.5, Player::SlowNewcomer},
};

/// What one player met at a boss over its runs.
struct Measured {
    int runs = 0;
    int wins = 0;
    /// The median of the turns that the won battles ended on; 0 without a win.
    double medianTurnsToWin = 0;
    /// The share of the hero's health that a battle cost, on average.
    double healthLost = 0;
    /// The battles lost because the turn budget ran out, and not the hero's health.
    int lostInTime = 0;
    int turnBudget = 0;
};

double Median(std::vector<int> values) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

/// A boss battle as a player meets it on reaching it: with the line-up and hero that the campaign's climb plays the
/// place with.
class CampaignBosses : public HeadlessPackageTest, public testing::WithParamInterface<Boss> {
protected:
    Measured Measure(const std::string& locationId, Player player, int encounter = kBossEncounter) {
        // Fixed seeds for the battles and the line-ups, so that the figures are the same on every run.
        const std::vector<LevelTestResult> played = PlayPlace({.locationId = locationId,
                                                               .encounterIndex = encounter,
                                                               .runs = kRuns,
                                                               .player = player,
                                                               .playerTeam = NewcomerPlayerTeam(locationId),
                                                               .timeoutMs = 120000},
                                                              5);

        Measured measured;
        std::vector<int> turnsToWin;
        for (const LevelTestResult& result : played) {
            if (!EndedWhole(result)) {
                continue;
            }
            const GameEndData& end = *result.gameResult;
            measured.turnBudget = result.level->data.gameEndConditions.loseAfterTurns;
            measured.runs += 1;
            measured.healthLost += HealthLostShare(end);
            if (end.IsVictory()) {
                measured.wins += 1;
                turnsToWin.push_back(end.numberOfRoundsPlayed);
            } else if (end.gameResultReason == ResultReason::NoMoreTurns) {
                measured.lostInTime += 1;
            }
        }
        if (measured.runs > 0) {
            measured.healthLost /= measured.runs;
        }
        measured.medianTurnsToWin = Median(turnsToWin);
        return measured;
    }

    /// The main-story place whose win opens this one: its first battle is the one a player wins just before.
    const LocationConfig* PlaceBefore(const std::string& locationId) const {
        for (const LocationConfig* location : root->gameConfig->allLocations) {
            const LocationConfig* next = location->GetNextMainStoryLocation();
            if (location->mainStory && next != nullptr && next->id == locationId) {
                return location;
            }
        }
        return nullptr;
    }

    void Report(const Boss& boss, const std::string& player, const Measured& measured) {
        const std::string line = fmt::format(
            "{:22} {:14} wins {:2}/{}  median turns to win {:5.1f} of {}  health lost {:3.0f}%  lost in time {}",
            boss.unitId, player, measured.wins, measured.runs, measured.medianTurnsToWin, measured.turnBudget,
            100 * measured.healthLost, measured.lostInTime);
        RecordProperty(player, line);
        fmt::print("{}\n", line);
    }
};

/// The third world's mini boss strikes on the tick after each of its jumps, and stands still while it charges: a unit
/// of it without the jumps, or whose jumps do not answer its events, never strikes at all.
TEST_F(CampaignBosses, TheMiniBossThatStrikesAfterItsJumpsHasThem) {
    int bosses = 0;
    for (const UnitType* type : root->universe->units) {
        const World3MiniBossBehaviorDefinition* cycle = nullptr;
        const MoveBehaviorDefinition* move = nullptr;
        for (const UnitBehaviorWrapper& behavior : type->behaviors) {
            cycle =
                cycle != nullptr ? cycle : dynamic_cast<const World3MiniBossBehaviorDefinition*>(behavior.definition);
            move = move != nullptr ? move : dynamic_cast<const MoveBehaviorDefinition*>(behavior.definition);
        }
        if (cycle == nullptr) {
            continue;
        }
        SCOPED_TRACE(type->data.id);
        bosses += 1;
        ASSERT_NE(move, nullptr) << "it jumps";
        EXPECT_FALSE(cycle->onMovedEvent.empty());
        EXPECT_EQ(move->onMovedEvent, cycle->onMovedEvent) << "a jump starts its strike";
        EXPECT_FALSE(cycle->pauseMoveEvent.empty());
        EXPECT_EQ(move->pauseEvent, cycle->pauseMoveEvent) << "it stands while it charges";
        EXPECT_EQ(move->unPauseEvent, cycle->unpauseMoveEvent);
    }
    EXPECT_GT(bosses, 0);
}

TEST_F(CampaignBosses, EachBossOfTheCampaignFightsInTheBattleOfItsPlaceThatTheMapStarts) {
    for (const Boss& boss : kBosses) {
        SCOPED_TRACE(boss.unitId);
        const LocationConfig* location = root->gameConfig->GetLocation(boss.locationId);
        ASSERT_NE(location, nullptr);
        ASSERT_GT(location->encounters.size(), static_cast<size_t>(kBossEncounter));
        const Level* level = location->encounters[kBossEncounter]->asset;
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->data.bossLevel);
        EXPECT_GT(level->data.gameEndConditions.loseAfterTurns, 0) << "a boss fight ends in its time, won or lost";
        bool fights = false;
        for (const Wave& wave : level->enemyGridDefinition.waves) {
            for (const auto& item : wave.units_new.Values()) {
                fights =
                    fights || (item != nullptr && item->unitType != nullptr && item->unitType->data.id == boss.unitId);
            }
        }
        EXPECT_TRUE(fights) << level->data.id << " has no " << boss.unitId;
        if (!boss.unitId.starts_with("unit_miniboss")) {
            // A world's boss is announced by its cut scene, which plays in the battle that the marker starts.
            EXPECT_TRUE(BossIntro::ShouldShowBossIntro(Encounter(location, level, kBossEncounter)))
                << level->data.id << " opens without its boss's intro";
            EXPECT_FALSE(level->bossIntroStartDialogs.empty() && level->bossIntroAnimationDialogs.empty());
        }

        // Once heroic battles open, the place offers the same boss at a heroic strength.
        ASSERT_TRUE(location->HasHeroic());
        const EncounterConfig& first = *location->encounters[kBossEncounter];
        const EncounterConfig& heroic = *location->encounters[kHeroicEncounter];
        EXPECT_EQ(heroic.levelId, first.levelId);
        EXPECT_GT(heroic.enemyLevel, first.enemyLevel);
        EXPECT_GT(heroic.enemyHp, first.enemyHp);

        // The kept replay of the boss, which every check plays again, is of this battle.
        std::ifstream kept(ProjectFolders::Source() / "tests/replays" / (boss.unitId.substr(5) + ".json"));
        ASSERT_TRUE(kept.is_open()) << "the boss has a kept replay";
        const std::string replay{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
        EXPECT_NE(replay.find(fmt::format(R"("name":"{}")", level->data.id)), std::string::npos)
            << "its kept replay plays another battle: " << replay.substr(0, 60);
    }

    std::set<std::string> bossLevels;
    for (const LocationConfig* location : root->gameConfig->allLocations) {
        if (location->id.starts_with("world")) {
            for (const auto& encounter : location->encounters) {
                if (encounter->asset != nullptr && encounter->asset->data.bossLevel) {
                    bossLevels.insert(encounter->levelId);
                }
            }
        }
    }
    EXPECT_EQ(bossLevels.size(), std::size(kBosses)) << "every boss fight of the campaign is measured";
}

/// A newcomer with the line-up that reaches the boss beats it in most of the battles but not all, in no fewer turns
/// than the battle won just before it, the previous place's first, and at a greater cost of health; a slower newcomer
/// beats it every other time, and a strong player wins it well before the last turn, though not untouched.
TEST_P(CampaignBosses, ANewcomerBeatsTheBossInMostBattlesAtACostAndAStrongPlayerBeforeItsLastTurn) {
    const Boss& boss = GetParam();
    const Measured easiest = Measure(boss.locationId, Player::EasiestBot);
    Report(boss, NameOf(Player::EasiestBot), easiest);
    const Measured slow = Measure(boss.locationId, Player::SlowNewcomer);
    Report(boss, NameOf(Player::SlowNewcomer), slow);
    const Measured medium = Measure(boss.locationId, Player::Medium);
    Report(boss, NameOf(Player::Medium), medium);
    const LocationConfig* previous = PlaceBefore(boss.locationId);
    ASSERT_NE(previous, nullptr) << "a boss place follows another";
    const Measured before = Measure(previous->id, Player::EasiestBot, 0);
    Report(boss, "battle before", before);

    EXPECT_GE(easiest.wins, kEasiestBotsLeastWins) << "the easiest bot wins four battles in five";
    const Measured& canFail = boss.canFail == Player::SlowNewcomer ? slow : easiest;
    EXPECT_LE(canFail.wins, kMostWins) << "the boss is the world's exam, which the " << NameOf(boss.canFail)
                                       << " can fail";
    EXPECT_GE(easiest.medianTurnsToWin, 15) << "the boss is no lesson";
    EXPECT_LE(easiest.medianTurnsToWin, 30);
    EXPECT_GE(easiest.medianTurnsToWin, kLeastOfTheBattleBefore * before.medianTurnsToWin)
        << "the boss is no lesser fight than the battle that leads to it";
    EXPECT_GE(easiest.healthLost, kEasiestBotsLeastHealthLost) << "the boss hits back";
    EXPECT_GE(easiest.healthLost, before.healthLost) << "the boss costs no less than the battle that leads to it";
    EXPECT_GE(slow.wins * 2, slow.runs) << "a slower newcomer wins every other battle";
    EXPECT_LE(slow.healthLost, kSlowNewcomersMostHealthLost) << "the boss leaves a slower newcomer some health";
    EXPECT_NEAR(slow.medianTurnsToWin, boss.slowNewcomersMedian, kTableTurnsSlack)
        << "the slow newcomer's fight lasts as long as the table of the bosses says";
    EXPECT_GE(medium.wins, kRuns - 2) << "a strong player wins nine battles in ten";
    EXPECT_LE(medium.medianTurnsToWin, medium.turnBudget - kStrongPlayersMargin);
    EXPECT_GE(medium.healthLost, kMediumsLeastHealthLost) << "a strong player is hit too";
}

INSTANTIATE_TEST_SUITE_P(TheCampaign, CampaignBosses, testing::ValuesIn(kBosses),
                         [](const testing::TestParamInfo<Boss>& info) { return info.param.unitId.substr(5); });

}  // namespace
}  // namespace grix
